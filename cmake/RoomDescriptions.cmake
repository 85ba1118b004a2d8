# Each room folder's room.json describes the room in one place (scene, selection number, intro).
# The game reads them from a source made here, so tests and every build have them without files;
# the asset builder makes the intro voices from the same file. A change to one reconfigures.

get_filename_component(_tidy_repo ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
file(GLOB _tidy_room_files CONFIGURE_DEPENDS ${_tidy_repo}/game/rooms/*/room.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_tidy_room_files})

set(_tidy_room_entries "")
foreach(file ${_tidy_room_files})
  file(RELATIVE_PATH rel ${_tidy_repo} ${file})
  file(READ ${file} text)
  string(APPEND _tidy_room_entries "    {\"${rel}\", R\"room(${text})room\"},\n")
endforeach()

set(_tidy_room_source ${CMAKE_BINARY_DIR}/generated/RoomDescriptionFiles.cpp)
file(CONFIGURE OUTPUT ${_tidy_room_source} CONTENT
"// Made by cmake/RoomDescriptions.cmake from game/rooms/*/room.json; do not edit.
#include \"game/roomlist/RoomDescriptions.h\"

namespace game {
const std::vector<RoomDescriptionFile>& roomDescriptionFiles() {
    static const std::vector<RoomDescriptionFile> files = {
${_tidy_room_entries}    };
    return files;
}
}  // namespace game
" @ONLY)
target_sources(tt_game PRIVATE ${_tidy_room_source})
