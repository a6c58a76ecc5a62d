# The level result screens in a window under Xvfb (Mesa's software GL) at 540 x 960, reached by
# playing (a tap launches the rider, which rides the first level to a zone; a finger held from the
# launch in the second level dives it off its rails), each screenshot checked against
# its template by check_screens_screenshot (screens_screenshots.cmake).
foreach(shot
    "success|4.0 tap 270 600|--level 0|840|LevelSuccessPanel"
    "failure|4.0 down 270 600|--level 1|540|LevelFailurePanel")
  string(REPLACE "|" ";" parts "${shot}")
  list(POP_FRONT parts name input options frames template)
  add_test(NAME result_screenshot_${name}
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/cmake/result_screenshot.sh $<TARGET_FILE:palomir>
      $<TARGET_FILE:check_screens_screenshot> ${CMAKE_CURRENT_BINARY_DIR}/result_${name}.png "${input}" "${options}" ${frames} ${template})
  set_tests_properties(result_screenshot_${name} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120 RESOURCE_LOCK xvfb
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;LIBGL_ALWAYS_SOFTWARE=1")
endforeach()
