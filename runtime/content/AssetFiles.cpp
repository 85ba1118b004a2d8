/*
 * Checks that the pictures and sounds listed in the asset manifests can be read and are
 * structurally whole. Each manifest is parsed as JSON and its entries yield file names, which a
 * file opener reads from the asset root and hands to the PNG or Ogg checker. Those checkers walk
 * the chunks or pages and verify check sums, without decoding pixels or audio. Failures are
 * appended as text to one shared problem list, so a bad entry does not stop the rest from being
 * checked.
 */
#include "runtime/content/AssetFiles.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>

#include <nlohmann/json.hpp>

#include "runtime/filesystem/FileSystem.h"

namespace tt {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The caller must make sure that four bytes exist from `at`. Going through uint8_t matters where
// char is signed: a byte such as 0x89 would otherwise widen to 0xffffff89 and swamp the other
// bits. Bytes 00 00 00 0d give 13.
std::uint32_t bigEndian(std::string_view b, std::size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) << 24 | std::uint32_t(std::uint8_t(b[at + 1])) << 16 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 8 | std::uint32_t(std::uint8_t(b[at + 3]));
}

// Same precondition as bigEndian, with the lowest byte first: 01 02 00 00 gives 1 + 2 * 256 = 513.
std::uint32_t littleEndian(std::string_view b, std::size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// PNG chunks carry the common CRC-32 (reflected polynomial 0xedb88320, starting from all ones).
std::uint32_t pngCrc(std::string_view bytes) {
    // Built once, on the first call. Each entry is the effect of eight single-bit steps; for i =
    // 128, seven shifts bring the bit down to 1 and the eighth leaves 0xedb88320.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i;
            for (int k = 0; k < 8; ++k) r = r & 1 ? (r >> 1) ^ 0xedb88320u : r >> 1;
            t[i] = r;
        }
        return t;
    }();
    std::uint32_t crc = 0xffffffffu;
    for (char c : bytes) crc = (crc >> 8) ^ table[(crc ^ std::uint8_t(c)) & 0xff];
    // The final inversion is part of this CRC; without it no stored sum would match.
    return crc ^ 0xffffffffu;
}

// An Ogg page's CRC: polynomial 0x04c11db7, most significant bit first, starting from 0, with the
// page's own CRC field counted as zeros.
std::uint32_t oggCrc(std::string_view page) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            // The byte starts at the top because this CRC shifts left. For i = 1, seven shifts
            // reach 0x80000000 and the eighth pushes the bit out, leaving 0x04c11db7.
            std::uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = r & 0x80000000u ? (r << 1) ^ 0x04c11db7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < page.size(); ++i) {
        // Bytes 22 to 25 hold the stored sum itself. They still pass through the register as
        // zeros; skipping them would give a different result.
        const std::uint8_t byte = (i >= 22 && i < 26) ? 0 : std::uint8_t(page[i]);
        crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xff];
    }
    return crc;
}

// A manifest's entries: a JSON object that lists at least one; else a problem naming the manifest.
std::optional<json> readManifest(const fs::path& root, const std::string& manifest, const std::string& things,
                                 std::vector<std::string>& problems) {
    std::string error;
    std::optional<std::string> text = files::read(root / manifest, &error);
    std::string problem;
    json j;
    // The order of the tests matters: the text is dereferenced once it is known to exist, and j is
    // filled inside the condition. Parsing runs with exceptions off, so bad JSON comes back as a
    // discarded value. An array and an empty object both end in the "lists no" message.
    if (!text)
        problem = "cannot read the file: " + error;
    else if (text->empty())
        problem = "the file is empty";
    else if ((j = json::parse(*text, nullptr, false)).is_discarded())
        problem = "not valid JSON";
    else if (!j.is_object() || j.empty())
        problem = "lists no " + things;
    if (problem.empty()) return j;
    problems.push_back(manifest + ": " + problem);
    return std::nullopt;
}

// Reads one listed file (once, however many entries share it) and says what is wrong with it.
class FileOpener {
public:
    // The problem list is held by reference and must outlive the opener; the root is copied.
    FileOpener(const fs::path& root, std::vector<std::string>& problems) : root_(root), problems_(problems) {}
    void open(const std::string& file, const std::string& listedAs,
              std::optional<std::string> (*problemIn)(std::string_view)) {
        // The name is remembered before the read, so a broken file is reported once, under the
        // first entry that lists it. Names are compared as plain text: two spellings of one path
        // count as two files.
        if (!seen_.insert(file).second) return;
        std::string error;
        std::optional<std::string> bytes = files::read(root_ / file, &error);
        if (!bytes)
            problems_.push_back(file + " (" + listedAs + "): cannot read the file: " + error);
        else if (std::optional<std::string> wrong = problemIn(*bytes))
            problems_.push_back(file + " (" + listedAs + "): " + *wrong);
    }

private:
    fs::path root_;
    std::vector<std::string>& problems_;
    std::set<std::string> seen_;
};

// "files": {"30": "art/30/kitchen/fridge.png", ...}, or one "file".
std::vector<std::string> pictureFiles(const json& entry) {
    std::vector<std::string> out;
    if (!entry.is_object()) return out;
    // Values that are not strings are skipped without a word here; callers see just a shorter
    // list.
    if (auto files = entry.find("files"); files != entry.end() && files->is_object())
        for (auto& [density, file] : files->items())
            if (file.is_string()) out.push_back(file.get<std::string>());
    if (auto file = entry.find("file"); file != entry.end() && file->is_string()) out.push_back(file->get<std::string>());
    return out;
}

// "around": {"files": {...}, "box": [left, top, width, height]}, the art beyond a picture: its files,
// none when it is malformed.
std::optional<std::vector<std::string>> aroundFiles(const json& around) {
    if (!around.is_object()) return std::nullopt;
    const auto box = around.find("box");
    // The size is tested before the elements are indexed. Left and top may be negative, while
    // width and height must be above 0.
    const bool boxed = box != around.end() && box->is_array() && box->size() == 4 &&
                       std::all_of(box->begin(), box->end(), [](const json& v) { return v.is_number(); }) &&
                       (*box)[2].get<double>() > 0 && (*box)[3].get<double>() > 0;
    const auto files = around.find("files");
    if (!boxed || files == around.end() || !files->is_object()) return std::nullopt;
    std::vector<std::string> listed = pictureFiles(around);
    // Comparing the counts exposes entries that pictureFiles skipped: two densities, one of them a
    // number, give 1 against 2. An empty "files" would match at 0 and 0, hence the separate test.
    if (listed.empty() || listed.size() != files->size()) return std::nullopt;
    return listed;
}

void checkPictureFiles(const fs::path& root, std::vector<std::string>& problems) {
    const std::string manifest = "art/manifest.json";
    std::optional<json> j = readManifest(root, manifest, "pictures", problems);
    if (!j) return;
    FileOpener opener(root, problems);
    for (auto& [id, entry] : j->items()) {
        std::vector<std::string> listed = pictureFiles(entry);
        if (listed.empty()) problems.push_back(manifest + ": picture " + inQuotes(id) + " names no file");
        for (const std::string& file : listed) opener.open(file, "picture " + inQuotes(id), pngProblem);
        // An entry that is not an object has already been reported as naming no file; it takes the
        // end iterator here and is passed over.
        const auto around = entry.is_object() ? entry.find("around") : entry.end();
        if (around == entry.end()) continue;
        const std::optional<std::vector<std::string>> beside = aroundFiles(*around);
        if (!beside)
            problems.push_back(manifest + ": picture " + inQuotes(id) +
                               ": its \"around\" needs \"files\" and a \"box\" of four numbers, the last two above 0");
        // Malformed art falls back to an empty list, so the loop does nothing after the problem
        // has been noted.
        for (const std::string& file : beside.value_or(std::vector<std::string>{}))
            opener.open(file, "the art around picture " + inQuotes(id), pngProblem);
    }
}

// sounds/manifest.json, and one manifest.<language>.json per language with its own voices.
std::vector<std::string> soundManifests(const fs::path& root) {
    // Listed without looking for it on disk, so that a missing main manifest is reported when it
    // is read.
    std::vector<std::string> out{"sounds/manifest.json"};
    for (const fs::path& file : files::listFolder(root / "sounds").files) {
        // Just files directly in the folder count. "manifest.json" passes both the prefix and the
        // suffix test, since they may share the dot, so it is excluded by name to avoid checking
        // it twice.
        const std::string name = file.filename().string();
        if (file.parent_path() == root / "sounds" && name.starts_with("manifest.") && name.ends_with(".json") &&
            name != "manifest.json")
            out.push_back("sounds/" + name);
    }
    return out;
}

void checkSoundManifest(const fs::path& root, const std::string& manifest, FileOpener& opener,
                        std::vector<std::string>& problems) {
    std::optional<json> j = readManifest(root, manifest, "sounds", problems);
    if (!j) return;
    for (auto& [id, entry] : j->items()) {
        // Each key is tested with contains before it is indexed, because indexing a missing key of
        // a mutable JSON object would insert it.
        const bool valid = entry.is_object() && entry.contains("file") && entry["file"].is_string() &&
                           entry.contains("length") && entry["length"].is_number() && entry["length"].get<double>() > 0;
        if (!valid) {
            problems.push_back(manifest + ": sound " + inQuotes(id) + " needs a \"file\" and a \"length\" above 0");
            continue;
        }
        opener.open(entry["file"].get<std::string>(), "sound " + inQuotes(id), oggProblem);
    }
}

}  // namespace

// Returns the first fault found, or nothing when the chunks run intact from the signature to IEND.
// Bytes after IEND are not looked at.
std::optional<std::string> pngProblem(std::string_view b) {
    static constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
    if (b.empty()) return "the file is empty";
    if (!b.starts_with(kSignature)) return "not a PNG picture (it does not start with the PNG signature)";
    bool sawData = false;
    for (std::size_t at = kSignature.size(), index = 0;; ++index) {
        if (at == b.size()) return "cut short: the file ends before the PNG end chunk (IEND)";
        // A chunk takes 12 bytes besides its data: length, type and check sum, four each. This
        // test also keeps the subtraction in the length check below from wrapping round.
        if (b.size() - at < 12) return "cut short: the file ends inside a chunk header";
        const std::uint32_t length = bigEndian(b, at);
        const std::string_view type = b.substr(at + 4, 4);
        if (length > b.size() - at - 12)
            return "cut short: the file ends inside its " + inQuotes(type) + " chunk";
        // The sum covers type and data but not the length field. For a header chunk at 8 with
        // length 13, it covers bytes 12 to 28, the stored sum is at 29 and the next chunk at 33.
        if (pngCrc(b.substr(at + 4, 4 + length)) != bigEndian(b, at + 8 + length)) return "damaged: the check sum of its " + inQuotes(type) + " chunk is wrong";
        if (index == 0 && (type != "IHDR" || length != 13)) return "damaged: it does not begin with a picture header (IHDR)";
        if (index == 0 && (bigEndian(b, at + 8) == 0 || bigEndian(b, at + 12) == 0))
            return "the picture is 0 pixels wide or high";
        sawData = sawData || type == "IDAT";
        at += 12 + length;
        if (type == "IEND") return sawData ? std::nullopt : std::optional<std::string>("holds no picture data (IDAT)");
    }
}

// Walks the pages by their own sizes and returns the first fault. Success needs a page flagged as
// last that ends exactly where the file does.
std::optional<std::string> oggProblem(std::string_view b) {
    if (b.empty()) return "the file is empty";
    if (!b.starts_with("OggS")) return "not an Ogg sound (it does not start with \"OggS\")";
    constexpr std::uint8_t kFirst = 0x02, kLast = 0x04;
    for (std::size_t at = 0, page = 0; at < b.size(); ++page) {
        const std::string where = "page " + std::to_string(page + 1);
        if (b.size() - at < 27) return "cut short: the file ends inside the header of " + where;
        if (b.substr(at, 4) != "OggS") return "damaged: " + where + " does not start with \"OggS\"";
        const auto flags = std::uint8_t(b[at + 5]);
        const std::size_t segments = std::uint8_t(b[at + 26]);
        if (b.size() - at - 27 < segments) return "cut short: the file ends inside the header of " + where;
        std::size_t body = 0;
        // The segment table gives the body size: entries 255, 255 and 10 make 520 bytes, so the
        // page takes 27 + 3 + 520 = 550.
        for (std::size_t s = 0; s < segments; ++s) body += std::uint8_t(b[at + 27 + s]);
        const std::size_t size = 27 + segments + body;
        if (b.size() - at < size) return "cut short: the file ends inside " + where;
        if (oggCrc(b.substr(at, size)) != littleEndian(b, at + 22)) return "damaged: the check sum of " + where + " is wrong";
        if (page == 0 && !(flags & kFirst)) return "damaged: its first page does not begin a stream";
        at += size;
        if (flags & kLast) return at == b.size() ? std::nullopt : std::optional<std::string>("damaged: bytes follow its last page");
    }
    // Reached when whole pages fill the file but none carries the last-page flag.
    return "cut short: the file ends before the last page of its sound";
}

// Appends to `problems` without clearing it, pictures first. One opener serves all sound
// manifests, so a sound shared between languages is read once.
void checkAssetFiles(const fs::path& assetRoot, std::vector<std::string>& problems) {
    checkPictureFiles(assetRoot, problems);
    FileOpener sounds(assetRoot, problems);
    for (const std::string& manifest : soundManifests(assetRoot)) checkSoundManifest(assetRoot, manifest, sounds, problems);
}

}  // namespace tt
