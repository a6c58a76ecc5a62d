# The demo scene rendered by the executable in a window under Xvfb (Mesa's software GL), its
# screenshot checked against the scene: size, sky, title text, bar fill.
add_executable(check_demo_screenshot ${CMAKE_SOURCE_DIR}/tools/scene_demo/CheckDemoScreenshot.cpp)
palomir_link_game(check_demo_screenshot)

add_test(NAME demo_screenshot
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/cmake/demo_screenshot.sh $<TARGET_FILE:palomir>
    $<TARGET_FILE:check_demo_screenshot> ${CMAKE_CURRENT_BINARY_DIR}/demo_screenshot.png)
# 77: xvfb-run is not installed. Mesa and SDL keep driver allocations until exit, which the
# leak checker would report against us.
# One virtual display at a time: parallel "xvfb-run -a" can pick the same display number.
set_tests_properties(demo_screenshot PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120 RESOURCE_LOCK xvfb
  ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;LIBGL_ALWAYS_SOFTWARE=1")

# The same scene headless: the null renderer runs it, and the screenshot is the camera's clear.
add_test(NAME demo_headless
  COMMAND $<TARGET_FILE:palomir> --headless --scene Demo --frames 30 --data-dir ${CMAKE_CURRENT_BINARY_DIR}/demo-headless-data)

add_test(NAME e2e.UnknownSceneExitsOneNamingIt
  COMMAND sh -c "out=$(\"$0\" --headless --frames 1 --scene NoSuchScene --data-dir \"$1\" 2>&1); rc=$?; echo \"$out\"; [ $rc -eq 1 ] && echo \"$out\" | grep -q 'NoSuchScene'"
          $<TARGET_FILE:palomir> ${CMAKE_CURRENT_BINARY_DIR}/demo-unknown-data)

# Closing the window pauses the game, which saves, then it quits.
add_test(NAME window_close_pauses_then_quits
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/cmake/window_close.sh $<TARGET_FILE:palomir>
    ${CMAKE_CURRENT_BINARY_DIR}/window-close-data)
set_tests_properties(window_close_pauses_then_quits PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60 RESOURCE_LOCK xvfb
  ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;LIBGL_ALWAYS_SOFTWARE=1")
