# The persistence benchmark builds its store with the same scenario code the interop tests use.
target_sources(palomir_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/framework/Data/StoreScenarios.cpp)
target_include_directories(palomir_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
