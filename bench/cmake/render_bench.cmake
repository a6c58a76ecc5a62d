# bench_render: the demo's frame time under Xvfb with Mesa's software renderer.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  add_custom_target(bench_render
    COMMAND ${CMAKE_COMMAND} -E env LIBGL_ALWAYS_SOFTWARE=1
      ${XVFB_RUN} -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:palomir_bench> --benchmark_filter=DemoFrame
    DEPENDS palomir_bench USES_TERMINAL)
endif()
