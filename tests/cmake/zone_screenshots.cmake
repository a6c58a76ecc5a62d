# One level of each zone, Level 2 in fever mode and a bonus level, screenshot in a window under
# Xvfb; each picture's sky or fog colour is checked against its environment settings.
add_test(NAME zone_screenshots
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/e2e/zone_screenshots.py $<TARGET_FILE:palomir>
          ${CMAKE_SOURCE_DIR}/assets ${CMAKE_CURRENT_BINARY_DIR}/zone_screenshots)
set_tests_properties(zone_screenshots PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600 RESOURCE_LOCK xvfb
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
