# End-to-end run of the level cycle: start-up, "Main", four levels driven by an input script.
add_test(NAME e2e.LevelCycleRunsHeadlessThroughFourLevels
  COMMAND sh ${CMAKE_SOURCE_DIR}/tests/e2e/levels_cycle.sh $<TARGET_FILE:palomir>
          ${CMAKE_SOURCE_DIR}/tests/e2e/levels_cycle.input ${CMAKE_SOURCE_DIR}/tests/e2e/levels_cycle.expected
          ${CMAKE_BINARY_DIR}/e2e-data/levels-cycle)
set_tests_properties(e2e.LevelCycleRunsHeadlessThroughFourLevels PROPERTIES TIMEOUT 120)

# The cohort is reported once per app version: a second start with the same data folder is silent.
add_test(NAME e2e.CohortReportedOnFirstStartOnly
  COMMAND sh -c "rm -rf \"$1\"; a=$(\"$0\" --headless --seconds 3 --trace --data-dir \"$1\" 2>&1); b=$(\"$0\" --headless --seconds 3 --trace --data-dir \"$1\" 2>&1); echo \"$a\" | grep -q 'AB_COHORT_ASSIGNED class 0 \\[Cohort_Name :: Control\\]' && ! echo \"$b\" | grep -q AB_COHORT_ASSIGNED"
          $<TARGET_FILE:palomir> ${CMAKE_BINARY_DIR}/e2e-data/cohort-once)
set_tests_properties(e2e.CohortReportedOnFirstStartOnly PROPERTIES TIMEOUT 120)

# Start-up order on a first start, with the SDK's default cohort (none: "Control") and a forced one.
add_test(NAME e2e.StartUpRunsInOrderAndReportsControl
  COMMAND sh ${CMAKE_SOURCE_DIR}/tests/e2e/startup_order.sh $<TARGET_FILE:palomir> ${CMAKE_BINARY_DIR}/e2e-data/startup-control Control)
add_test(NAME e2e.ForcedCohortIsReportedOnFirstStart
  COMMAND sh ${CMAKE_SOURCE_DIR}/tests/e2e/startup_order.sh $<TARGET_FILE:palomir> ${CMAKE_BINARY_DIR}/e2e-data/startup-b B --cohort B)

# Every way a headless run ends (the limits, SIGINT, SIGTERM) pauses and saves before the exit.
foreach(mode seconds frames sigint sigterm)
  add_test(NAME e2e.RunEndedBy_${mode}_SavesFirst
    COMMAND sh ${CMAKE_SOURCE_DIR}/tests/e2e/run_end_saves.sh $<TARGET_FILE:palomir>
            ${CMAKE_SOURCE_DIR}/tests/e2e/one_level.input ${CMAKE_BINARY_DIR}/e2e-data/end-${mode} ${mode})
  set_tests_properties(e2e.RunEndedBy_${mode}_SavesFirst PROPERTIES TIMEOUT 120)
endforeach()
