# The HUD's cards and flip counter and the three rewarded-video pop-ups rendered by the executable
# in a window under Xvfb (Mesa's software GL) at 540x960, each checked for its size and main colours.
add_test(NAME popups_screenshots
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/cmake/popups_screenshots.sh $<TARGET_FILE:palomir>
    ${CMAKE_CURRENT_SOURCE_DIR}/e2e/levels ${CMAKE_CURRENT_BINARY_DIR}/popups-screenshots)
# 77: xvfb-run is not installed. Mesa and SDL keep driver allocations until exit, which the
# leak checker would report against us. One virtual display at a time.
set_tests_properties(popups_screenshots PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 RESOURCE_LOCK xvfb
  ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;LIBGL_ALWAYS_SOFTWARE=1")
