# The rider in a headless level: its trace shows launch, move states and the level's end, and two
# runs with the same input script and seed print the same rider lines.
add_test(NAME e2e.RiderTraceIsReproducible
  COMMAND sh ${CMAKE_SOURCE_DIR}/tests/e2e/rider_trace.sh $<TARGET_FILE:palomir>
          ${CMAKE_SOURCE_DIR}/tests/e2e/rider_trace.input ${CMAKE_BINARY_DIR}/e2e-data/rider-trace)
set_tests_properties(e2e.RiderTraceIsReproducible PROPERTIES TIMEOUT 120)

# Fever mode in Level 2: three perfect jumps start it, its timer ends it, and the gravity lines
# show the fever factor and its undoing.
add_test(NAME e2e.FeverStartsAfterThreePerfectJumpsAndEndsByItsTimer
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/e2e/fever_run.py $<TARGET_FILE:palomir>
          ${CMAKE_SOURCE_DIR}/tests/e2e/levels/Level_2.input ${CMAKE_BINARY_DIR}/e2e-data/fever-run)
set_tests_properties(e2e.FeverStartsAfterThreePerfectJumpsAndEndsByItsTimer PROPERTIES TIMEOUT 300)
