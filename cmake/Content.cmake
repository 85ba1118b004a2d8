# Scene files and pieces live beside the code of their screen or room; the build collects them
# into ${CMAKE_BINARY_DIR}/assets/content, keeping their folders, so the game reads one asset tree.
# Test fixtures go to ${CMAKE_BINARY_DIR}/assets/fixtures, read only by the fixture build.
# Both folders are mirrored afresh whenever a file is added, removed or changed, so nothing stale stays.

get_filename_component(_tidy_repo ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(_tidy_assets ${CMAKE_BINARY_DIR}/assets)

file(GLOB_RECURSE _tidy_content_sources CONFIGURE_DEPENDS
  ${_tidy_repo}/game/*.json ${_tidy_repo}/tests/fixtures/*.json)

set(_tidy_content_list ${CMAKE_BINARY_DIR}/content_sources.txt)
list(JOIN _tidy_content_sources "\n" _tidy_content_text)
file(CONFIGURE OUTPUT ${_tidy_content_list} CONTENT "${_tidy_content_text}\n" @ONLY)

set(_tidy_content_stamp ${_tidy_assets}/.content-stamp)
add_custom_command(
  OUTPUT ${_tidy_content_stamp}
  COMMAND ${CMAKE_COMMAND} -DREPO=${_tidy_repo} -DASSETS=${_tidy_assets} -P ${CMAKE_CURRENT_LIST_DIR}/MirrorContent.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${_tidy_content_stamp}
  DEPENDS ${_tidy_content_sources} ${_tidy_content_list} ${CMAKE_CURRENT_LIST_DIR}/MirrorContent.cmake
  COMMENT "Collecting scene files into ${_tidy_assets}"
  VERBATIM)
add_custom_target(content ALL DEPENDS ${_tidy_content_stamp})
