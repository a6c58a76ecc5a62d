// The 32 named layers. Index 0 is "Default"; the game's names come from its physics settings.
// Masks are bit masks (1 << layer) everywhere.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Layers {
 public:
  static constexpr int kCount = 32;
  // -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  static const std::string& LayerToName(int layer);
  static void SetName(int layer, std::string name);
  static uint32_t Mask(int layer) { return layer >= 0 && layer < kCount ? (1u << layer) : 0u; }
  static void Reset();
};

}  // namespace engine
