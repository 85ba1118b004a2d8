#pragma once
#include <string>
#include <vector>

// Each room is described in one place, its folder's room.json:
//
//   {"sceneName": "KitchenScene", "selectionNumber": 2,
//    "intro": {"grandmother": "...", "girl": "...",
//              "grandmotherInterval": 0.05, "girlInterval": 0.05, "slideOutX": 15}}
//
// The build compiles the files in (cmake/RoomDescriptions.cmake) and the asset builder speaks the
// two lines as the clips "<room folder>/gm_intro" and "<room folder>/lh_intro".
namespace game {

// What differs between the rooms' intros.
struct RoomIntro {
    std::string grandmotherLine;  // typed into "Text2"
    std::string girlLine;         // typed into "Text1"
    float grandmotherInterval = 0;
    float girlInterval = 0;
    float slideOutX = 0;  // the panels leave to +slideOutX and -slideOutX
};

struct RoomDescription {
    std::string file;  // where it was read from, for messages
    std::string scene;
    int selectionNumber = 0;  // the room's button on the selection screen, 1..5
    RoomIntro intro;
};

struct RoomDescriptionFile {
    const char* path;
    const char* text;
};
// The room.json files the build compiled in.
const std::vector<RoomDescriptionFile>& roomDescriptionFiles();

// Reads one description; each problem is added as "FILE: what is wrong" and nothing is returned.
bool parseRoomDescription(const std::string& file, const std::string& text, RoomDescription& out,
                          std::vector<std::string>& problems);

// Every room read cleanly from the compiled-in files; the problems of the others are logged once.
const std::vector<RoomDescription>& roomDescriptions();
std::vector<std::string> roomDescriptionProblems();
// The room of that scene or of that selection number, or nullptr.
const RoomDescription* roomForScene(const std::string& scene);
const RoomDescription* roomNumbered(int selectionNumber);

}  // namespace game
