# The daily login counted across headless starts on set dates, each continuing from the save file.
add_test(NAME e2e.DailyLoginCountsCalendarDaysAcrossStarts
  COMMAND sh ${CMAKE_SOURCE_DIR}/tests/e2e/daily_login.sh $<TARGET_FILE:palomir> ${CMAKE_BINARY_DIR}/e2e-data/daily-login)
set_tests_properties(e2e.DailyLoginCountsCalendarDaysAcrossStarts PROPERTIES TIMEOUT 120)
