# Scene files and pieces live beside the code of their screen or room; the build collects them
# into ${CMAKE_BINARY_DIR}/assets/content, keeping their folders, so the game reads one asset tree.

get_filename_component(_tidy_repo ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(TIDY_CONTENT_DIR ${CMAKE_BINARY_DIR}/assets/content)

file(GLOB_RECURSE _tidy_content_sources CONFIGURE_DEPENDS
  ${_tidy_repo}/game/*.json ${_tidy_repo}/tests/fixtures/*.json)
# The sorting layers are game settings, not a scene: they go beside the content, not in it.
set(_tidy_layers ${_tidy_repo}/game/sorting_layers.json)
list(REMOVE_ITEM _tidy_content_sources ${_tidy_layers})

set(_tidy_content_outputs ${CMAKE_BINARY_DIR}/assets/sorting_layers.json)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/assets/sorting_layers.json
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_tidy_layers} ${CMAKE_BINARY_DIR}/assets/sorting_layers.json
  DEPENDS ${_tidy_layers} VERBATIM)
foreach(src ${_tidy_content_sources})
  file(RELATIVE_PATH rel ${_tidy_repo} ${src})
  set(out ${TIDY_CONTENT_DIR}/${rel})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${out}
    DEPENDS ${src} VERBATIM)
  list(APPEND _tidy_content_outputs ${out})
endforeach()
add_custom_target(content ALL DEPENDS ${_tidy_content_outputs})
