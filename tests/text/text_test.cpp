/*
 * Covers the way from a translation file to single letters: reading a compiled catalogue, picking
 * a language from a locale name, and finding a text's script, direction and characters. Catalogues
 * are built while the tests run, so the msgfmt tool must be installed. The catalogue in use is
 * shared, so the test that installs one puts English back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "runtime/text/Catalogue.h"
#include "runtime/text/Language.h"
#include "runtime/text/Script.h"
#include "tests/TestFolder.h"

namespace {

using namespace tt::text;

// A catalogue compiled by msgfmt, the way the build makes them.
std::string compiled(const std::string& po) {
    const testing_support::TestFolder dir("text");
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // msgfmt reads it.
    std::ofstream(dir / "t.po") << po;
    const std::string cmd = "msgfmt -o " + (dir / "t.mo").string() + " " + (dir / "t.po").string();
    // A failed run gives an empty string, which callers can tell from a catalogue.
    if (std::system(cmd.c_str()) != 0) return {};
    std::ifstream in(dir / "t.mo", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Catalogue, readsWhatMsgfmtWritesAndLeavesTheRestEnglish) {
    const std::string mo = compiled(
        "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
        "msgid \"Kitchen\"\nmsgstr \"Küche\"\n\nmsgid \"Garden\"\nmsgstr \"\"\n");
    ASSERT_FALSE(mo.empty());
    std::string error;
    std::optional<Catalogue> c = Catalogue::fromMo(mo, error);
    ASSERT_TRUE(c) << error;
    ASSERT_TRUE(c->find("Kitchen"));
    EXPECT_EQ(*c->find("Kitchen"), "Küche");
    EXPECT_FALSE(c->find("Garden"));  // untranslated
    EXPECT_FALSE(c->find(""));        // the header is no text

    useCatalogue("de", std::move(*c));
    EXPECT_EQ(translate("Kitchen"), "Küche");
    // A text without a translation comes back as it was asked for.
    EXPECT_EQ(translate("Garden"), "Garden");
    useCatalogue("en", Catalogue{});
}

TEST(Catalogue, refusesBrokenFiles) {
    std::string mo = compiled("msgid \"Kitchen\"\nmsgstr \"Küche\"\n");
    std::string error;
    EXPECT_FALSE(Catalogue::fromMo("not a catalogue", error));
    EXPECT_FALSE(Catalogue::fromMo(mo.substr(0, mo.size() - 4), error));  // a string cut off
    EXPECT_NE(error, "");
}

TEST(Language, codesFromLocaleNames) {
    // Encoding and @ parts are dropped, a dash becomes an underscore, and case is put right.
    // "C.UTF-8" shows that the ending goes before the name is compared with "C".
    const std::pair<const char*, const char*> cases[] = {
        {"pt_BR.UTF-8", "pt_BR"}, {"pt-br", "pt_BR"}, {"de_DE@euro", "de_DE"}, {"FR", "fr"},
        {"C", "en"}, {"POSIX", "en"}, {"", "en"}, {"C.UTF-8", "en"}};
    for (auto [locale, code] : cases) EXPECT_EQ(languageOf(locale), code) << locale;
}

TEST(Language, anUnknownOrUnsafeLanguageStaysEnglish) {
    const testing_support::TestFolder dir("text_lang");
    std::filesystem::create_directories(dir / "locale");
    // A real catalogue placed beside the locale folder, so a request that climbed out of the
    // folder could find something to load.
    std::ofstream(dir / "de.mo") << compiled("msgid \"Kitchen\"\nmsgstr \"Küche\"\n");
    for (const char* requested : {"xx_YY", "../de", "de/../../de", "de\\x"})
        EXPECT_EQ(useLanguage(requested, (dir / "locale").string()), "en") << requested;
    EXPECT_EQ(language(), "en");
}

TEST(Script, theFirstLetterDecidesFontAndDirection) {
    EXPECT_EQ(scriptOf("Tidy"), Script::Latin);
    EXPECT_EQ(scriptOf("... Спальня"), Script::Cyrillic);
    // Dots, spaces and digits, Arabic ones included, are passed over until a letter is found; with
    // none, the answer is Latin.
    EXPECT_EQ(scriptOf("١٢ المطبخ"), Script::Arabic);
    EXPECT_EQ(scriptOf("रसोई"), Script::Devanagari);
    EXPECT_EQ(scriptOf("!?"), Script::Latin);
    EXPECT_TRUE(rightToLeft(Script::Arabic));
    EXPECT_FALSE(rightToLeft(Script::Devanagari));
}

TEST(Script, typingNeverSplitsALetter) {
    // One, two and three bytes in UTF-8: six bytes must come out as three pieces.
    EXPECT_EQ(characters("aé✓"), (std::vector<std::string>{"a", "é", "✓"}));
    EXPECT_EQ(characters("رائع").size(), 4u);
    EXPECT_EQ(characters("\xc3").size(), 1u);  // a cut sequence stays one piece
}

}  // namespace
