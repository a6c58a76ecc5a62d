# The rider in a headless level: its trace shows launch, move states and the level's end, and two
# runs with the same input script and seed print the same rider lines.
add_test(NAME e2e.RiderTraceIsReproducible
  COMMAND sh ${CMAKE_SOURCE_DIR}/tests/e2e/rider_trace.sh $<TARGET_FILE:palomir>
          ${CMAKE_SOURCE_DIR}/tests/e2e/rider_trace.input ${CMAKE_BINARY_DIR}/e2e-data/rider-trace)
set_tests_properties(e2e.RiderTraceIsReproducible PROPERTIES TIMEOUT 120)
