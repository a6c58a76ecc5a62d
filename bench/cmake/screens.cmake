# bench_screens: the level HUD's whole frame at 540x960 under Xvfb with Mesa's software renderer,
# and the panels' layout pass.
find_program(XVFB_RUN_SCREENS xvfb-run)
if(XVFB_RUN_SCREENS)
  add_custom_target(bench_screens
    COMMAND ${CMAKE_COMMAND} -E env LIBGL_ALWAYS_SOFTWARE=1
      ${XVFB_RUN_SCREENS} -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:palomir_bench> "--benchmark_filter=HudFrame|LevelFrameWithoutHud|PanelLayout"
    DEPENDS palomir_bench USES_TERMINAL)
endif()
