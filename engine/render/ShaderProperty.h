// Shader property names turned into small integer ids once, so per-frame code sets and reads
// material values by id and never looks a name up. Ids are stable for the process.
#pragma once
#include <string>
#include <string_view>

namespace engine {

class ShaderProperty {
 public:
  // The id of a name, assigning the next free one on first use. Call at load time, not per frame.
  static int Id(std::string_view name);
  // The name of an id (empty for an unknown id); for messages.
  static std::string Name(int id);

  // The properties the game and the built-in shaders use; fixed ids, usable during static init.
  static constexpr int Color = 0;          // "_Color": main colour (rgba)
  static constexpr int EmissionColor = 1;  // "_EmissionColor": added light (rgb)
  static constexpr int HeightMin = 2;      // "_HeightMin": world height where the height gradient starts
  static constexpr int HeightMax = 3;      // "_HeightMax": world height where it ends
  static constexpr int Outline = 4;        // "_Outline": outline width (thousandths of a world unit)
  static constexpr int OutlineColor = 5;   // "_OutlineColor"
  static constexpr int BottomColor = 6;    // "_BottomColor": height gradient colour at _HeightMin
  static constexpr int TopColor = 7;       // "_TopColor": sky colour straight up
  static constexpr int HorizonColor = 8;   // "_HorizonColor": sky colour at the horizon
  static constexpr int GroundColor = 9;    // "_GroundColor": sky colour straight down
};

}  // namespace engine
