/*
 * Turns the compiled-in room files into one catalogue that is built on first use and then kept for
 * the rest of the run. Each text goes through parseRoomDescription, which collects problems
 * instead of throwing, and addRoom then refuses a room whose scene or selection number is already
 * taken. The lookups by scene and by number search that same catalogue, so a rejected room is
 * unknown to all of them.
 */
#include "game/roomlist/RoomDescriptions.h"

#include <nlohmann/json.hpp>

#include "runtime/core/Log.h"

namespace game {

using nlohmann::json;

namespace {

// Holds the problem list by reference and remembers in `ok` whether anything failed, so that
// parsing can go on after a mistake and report several in one pass.
struct Reader {
    const std::string& file;
    std::vector<std::string>& problems;
    bool ok = true;

    void fail(const std::string& where, const std::string& what) {
        problems.push_back(file + ": " + where + ": " + what);
        ok = false;
    }
    // A misspelt key counts as a failure rather than being ignored. With "grandma" in the intro
    // the message names the path "/intro/grandma".
    void knownKeys(const json& object, const std::string& where, std::initializer_list<const char*> keys) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool known = false;
            for (const char* k : keys) known = known || it.key() == k;
            if (!known) fail(where + "/" + it.key(), "unknown key");
        }
    }
    std::string text(const json& object, const std::string& where, const char* key) {
        auto it = object.find(key);
        if (it == object.end() || !it->is_string() || it->get<std::string>().empty()) {
            fail(where + "/" + key, "expected a non-empty string");
            return {};
        }
        return it->get<std::string>();
    }
    // Despite the name it also reads slideOutX, which is a distance. 0 is accepted, a negative
    // number is not.
    float seconds(const json& object, const std::string& where, const char* key) {
        auto it = object.find(key);
        if (it == object.end() || !it->is_number() || it->get<float>() < 0) {
            fail(where + "/" + key, "expected a number, 0 or more");
            return 0;
        }
        return it->get<float>();
    }
};

}  // namespace

bool parseRoomDescription(const std::string& file, const std::string& text, RoomDescription& out,
                          std::vector<std::string>& problems) {
    // With exceptions switched off, a syntax error gives a discarded value, which the next check
    // turns into a problem message.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        problems.push_back(file + ": not a JSON object");
        return false;
    }
    Reader r{file, problems};
    r.knownKeys(doc, "", {"sceneName", "selectionNumber", "intro"});
    RoomDescription room;
    room.file = file;
    room.scene = r.text(doc, "", "sceneName");
    auto number = doc.find("selectionNumber");
    // The range is tested on the JSON value before it is narrowed to int, so 4294967298 is refused
    // rather than wrapping to 2. A value written as 2.0 is refused too, since it is not stored as
    // an integer.
    if (number == doc.end() || !number->is_number_integer() || *number < 1 || *number > 5)
        r.fail("/selectionNumber", "expected a whole number from 1 to 5");
    else
        room.selectionNumber = number->get<int>();
    auto intro = doc.find("intro");
    if (intro == doc.end() || !intro->is_object()) {
        r.fail("/intro", "expected an object");
    } else {
        r.knownKeys(*intro, "/intro", {"grandmother", "girl", "grandmotherInterval", "girlInterval", "slideOutX"});
        room.intro.grandmotherLine = r.text(*intro, "/intro", "grandmother");
        room.intro.girlLine = r.text(*intro, "/intro", "girl");
        room.intro.grandmotherInterval = r.seconds(*intro, "/intro", "grandmotherInterval");
        room.intro.girlInterval = r.seconds(*intro, "/intro", "girlInterval");
        room.intro.slideOutX = r.seconds(*intro, "/intro", "slideOutX");
    }
    // `out` is written only when nothing failed, so the caller never sees a half-filled room.
    if (r.ok) out = std::move(room);
    return r.ok;
}

namespace {
struct Catalogue {
    std::vector<RoomDescription> rooms;
    std::vector<std::string> problems;
};

// The first room to claim a scene or number keeps it. If one file has number 2 and a later file
// has 2 as well, the later one is reported against the first and dropped. The search stops at the
// first clash, so one dropped room adds one message.
void addRoom(Catalogue& c, RoomDescription room) {
    for (const RoomDescription& other : c.rooms) {
        if (other.scene == room.scene)
            c.problems.push_back(room.file + ": the scene \"" + room.scene + "\" is described in " + other.file + " too");
        else if (other.selectionNumber == room.selectionNumber)
            c.problems.push_back(room.file + ": the selection number " + std::to_string(room.selectionNumber) +
                                 " is taken by " + other.file);
        else
            continue;
        return;
    }
    c.rooms.push_back(std::move(room));
}

// The local static runs the build once, even if several threads ask at the same moment. Nothing
// changes the vectors afterwards, which keeps the pointers handed out by roomForScene and
// roomNumbered valid.
const Catalogue& catalogue() {
    static const Catalogue c = [] {
        Catalogue built;
        for (const RoomDescriptionFile& f : roomDescriptionFiles()) {
            RoomDescription room;
            if (parseRoomDescription(f.path, f.text, room, built.problems)) addRoom(built, std::move(room));
        }
        for (const std::string& p : built.problems) tt::Log::error(p);
        return built;
    }();
    return c;
}
}  // namespace

const std::vector<RoomDescription>& roomDescriptions() { return catalogue().rooms; }
// Returns a copy of the list, unlike roomDescriptions, which refers to the catalogue itself.
std::vector<std::string> roomDescriptionProblems() { return catalogue().problems; }

const RoomDescription* roomForScene(const std::string& scene) {
    for (const RoomDescription& room : roomDescriptions())
        if (room.scene == scene) return &room;
    return nullptr;
}

const RoomDescription* roomNumbered(int selectionNumber) {
    for (const RoomDescription& room : roomDescriptions())
        if (room.selectionNumber == selectionNumber) return &room;
    return nullptr;
}

}  // namespace game
