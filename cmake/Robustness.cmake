# Random play over every scene and chaos over every walkthrough. Both lists are globs, so a room's
# scene file and its tests/play/<room>.play are covered as soon as they land.
# The counts stay small here (CI runs them twice, once under the sanitizers); the long runs are the
# bench jobs in bench/README.md.
if(TT_SANITIZE)
  set(TT_MONKEY_GESTURES 2000 CACHE STRING "Gestures per scene in the monkey tests")
  set(TT_CHAOS_SEEDS 2 CACHE STRING "Chaos seeds per walkthrough")
  set(TT_SECOND_FINGER_SEEDS 1 CACHE STRING "Second-finger seeds per walkthrough")
else()
  set(TT_MONKEY_GESTURES 20000 CACHE STRING "Gestures per scene in the monkey tests")
  set(TT_CHAOS_SEEDS 20 CACHE STRING "Chaos seeds per walkthrough")
  set(TT_SECOND_FINGER_SEEDS 3 CACHE STRING "Second-finger seeds per walkthrough")
endif()

# A scene file is JSON with "objects" that is not a piece, as the content index decides.
file(GLOB_RECURSE _tidy_scene_candidates CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/game/*.json)
set(_tidy_scenes)
foreach(file ${_tidy_scene_candidates})
  if(file MATCHES "\\.piece\\.json$")
    continue()
  endif()
  file(READ ${file} _tidy_json)
  string(JSON _tidy_objects ERROR_VARIABLE _tidy_not_scene TYPE "${_tidy_json}" objects)
  if(NOT _tidy_not_scene)
    get_filename_component(_tidy_scene ${file} NAME_WE)
    # NAME_WE stops at the first dot ("0.LoadingScene"); the scene name is the whole stem.
    get_filename_component(_tidy_name ${file} NAME)
    string(REGEX REPLACE "\\.json$" "" _tidy_scene "${_tidy_name}")
    list(APPEND _tidy_scenes ${_tidy_scene})
  endif()
endforeach()

foreach(scene ${_tidy_scenes})
  add_test(NAME monkey.${scene}
           COMMAND tidytime --headless --monkey ${TT_MONKEY_GESTURES} --seed 1 --scene ${scene})
endforeach()

file(GLOB _tidy_walkthroughs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/play/*.play)
# Disturbed runs save their screenshots apart, so build/play-shots keeps the walkthroughs' own.
set(_tidy_chaos_shots ${CMAKE_BINARY_DIR}/chaos-shots)
file(MAKE_DIRECTORY ${_tidy_chaos_shots})
# Every seed starts from a data folder of its own, as a first start: the ad walkthroughs expect the
# consent question, and no seed meets the stickers or answers another one left. The ad walkthroughs
# play the simulated ad networks, except ads_none_*, which play the game as players get it.
foreach(script ${_tidy_walkthroughs})
  get_filename_component(play_name ${script} NAME_WE)
  set(ads none)
  if(play_name MATCHES "^ads_" AND NOT play_name MATCHES "^ads_none_")
    set(ads simulated)
  endif()
  add_test(NAME chaos.${play_name}
           COMMAND sh -c "for seed in $(seq 1 $4); do rm -rf \"$3/$seed\" && XDG_DATA_HOME=\"$3/$seed\" \"$0\" --headless --play \"$1\" --seed 1 --chaos $seed --ads $5 --shots \"$2\" || exit 1; done"
                   $<TARGET_FILE:tidytime> ${script} ${_tidy_chaos_shots} ${CMAKE_BINARY_DIR}/chaos-data/${play_name}
                   ${TT_CHAOS_SEEDS} ${ads}
           WORKING_DIRECTORY ${_tidy_chaos_shots})
endforeach()

# A second finger on the dragged item, another tool or the gear, while a walkthrough drags: the
# rooms' walkthroughs (the shell's and the ads' drag nothing).
list(FILTER _tidy_walkthroughs EXCLUDE REGEX "/(shell|ads)_[^/]*\\.play$")
foreach(script ${_tidy_walkthroughs})
  get_filename_component(play_name ${script} NAME_WE)
  add_test(NAME second_finger.${play_name}
           COMMAND sh -c "for seed in $(seq 1 ${TT_SECOND_FINGER_SEEDS}); do \"$0\" --headless --play \"$1\" --seed 1 --chaos $seed --second-finger --shots \"$2\" || exit 1; done"
                   $<TARGET_FILE:tidytime> ${script} ${_tidy_chaos_shots}
           WORKING_DIRECTORY ${_tidy_chaos_shots})
endforeach()

# Random play meeting the simulated ads, after a yes to the ads question: no error line, such as
# "Another ad is already showing." from an ad shown over another.
add_test(NAME monkey.ads
         COMMAND sh -c "rm -rf \"$1\" && export XDG_DATA_HOME=\"$1\" && \"$0\" --headless --play \"$2\" --ads simulated >/dev/null && \"$0\" --headless --monkey $3 --seed 1 --ads simulated --log >\"$1/monkey.log\" && ! grep \"^error: \" \"$1/monkey.log\""
                 $<TARGET_FILE:tidytime> ${CMAKE_BINARY_DIR}/play-data/monkey.ads ${CMAKE_SOURCE_DIR}/tests/play/ads/consent_yes.play
                 ${TT_MONKEY_GESTURES})

# What a player did comes back to the same ending: a recorded random run replays without a miss.
add_test(NAME record.replays
         COMMAND sh -c "\"$0\" --headless --monkey 400 --seed 7 --scene KitchenScene --record recorded.play && \"$0\" --headless --play recorded.play --seed 7"
                 $<TARGET_FILE:tidytime>
         WORKING_DIRECTORY ${PLAY_SHOTS})

get_property(_tidy_robust_tests DIRECTORY PROPERTY TESTS)
list(FILTER _tidy_robust_tests INCLUDE REGEX "^(monkey|second_finger|record)\\.")
list(REMOVE_ITEM _tidy_robust_tests monkey.ads)
foreach(test ${_tidy_robust_tests})
  set_tests_properties(${test} PROPERTIES ENVIRONMENT "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/play-data/${test}")
endforeach()
