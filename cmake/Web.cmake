# The browser build: the game compiled to wasm with Emscripten, and the folder a static server
# serves as it is (target `site`, in ${CMAKE_BINARY_DIR}/site).

# nlohmann/json is header-only: the host's copy serves the wasm build too.
set(_tidy_web_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${_tidy_web_include})
file(CREATE_LINK /usr/include/nlohmann ${_tidy_web_include}/nlohmann SYMBOLIC)
add_library(web_json INTERFACE)
target_include_directories(web_json SYSTEM INTERFACE ${_tidy_web_include})
add_library(nlohmann_json::nlohmann_json ALIAS web_json)
# Debian's stb_vorbis (libstb-dev) decodes Ogg for browsers that cannot; it is its own implementation.
file(CREATE_LINK /usr/include/stb ${_tidy_web_include}/stb SYMBOLIC)

# The runtime's modules with the browser's backends (chosen in Runtime.cmake), and the game.
include(cmake/Runtime.cmake)
target_include_directories(tt_platform_web SYSTEM PRIVATE ${_tidy_web_include})
file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS game/*.cpp)
add_library(tt_game STATIC ${GAME_SOURCES})
target_link_libraries(tt_game PUBLIC tt_runtime)
include(cmake/RoomDescriptions.cmake)

include(cmake/Assets.cmake)
include(cmake/Content.cmake)

# Scene files, manifests and settings travel in the data package; pictures and sounds stay files
# the browser fetches and decodes itself. The Ogg decoder is named so the linker keeps it: nothing
# in the module calls it.
add_executable(tidytime app/web/WebMain.cpp app/Session.cpp)
target_link_libraries(tidytime PRIVATE tt_game tt_runtime tt_platform_web)
add_dependencies(tidytime assets content)
target_link_options(tidytime PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_RUNTIME_METHODS=FS,ccall -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_tt_web_decode_ogg
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/assets@/assets"
  "SHELL:--exclude-file *.png" "SHELL:--exclude-file *.ogg" "SHELL:--exclude-file .*stamp")
set_target_properties(tidytime PROPERTIES LINK_DEPENDS ${CMAKE_BINARY_DIR}/assets/.content-stamp)

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
file(GLOB_RECURSE _tidy_web_page CONFIGURE_DEPENDS app/web/* runtime/platform/web/browser/*.js)
add_custom_target(site ALL
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/web/make_site.py
          --module ${CMAKE_BINARY_DIR} --assets ${CMAKE_BINARY_DIR}/assets --out ${CMAKE_BINARY_DIR}/site
  DEPENDS tidytime ${_tidy_web_page} ${CMAKE_SOURCE_DIR}/tools/web/make_site.py
  COMMENT "Laying out the site in ${CMAKE_BINARY_DIR}/site"
  VERBATIM)
