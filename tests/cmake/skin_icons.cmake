# The product icons tool (tools/skin_icons): renders every skin to assets/sprites/store/icons/.
# Run it by hand after changing a skin or its parts (it needs a display):
#   xvfb-run -a build/<dir>/tests/skin_icons --registry settings/Skins/SkinDataHolder
add_executable(skin_icons ${CMAKE_SOURCE_DIR}/tools/skin_icons/SkinIcons.cpp)
target_include_directories(skin_icons PRIVATE ${CMAKE_SOURCE_DIR})
palomir_link_game(skin_icons)

# The rig generator (tools/riggen/riggen.py) wrote the committed rider meshes, clips, part
# templates, skin materials and textures: no hand edits, no stale file after the generator changed.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
add_test(NAME riggen.ContentMatchesTheGenerator
  COMMAND sh -c "rm -rf \"$2\" && mkdir -p \"$2/templates\" && cp \"$1/assets/templates/PlayerDefault.json\" \"$2/templates/\" && \"$0\" \"$1/tools/riggen/riggen.py\" \"$2\" --no-looks > \"$2.list\" && while read f; do [ \"$f\" = templates/PlayerDefault.json ] || cmp \"$2/$f\" \"$1/assets/$f\" || exit 1; done < \"$2.list\""
          ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/riggen-check)
