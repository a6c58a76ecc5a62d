# The level generator (tools/levelgen): writes assets/scenes/Level_*.json from the descriptions in
# tools/levelgen/levels. Run it by hand after changing a description:
#   build/<dir>/tests/levelgen tools/levelgen/levels assets
add_executable(levelgen ${CMAKE_SOURCE_DIR}/tools/levelgen/LevelGen.cpp)
palomir_link_game(levelgen)

# The committed level scenes are what the generator writes from their descriptions (no hand edits,
# no stale scene after a description changed).
add_test(NAME levels.ScenesMatchTheirDescriptions
  COMMAND sh -c "rm -rf \"$2\" && mkdir -p \"$2\" && \"$0\" \"$1/tools/levelgen/levels\" \"$1/assets\" --out \"$2\" >/dev/null && for f in \"$2\"/*.json; do cmp \"$f\" \"$1/assets/scenes/$(basename \"$f\")\" || exit 1; done"
          $<TARGET_FILE:levelgen> ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/levelgen-check)

# Every level's scripted run (tests/e2e/levels/<scene>.input) completes it in a multiplier zone,
# banks the tracker's sum and plays the same twice; the test is named after the level.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
file(GLOB LEVEL_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/levels/*.input)
foreach(script ${LEVEL_SCRIPTS})
  get_filename_component(scene ${script} NAME_WE)
  get_filename_component(file ${script} NAME)
  string(REGEX REPLACE "\\.input$" "" scene "${file}")
  add_test(NAME "e2e.level.${scene}"
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/e2e/levels/check_level.py $<TARGET_FILE:palomir>
            ${script} "${CMAKE_BINARY_DIR}/e2e-data/level-${scene}")
  # Three runs of the level: Level 2's fever flight lasts 40 s of game time.
  set_tests_properties("e2e.level.${scene}" PROPERTIES TIMEOUT 600)
endforeach()
