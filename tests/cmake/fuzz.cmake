# libFuzzer target for the save-file reader, built with clang++ apart from the main (GCC) build
# and run briefly as a test. Skipped when clang++ is not installed.
find_program(PALOMIR_CLANGXX NAMES clang++ clang++-14 clang++-15 clang++-16)
if(PALOMIR_CLANGXX)
  set(fuzz_exe ${CMAKE_CURRENT_BINARY_DIR}/fuzz/store_reader_fuzz)
  set(fuzz_sources
    ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/StoreReaderFuzz.cpp
    ${CMAKE_SOURCE_DIR}/src/framework/Data/Nrbf/NrbfReader.cpp
    ${CMAKE_SOURCE_DIR}/src/framework/Data/Nrbf/NrbfTypeNames.cpp
    ${CMAKE_SOURCE_DIR}/src/framework/Data/Nrbf/StoreReader.cpp
    ${CMAKE_SOURCE_DIR}/src/framework/Data/Nrbf/StoreWriter.cpp
    ${CMAKE_SOURCE_DIR}/src/framework/Data/PersistenceEntries.cpp
    ${CMAKE_SOURCE_DIR}/src/framework/Data/PersistenceValue.cpp
    ${CMAKE_SOURCE_DIR}/engine/platform/MessageText.cpp)
  file(GLOB fuzz_headers ${CMAKE_SOURCE_DIR}/src/framework/Data/*.h ${CMAKE_SOURCE_DIR}/src/framework/Data/*/*.h
       ${CMAKE_SOURCE_DIR}/engine/platform/MessageText.h)
  add_custom_command(
    OUTPUT ${fuzz_exe}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/fuzz/corpus
    COMMAND ${PALOMIR_CLANGXX} -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
            -I${CMAKE_SOURCE_DIR}/src -I${CMAKE_SOURCE_DIR} ${fuzz_sources} -o ${fuzz_exe}
    DEPENDS ${fuzz_sources} ${fuzz_headers}
    COMMENT "Building the save-file reader fuzzer with clang++")
  add_custom_target(store_reader_fuzz ALL DEPENDS ${fuzz_exe})
  # New inputs go to the build tree's corpus; the committed seeds are only read.
  add_test(NAME StoreReaderFuzz
    COMMAND ${fuzz_exe} -max_total_time=20 -runs=2000000 -malloc_limit_mb=128 -rss_limit_mb=1024 -timeout=10
            ${CMAKE_CURRENT_BINARY_DIR}/fuzz/corpus ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus)
  set_tests_properties(StoreReaderFuzz PROPERTIES TIMEOUT 120)
endif()
