# Generated pictures and sounds: rasterized SVGs and synthesized clips in ${TIDY_ASSETS_DIR}.
# Nothing generated is committed; the target re-runs when a picture, a sound list or the
# generator changes, and the generator itself skips whatever is already up to date.

find_package(Python3 REQUIRED COMPONENTS Interpreter)

get_filename_component(_tidy_repo ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(TIDY_ASSETS_DIR ${CMAKE_BINARY_DIR}/assets)
set(_tidy_asset_tool ${_tidy_repo}/tools/assets/build_assets.py)
set(_tidy_asset_recipes ${_tidy_repo}/tools/assets/sound_recipes.py)
# Inside the output folder, so deleting the folder also forces a new run.
set(_tidy_asset_stamp ${TIDY_ASSETS_DIR}/.stamp)

file(GLOB_RECURSE _tidy_asset_sources CONFIGURE_DEPENDS
  ${_tidy_repo}/game/*.svg ${_tidy_repo}/game/sounds.txt ${_tidy_repo}/game/room.json
  ${_tidy_repo}/game/locale/*.po ${_tidy_repo}/game/locale/LINGUAS
  ${_tidy_repo}/tests/*.svg ${_tidy_repo}/tests/sounds.txt)
list(FILTER _tidy_asset_sources INCLUDE REGEX "(/art/[^/]+\\.svg|/sounds\\.txt|/room\\.json|/locale/[^/]+\\.po|/locale/LINGUAS)$")

# The languages whose voices are spoken ("all", "none" or codes); the rest keep the English voices.
set(TT_VOICE_LANGUAGES "all" CACHE STRING "Languages to synthesize the voices in")

# A removed source changes no remaining file's time; this list changes instead.
set(_tidy_asset_list ${CMAKE_BINARY_DIR}/asset_sources.txt)
list(JOIN _tidy_asset_sources "\n" _tidy_asset_text)
file(CONFIGURE OUTPUT ${_tidy_asset_list} CONTENT "${_tidy_asset_text}\n" @ONLY)

add_custom_command(
  OUTPUT ${_tidy_asset_stamp}
  BYPRODUCTS ${TIDY_ASSETS_DIR}/art/manifest.json ${TIDY_ASSETS_DIR}/sounds/manifest.json
  COMMAND ${Python3_EXECUTABLE} ${_tidy_asset_tool} --src ${_tidy_repo} --out ${TIDY_ASSETS_DIR}
          --voice-languages ${TT_VOICE_LANGUAGES}
  COMMAND ${CMAKE_COMMAND} -E touch ${_tidy_asset_stamp}
  DEPENDS ${_tidy_asset_sources} ${_tidy_asset_list} ${_tidy_asset_tool} ${_tidy_asset_recipes}
  COMMENT "Generating pictures and sounds in ${TIDY_ASSETS_DIR}"
  VERBATIM)
add_custom_target(assets ALL DEPENDS ${_tidy_asset_stamp})

# Every text the player sees or hears is in every catalogue; the second test proves the check
# names a missing one.
add_test(NAME content.catalogues
  COMMAND ${Python3_EXECUTABLE} ${_tidy_repo}/tools/text/catalogues.py check --src ${_tidy_repo})
add_test(NAME content.catalogues_catch_missing
  COMMAND ${Python3_EXECUTABLE} ${_tidy_repo}/tools/text/catalogues.py check --src ${_tidy_repo}/tests/text/missing)
set_tests_properties(content.catalogues_catch_missing PROPERTIES
  PASS_REGULAR_EXPRESSION "game/locale/fr.po: no translation for \"Pick a room!\".*1 problems")

add_test(NAME asset_sources_valid
  COMMAND ${Python3_EXECUTABLE} ${_tidy_asset_tool} --src ${_tidy_repo} --check)

# Festival leaves a line it cannot read without sound and exits 0: the build must stop and say why.
add_test(NAME content.unreadable_voice
  COMMAND sh ${_tidy_repo}/tests/content/unreadable_voice.sh ${Python3_EXECUTABLE} ${_tidy_asset_tool})
