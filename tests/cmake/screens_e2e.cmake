# End-to-end run of the screens: start-up, home, a completed level with its success screen and
# collect, the next level, a failed one with its failure screen and restart, the back key on both.
add_test(NAME e2e.ScreensRunHeadlessThroughSuccessAndFailure
  COMMAND sh ${CMAKE_SOURCE_DIR}/tests/e2e/screens_flow.sh $<TARGET_FILE:palomir>
          ${CMAKE_SOURCE_DIR}/tests/e2e/screens_flow.input ${CMAKE_SOURCE_DIR}/tests/e2e/screens_flow.expected
          ${CMAKE_BINARY_DIR}/e2e-data/screens-flow)
set_tests_properties(e2e.ScreensRunHeadlessThroughSuccessAndFailure PROPERTIES TIMEOUT 120)
