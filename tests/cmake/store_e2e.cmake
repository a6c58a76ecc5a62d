# End-to-end run of the store across a restart: coins earned in a level and from the free-coins
# video, a rider skin bought by the random unlock and equipped by its reveal, and after a restart
# on the same data folder the coins, the equipped skin and the rider wearing it.
add_test(NAME e2e.StoreUnlockAndEquipSurviveARestart
  COMMAND sh ${CMAKE_SOURCE_DIR}/tests/e2e/store_flow.sh $<TARGET_FILE:palomir>
          ${CMAKE_SOURCE_DIR}/tests/e2e/store_flow.input ${CMAKE_BINARY_DIR}/e2e-data/store-flow)
set_tests_properties(e2e.StoreUnlockAndEquipSurviveARestart PROPERTIES TIMEOUT 180)
