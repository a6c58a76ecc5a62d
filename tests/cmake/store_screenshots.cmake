# The store screen and a level with a bought skin, rendered by the executable in a window under
# Xvfb (Mesa's software GL) at 540x960 and checked: tiles with icons, the podium showing the
# equipped skin, and the rider wearing it in the level.
add_executable(check_store_screenshot ${CMAKE_SOURCE_DIR}/tools/store_screenshot/CheckStoreScreenshot.cpp)
target_include_directories(check_store_screenshot PRIVATE ${CMAKE_SOURCE_DIR})
palomir_link_game(check_store_screenshot)

add_test(NAME store_screenshots
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/cmake/store_screenshots.sh $<TARGET_FILE:palomir>
    $<TARGET_FILE:check_store_screenshot> ${CMAKE_SOURCE_DIR}/tests/e2e/store_flow.input
    ${CMAKE_CURRENT_BINARY_DIR}/store-screenshots)
# 77: xvfb-run is not installed. Mesa and SDL keep driver allocations until exit, which the
# leak checker would report against us. One virtual display at a time.
set_tests_properties(store_screenshots PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 RESOURCE_LOCK xvfb
  ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;LIBGL_ALWAYS_SOFTWARE=1")
