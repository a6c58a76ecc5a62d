# The start-up screens and the level HUD rendered by the executable in a window under Xvfb
# (Mesa's software GL) at 540x960, each screenshot checked against its panel template.
add_executable(check_screens_screenshot ${CMAKE_SOURCE_DIR}/tools/screens/CheckScreensScreenshot.cpp)
target_include_directories(check_screens_screenshot PRIVATE ${CMAKE_SOURCE_DIR})
palomir_link_game(check_screens_screenshot)

add_test(NAME screens_screenshots
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/cmake/screens_screenshots.sh $<TARGET_FILE:palomir>
    $<TARGET_FILE:check_screens_screenshot> ${CMAKE_CURRENT_BINARY_DIR}/screens-screenshots)
# 77: xvfb-run is not installed. Mesa and SDL keep driver allocations until exit, which the
# leak checker would report against us. One virtual display at a time.
set_tests_properties(screens_screenshots PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240 RESOURCE_LOCK xvfb
  ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;LIBGL_ALWAYS_SOFTWARE=1")
