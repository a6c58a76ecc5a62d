# The debug-only logger checked in a build that defines NDEBUG, whatever the build type.
add_executable(palomir_release_logging_tests
  ${CMAKE_SOURCE_DIR}/tests/framework/LoggersTest.cpp
  ${CMAKE_SOURCE_DIR}/src/framework/Utility/Debug/DebugWrapper.cpp
  ${CMAKE_SOURCE_DIR}/src/framework/Utility/Debug/VtLogger.cpp)
target_compile_definitions(palomir_release_logging_tests PRIVATE NDEBUG)
target_include_directories(palomir_release_logging_tests PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(palomir_release_logging_tests PRIVATE engine GTest::gtest_main)
add_test(NAME ReleaseLogging COMMAND palomir_release_logging_tests)
