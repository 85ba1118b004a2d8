# One static library per runtime module (the .cpp files of its folder, subfolders excluded).
# Only the platform backends see SDL, and they link it privately: a module, the game or the app
# that includes an SDL header does not build.
function(tt_module target folder)
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  add_library(${target} STATIC ${_sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARGN})
endfunction()

# The file layer is an interface; the backend that defines it is chosen here, once.
add_library(tt_filesystem INTERFACE)
target_include_directories(tt_filesystem INTERFACE ${CMAKE_SOURCE_DIR})
if(EMSCRIPTEN)
  tt_module(tt_filesystem_web runtime/filesystem/web)
  target_link_libraries(tt_filesystem INTERFACE tt_filesystem_web)
else()
  tt_module(tt_filesystem_posix runtime/filesystem/posix)
  target_link_libraries(tt_filesystem INTERFACE tt_filesystem_posix)
endif()

tt_module(tt_core runtime/core)
tt_module(tt_tween runtime/tween tt_core)
tt_module(tt_text runtime/text tt_core tt_filesystem)
tt_module(tt_content runtime/content tt_core tt_filesystem nlohmann_json::nlohmann_json)
tt_module(tt_render runtime/render tt_core tt_content tt_filesystem)
tt_module(tt_physics runtime/physics tt_core tt_content tt_render)
tt_module(tt_input runtime/input tt_core tt_physics tt_render)
tt_module(tt_ui runtime/ui tt_core tt_content tt_input tt_physics tt_render tt_text)
tt_module(tt_audio runtime/audio tt_core tt_content tt_filesystem tt_text)
tt_module(tt_services runtime/services tt_core tt_filesystem nlohmann_json::nlohmann_json)
tt_module(tt_services_ads runtime/services/ads tt_services tt_physics tt_render tt_ui)
tt_module(tt_automation runtime/automation tt_core tt_filesystem tt_input tt_physics tt_render tt_ui tt_services)
tt_module(tt_platform runtime/platform tt_core tt_audio tt_render tt_text)

# Everything the game may use: the modules above and the frame loop that runs them.
tt_module(tt_runtime runtime tt_core tt_tween tt_text tt_content tt_render tt_physics tt_input tt_ui tt_audio
          tt_services tt_services_ads tt_automation tt_platform)

# Backends. The browser's frame packing is plain C++, so the desktop build tests it too.
tt_module(tt_platform_webframe runtime/platform/webframe tt_platform)
if(EMSCRIPTEN)
  tt_module(tt_platform_web runtime/platform/web tt_platform tt_platform_webframe tt_input tt_services)
  return()
endif()
# The SDL renderer drawing is shared by the window and the headless backend.
tt_module(tt_platform_sdldraw runtime/platform/sdldraw tt_platform tt_filesystem)
target_link_libraries(tt_platform_sdldraw PRIVATE PkgConfig::SDL2 PkgConfig::PNG)
# Undoing PNG row filters is most of a big picture's decoding: its byte loops want vectorizing.
# So is blending turned pictures pixel by pixel.
set_source_files_properties(${CMAKE_SOURCE_DIR}/runtime/platform/sdldraw/SdlFiles.cpp
                            ${CMAKE_SOURCE_DIR}/runtime/platform/sdldraw/TurnedPicture.cpp PROPERTIES COMPILE_OPTIONS -O3)
tt_module(tt_platform_sdl runtime/platform/sdl tt_platform tt_input tt_services)
target_link_libraries(tt_platform_sdl PRIVATE tt_platform_sdldraw PkgConfig::SDL2)
# On X the window guards its OpenGL attempt against the display's errors.
pkg_check_modules(X11 IMPORTED_TARGET x11)
if(X11_FOUND)
  target_link_libraries(tt_platform_sdl PRIVATE PkgConfig::X11)
  target_compile_definitions(tt_platform_sdl PRIVATE TT_X11)
endif()
tt_module(tt_platform_headless runtime/platform/headless tt_platform)
target_link_libraries(tt_platform_headless PRIVATE tt_platform_sdldraw PkgConfig::SDL2)
