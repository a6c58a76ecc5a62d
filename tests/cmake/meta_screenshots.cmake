# The meta-game's screens in a window under Xvfb (Mesa's software GL) at 540 x 960: the daily
# login pop-up, the settings pop-up, the developer menu and the chest room.
add_test(NAME meta_screenshots
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/cmake/meta_screenshots.sh $<TARGET_FILE:palomir> ${CMAKE_CURRENT_BINARY_DIR}/meta-screenshots)
set_tests_properties(meta_screenshots PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 RESOURCE_LOCK xvfb
  ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;LIBGL_ALWAYS_SOFTWARE=1")
