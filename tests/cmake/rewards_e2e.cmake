# End-to-end runs of the success screen's rewards: a level paid through the multiplier bar with the
# SDK stand-in's ads filling and failing, the bank checked in the save file by a second run.
foreach(mode fill fail)
  add_test(NAME e2e.RewardsBarWithAds_${mode}
    COMMAND sh ${CMAKE_SOURCE_DIR}/tests/e2e/rewards_flow.sh $<TARGET_FILE:palomir> ${CMAKE_SOURCE_DIR}/tests/e2e/levels
            ${CMAKE_BINARY_DIR}/e2e-data/rewards-${mode} ${mode})
  set_tests_properties(e2e.RewardsBarWithAds_${mode} PROPERTIES TIMEOUT 480)
endforeach()
