# The meta-game end to end: the daily login pop-up claimed over set dates, and the chest room
# opened by keys collected over levels, its rewards saved even when the run is killed in it.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME e2e.DailyLoginPopUpClaimsOverSetDates
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/e2e/daily_claims.py $<TARGET_FILE:palomir>
          ${CMAKE_BINARY_DIR}/e2e-data/daily-claims)
add_test(NAME e2e.KeysOverLevelsOpenTheChestRoomAndItsRewardsAreSaved
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/e2e/chest_room.py $<TARGET_FILE:palomir>
          ${CMAKE_SOURCE_DIR}/tests/e2e/levels ${CMAKE_BINARY_DIR}/e2e-data/chest-room)
set_tests_properties(e2e.DailyLoginPopUpClaimsOverSetDates e2e.KeysOverLevelsOpenTheChestRoomAndItsRewardsAreSaved PROPERTIES TIMEOUT 300)
