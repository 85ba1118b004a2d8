/*
 * Runs checkTextFit over a throwaway game folder and expects errors for translations that outgrow
 * their boxes. The fixture writes a scene and a gettext catalogue to disk and compiles the
 * catalogue with msgfmt. The test adds a callback for text that is set only at run time, then
 * reads the outcome from the return value and from the shared Log.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "runtime/Runtime.h"
#include "runtime/core/Log.h"
#include "runtime/platform/headless/HeadlessPlatform.h"
#include "runtime/ui/TextFitCheck.h"

using namespace tt;
namespace fs = std::filesystem;

namespace {

// The first call fills the registry; later calls return the same one, so nothing is registered
// twice.
const ComponentRegistry& runtimeTypes() {
    static ComponentRegistry registry;
    static bool once = [] {
        registerRuntimeTypes(registry);
        return true;
    }();
    (void)once;
    return registry;
}

// One scene with two labels and a bubble typed at run time, and a catalogue whose kitchen and
// typed line are far too long for their boxes.
struct TextFit : ::testing::Test {
    // The process id keeps test processes running side by side out of each other's files.
    fs::path dir = fs::temp_directory_path() / ("tt_fit_" + std::to_string(::getpid()));

    void SetUp() override {
        fs::create_directories(dir / "game");
        fs::create_directories(dir / "locale");
        std::ofstream(dir / "game" / "Fit.json") << R"({"scene": "Fit", "objects": [
            {"name": "camera", "components": [{"type": "Camera", "orthographicSize": 5}]},
            {"name": "canvas", "components": [{"type": "Canvas"}], "children": [
              {"name": "kitchen", "components": [{"type": "UIText", "text": "Kitchen", "fontSize": 0.5, "size": [4, 1]}]},
              {"name": "garden", "components": [{"type": "UIText", "text": "Garden", "fontSize": 0.5, "size": [4, 1]}]},
              {"name": "bubble", "scale": [0, 0, 1], "components": [{"type": "UIText", "fontSize": 0.5, "size": [4, 1]}]}
            ]}]})";
        // The temporary stream closes at the end of the statement, so the file is complete before
        // msgfmt reads it.
        std::ofstream(dir / "xx.po") << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                                        "msgid \"Kitchen\"\nmsgstr \"Die sehr grosse und sehr schoene Kueche der Oma\"\n\n"
                                        "msgid \"Garden\"\nmsgstr \"Garten\"\n\n"
                                        "msgid \"Hello\"\nmsgstr \"Guten Tag, liebe Oma, wie geht es dir heute?\"\n";
        const std::string cmd = "msgfmt -o " + (dir / "locale" / "xx.mo").string() + " " + (dir / "xx.po").string();
        // Needs msgfmt on the PATH. A failure here skips the test body, but TearDown still runs.
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(TextFit, aTranslationTooBigForItsBoxIsReportedWithWhereAndHowBig) {
    auto layout = HeadlessPlatform::textLayout();
    Log::clear();
    // The bubble has no text in the scene and a scale of zero, yet its typed line must still be
    // measured.
    const ShownTexts typed = [](const std::string& scene, const std::string& object) {
        return scene == "Fit" && object == "bubble" ? std::vector<std::string>{"Hello"} : std::vector<std::string>{};
    };
    // "Garten" fits its box, so only two of the three texts count.
    EXPECT_EQ(checkTextFit({dir / "game"}, (dir / "locale").string(), *layout, typed, runtimeTypes()), 2);
    std::vector<std::string> errors;
    for (const LogLine& line : Log::lines())
        if (line.level == LogLevel::Error) errors.push_back(line.text);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Fit.json: canvas/kitchen: the xx text \"Die sehr grosse"), std::string::npos) << errors[0];
    // 4 x 1 units at 72.3 pixels per unit (723 pixels over a view 10 units high) come to 289 x 72.
    EXPECT_NE(errors[0].find("pixels; its box is 289 x 72"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("canvas/bubble: the xx text \"Guten Tag"), std::string::npos) << errors[1];
}

}  // namespace
