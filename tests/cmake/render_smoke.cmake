# The render demo and its screenshot check, run under Xvfb with Mesa's software GL.
set(RENDER_DEMO_DIR ${CMAKE_SOURCE_DIR}/tools/render_demo)
add_executable(render_demo ${RENDER_DEMO_DIR}/RenderDemoMain.cpp)
target_link_libraries(render_demo PRIVATE engine)
add_executable(check_screenshot ${RENDER_DEMO_DIR}/CheckScreenshot.cpp)
target_link_libraries(check_screenshot PRIVATE engine)

add_test(NAME render_smoke
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/cmake/render_smoke.sh $<TARGET_FILE:render_demo>
    $<TARGET_FILE:check_screenshot> ${CMAKE_CURRENT_BINARY_DIR}/render_smoke.png)
# 77: xvfb-run is not installed. Mesa and SDL keep driver allocations until exit, which the
# leak checker would report against us.
set_tests_properties(render_smoke PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120
  ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;LIBGL_ALWAYS_SOFTWARE=1")

add_test(NAME render_demo_headless COMMAND render_demo --headless --frames 30)
add_test(NAME render_demo_bad_window COMMAND render_demo --window 0x960)
set_tests_properties(render_demo_bad_window PROPERTIES WILL_FAIL TRUE)

# Without any display the demo (like the app) names the problem and exits with 2.
add_test(NAME render_demo_no_display COMMAND render_demo --frames 1)
set_tests_properties(render_demo_no_display PROPERTIES
  ENVIRONMENT "DISPLAY=;WAYLAND_DISPLAY=;ASAN_OPTIONS=detect_leaks=0"
  PASS_REGULAR_EXPRESSION "no display found")

# What the GL back end draws agrees with the CPU side (blocks, fog, culling, tiling, blending, fill).
add_executable(render_gl_checks ${RENDER_DEMO_DIR}/GlChecks.cpp)
target_link_libraries(render_gl_checks PRIVATE engine)
add_test(NAME render_gl_checks COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/cmake/xvfb_run.sh $<TARGET_FILE:render_gl_checks>)
set_tests_properties(render_gl_checks PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120
  ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;LIBGL_ALWAYS_SOFTWARE=1")
