# bench_scene: the demo scene's whole frame at 540x960 under Xvfb with Mesa's software renderer.
# The executable's presentation, built in (the app library would link the game a second time).
target_sources(palomir_bench PRIVATE ${CMAKE_SOURCE_DIR}/app/Presentation.cpp ${CMAKE_SOURCE_DIR}/app/AdCard.cpp)
find_program(XVFB_RUN_SCENE xvfb-run)
if(XVFB_RUN_SCENE)
  add_custom_target(bench_scene
    COMMAND ${CMAKE_COMMAND} -E env LIBGL_ALWAYS_SOFTWARE=1
      ${XVFB_RUN_SCENE} -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:palomir_bench> --benchmark_filter=DemoSceneFrame
    DEPENDS palomir_bench USES_TERMINAL)
endif()
