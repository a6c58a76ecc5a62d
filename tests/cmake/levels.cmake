# The level generator (tools/levelgen): writes assets/scenes/Level_*.json from the descriptions in
# tools/levelgen/levels. Run it by hand after changing a description:
#   build/<dir>/tests/levelgen tools/levelgen/levels assets
add_executable(levelgen ${CMAKE_SOURCE_DIR}/tools/levelgen/LevelGen.cpp)
palomir_link_game(levelgen)
