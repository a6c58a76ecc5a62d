// Layer-mask helpers of the framework: LayerMaskPack holds one flag per physics layer and turns
// them into a bit mask (bit i for layer i).
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace vantry::Commons::Utility::LayerMask {

class LayerMaskUtils {
 public:
  virtual ~LayerMaskUtils() = 0;

  class LayerMaskPack {
   public:
    // Sets the flag of the layer the engine names layerName. A name that names no layer is
    // logged as a warning and changes nothing.
    void SetLayerMask(std::string_view layerName, bool value);
    // Sets the flag of a layer by number (0..31); other numbers are ignored.
    void SetLayer(int layer, bool value);
    void Invert();
    // Bit i set for each true flag i (flag 31 is the sign bit).
    int32_t Value() const;

   private:
    std::array<bool, 32> layerInteraction{};
  };
};

}  // namespace vantry::Commons::Utility::LayerMask
