/*
 * Checks the asset checker against a temporary folder that SetUp fills with real built files and
 * hand-written manifests. problems() runs checkAssetFiles over that folder and returns what it
 * found. One test spoils a single file at a time and compares the message, with the folder rebuilt
 * before each fault. The last test leaves the folder alone and passes shortened or lengthened
 * bytes straight to pngProblem and oggProblem.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "runtime/content/AssetFiles.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary mode so that no byte is translated on the way. A file that cannot be opened
// gives an empty string, not an error.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A small asset tree of real built files: one picture in two sizes and a sound in two languages.
struct AssetFiles : ::testing::Test {
    // The process id and the test name are both part of the folder name, so tests running at the
    // same time in separate processes do not delete each other's files.
    fs::path root = fs::temp_directory_path() /
                    ("tt_assets_" + std::to_string(::getpid()) + "_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The pictures and sounds come from the build folder, so the assets must have been built
    // before these tests run.
    const fs::path built = fs::path(TT_BINARY_DIR) / "assets";

    void SetUp() override {
        // Clearing the folder first lets SetUp run again in the middle of a test and still leave a
        // whole, unspoiled tree.
        fs::remove_all(root);
        // The folders must exist before the writes below, because an output stream creates a file
        // but not its parent folder.
        fs::create_directories(root / "art" / "30");
        fs::create_directories(root / "art" / "80");
        fs::create_directories(root / "sounds" / "de");
        write("art/30/dot.png", bytesOf(built / "art/30/common/dot.png"));
        write("art/80/dot.png", bytesOf(built / "art/80/common/dot.png"));
        // The art around the picture is a copy of the dot itself. It has a file of its own, so it
        // can be removed or cut while the picture stays whole.
        write("art/30/dot.around.png", bytesOf(built / "art/30/common/dot.png"));
        write("sounds/click.ogg", bytesOf(built / "sounds/common/click.ogg"));
        write("sounds/de/click.ogg", bytesOf(built / "sounds/common/click.ogg"));
        write("art/manifest.json",
              R"({"common/dot": {"files": {"30": "art/30/dot.png", "80": "art/80/dot.png"}, "width": 1, "height": 1,
                                 "around": {"files": {"30": "art/30/dot.around.png"}, "box": [-1, -1, 3, 3]}}})");
        write("sounds/manifest.json", R"({"common/click": {"file": "sounds/click.ogg", "length": 0.2}})");
        // The second language has its own manifest, which lists the same sound name with a
        // different file. A fault in either file can therefore be told apart by its path.
        write("sounds/manifest.de.json", R"({"common/click": {"file": "sounds/de/click.ogg", "length": 0.2}})");
    }
    void TearDown() override { fs::remove_all(root); }
    void write(const std::string& file, const std::string& bytes) {
        // Replaces the whole content. The temporary stream is closed at the end of the statement,
        // so a read that follows sees all the bytes.
        std::ofstream(root / file, std::ios::binary) << bytes;
    }
    std::string read(const std::string& file) { return bytesOf(root / file); }
    std::vector<std::string> problems() {
        std::vector<std::string> found;
        tt::checkAssetFiles(root, found);
        return found;
    }
};

// The unspoiled tree must give no problem at all, or the single problem expected for each fault
// below would prove nothing.
TEST_F(AssetFiles, TheBuiltFilesPass) { EXPECT_EQ(problems(), std::vector<std::string>{}); }

// Each fault gives one problem that names the file, what it is listed as, and what is wrong.
TEST_F(AssetFiles, EachBrokenFileIsNamedWithWhatIsWrong) {
    // A label for the failure output, the change that spoils the tree, and the text the one
    // reported problem must begin with.
    struct Case {
        const char* fault;
        std::function<void(AssetFiles&)> breakIt;
        const char* problem;
    };
    // Keeps the first half of the file. The bytes are read before the write, since opening the
    // file for writing empties it.
    auto cut = [](const char* file) {
        return [file](AssetFiles& t) {
            std::string b = t.read(file);
            t.write(file, b.substr(0, b.size() / 2));
        };
    };
    // Changes a single bit of the middle byte and leaves the length as it was, so the fault can be
    // found from the content but not from the size.
    auto flip = [](const char* file) {
        return [file](AssetFiles& t) {
            std::string b = t.read(file);
            b[b.size() / 2] = char(b[b.size() / 2] ^ 0x20);
            t.write(file, b);
        };
    };
    // Keeps only the pointers, which is enough because the table passes string literals, and these
    // live as long as the program.
    auto replace = [](const char* file, const char* bytes) {
        return [file, bytes](AssetFiles& t) { t.write(file, bytes); };
    };
    auto remove = [](const char* file) { return [file](AssetFiles& t) { fs::remove(t.root / file); }; };
    // Faults in a file name the file and its listing, while faults in a manifest name the
    // manifest. Three different mistakes in an "around" entry share one message: no box, a box
    // with a zero side, and an empty list of files. A manifest with no bytes is reported as empty,
    // but "{}" and "[]" are valid JSON and are reported as listing nothing.
    const Case cases[] = {
        {"a missing picture", remove("art/80/dot.png"), "art/80/dot.png (picture \"common/dot\"): cannot read the file"},
        {"an empty picture", replace("art/30/dot.png", ""), "art/30/dot.png (picture \"common/dot\"): the file is empty"},
        {"a cut picture", cut("art/30/dot.png"), "art/30/dot.png (picture \"common/dot\"): cut short"},
        {"a damaged picture", flip("art/80/dot.png"), "art/80/dot.png (picture \"common/dot\"): damaged"},
        {"text for a picture", replace("art/30/dot.png", "<svg/>"), "art/30/dot.png (picture \"common/dot\"): not a PNG picture"},
        {"missing art around a picture", remove("art/30/dot.around.png"),
         "art/30/dot.around.png (the art around picture \"common/dot\"): cannot read the file"},
        {"cut art around a picture", cut("art/30/dot.around.png"),
         "art/30/dot.around.png (the art around picture \"common/dot\"): cut short"},
        {"art around a picture without a box",
         replace("art/manifest.json", R"({"common/dot": {"file": "art/30/dot.png", "width": 1, "height": 1,
                                                         "around": {"files": {"30": "art/30/dot.around.png"}}}})"),
         "art/manifest.json: picture \"common/dot\": its \"around\" needs \"files\" and a \"box\""},
        {"art around a picture of no size",
         replace("art/manifest.json", R"({"common/dot": {"file": "art/30/dot.png", "width": 1, "height": 1,
                                                         "around": {"files": {"30": "art/30/dot.around.png"},
                                                                    "box": [0, 0, 0, 1]}}})"),
         "art/manifest.json: picture \"common/dot\": its \"around\" needs \"files\" and a \"box\""},
        {"art around a picture naming no file",
         replace("art/manifest.json", R"({"common/dot": {"file": "art/30/dot.png", "width": 1, "height": 1,
                                                         "around": {"files": {}, "box": [-1, -1, 3, 3]}}})"),
         "art/manifest.json: picture \"common/dot\": its \"around\" needs \"files\" and a \"box\""},
        {"a missing sound", remove("sounds/click.ogg"), "sounds/click.ogg (sound \"common/click\"): cannot read the file"},
        {"an empty sound", replace("sounds/de/click.ogg", ""), "sounds/de/click.ogg (sound \"common/click\"): the file is empty"},
        {"a cut sound", cut("sounds/click.ogg"), "sounds/click.ogg (sound \"common/click\"): cut short"},
        {"a damaged sound", flip("sounds/de/click.ogg"), "sounds/de/click.ogg (sound \"common/click\"): damaged"},
        {"a picture for a sound", [](AssetFiles& t) { t.write("sounds/click.ogg", t.read("art/30/dot.png")); },
         "sounds/click.ogg (sound \"common/click\"): not an Ogg sound"},
        {"an empty sound manifest", replace("sounds/manifest.json", ""), "sounds/manifest.json: the file is empty"},
        {"a sound manifest listing nothing", replace("sounds/manifest.de.json", "{}"), "sounds/manifest.de.json: lists no sounds"},
        {"a sound without a length", replace("sounds/manifest.json", R"({"common/click": {"file": "sounds/click.ogg"}})"),
         "sounds/manifest.json: sound \"common/click\" needs a \"file\" and a \"length\" above 0"},
        {"no picture manifest", remove("art/manifest.json"), "art/manifest.json: cannot read the file"},
        {"a picture manifest listing nothing", replace("art/manifest.json", "[]"), "art/manifest.json: lists no pictures"},
        {"a picture manifest that is not JSON", replace("art/manifest.json", "{\"common/dot\": "),
         "art/manifest.json: not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // Rebuilds the tree, so the fault of the case before does not add a second problem to this
        // one.
        SetUp();
        c.breakIt(*this);
        std::vector<std::string> found = problems();
        // Must stop the test on a mismatch, because found[0] below does not exist when nothing was
        // found.
        ASSERT_EQ(found.size(), 1u) << ::testing::PrintToString(found);
        // Searching backwards from position 0 can match only at the start, so this compares a
        // prefix. The message may go on after it with details such as where the file ends.
        EXPECT_EQ(found[0].rfind(c.problem, 0), 0u) << found[0];
    }
}

// Files whose end is gone a few bytes in, or whose last part is missing although every page is whole.
TEST_F(AssetFiles, AnyCutIsCaught) {
    const std::string png = read("art/30/dot.png");
    const std::string ogg = read("sounds/click.ogg");
    // A PNG signature has 8 bytes, so these lengths cut inside it, right after it, inside the
    // first chunk, and one byte before the end.
    for (std::size_t size : {std::size_t(1), std::size_t(8), std::size_t(20), png.size() - 1})
        EXPECT_TRUE(tt::pngProblem(std::string_view(png).substr(0, size))) << size;
    // An Ogg page opens with a 4-byte mark and has 27 fixed header bytes, so 4 leaves just the
    // mark and 30 ends shortly after the fixed part.
    for (std::size_t size : {std::size_t(1), std::size_t(4), std::size_t(30), ogg.size() - 1})
        EXPECT_TRUE(tt::oggProblem(std::string_view(ogg).substr(0, size))) << size;
    // Works out the length of the first Ogg page: 27 fixed bytes, one table byte for each segment,
    // then the segment lengths from that table. Byte 26 holds the number of segments, so a page
    // with one segment of 30 bytes takes 27 + 1 + 30 = 58. The casts keep values above 127 from
    // turning negative where char is signed.
    std::size_t firstPage = 27 + std::uint8_t(ogg[26]);
    for (std::size_t s = 0; s < std::uint8_t(ogg[26]); ++s) firstPage += std::uint8_t(ogg[27 + s]);
    // If the sound had just one page, the cut below would remove nothing and the file would
    // rightly pass.
    ASSERT_LT(firstPage, ogg.size());
    EXPECT_EQ(tt::oggProblem(std::string_view(ogg).substr(0, firstPage)),
              "cut short: the file ends before the last page of its sound");
    EXPECT_EQ(tt::pngProblem(png + "tail"), std::nullopt) << "bytes after the end chunk are ignored, as decoders do";
    // The same extra bytes are a problem for a sound, unlike for a picture.
    EXPECT_TRUE(tt::oggProblem(ogg + "tail"));
}

}  // namespace
