# A level a few seconds after launch in a window under Xvfb: the rider, its stick and the rails
# where the camera rig puts them, the track ahead and the sky (see the checker's header).
add_executable(check_rider_screenshot ${CMAKE_SOURCE_DIR}/tools/rider_screenshot/CheckRiderScreenshot.cpp)
target_include_directories(check_rider_screenshot PRIVATE ${CMAKE_SOURCE_DIR})
palomir_link_game(check_rider_screenshot)

add_test(NAME rider_screenshot
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/cmake/rider_screenshot.sh $<TARGET_FILE:palomir>
    $<TARGET_FILE:check_rider_screenshot> ${CMAKE_CURRENT_BINARY_DIR}/rider_screenshot.png)
set_tests_properties(rider_screenshot PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180 RESOURCE_LOCK xvfb
  ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;LIBGL_ALWAYS_SOFTWARE=1")
