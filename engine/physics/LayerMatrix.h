// The 32 named layers and which pairs of them collide. Filled from settings at start-up; the
// names are resolved to numbers once, masks are bit masks (1 << layer).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::physics {

class LayerMatrix {
 public:
  static constexpr int kLayerCount = 32;

  LayerMatrix();  // no names, every pair collides

  // Throws std::out_of_range for a layer outside 0..31.
  void SetName(int layer, std::string name);
  const std::string& Name(int layer) const;
  // The layer with that name, or -1.
  int IndexOf(std::string_view name) const;
  // 1 << IndexOf(name), or 0 for an unknown name.
  uint32_t MaskOf(std::string_view name) const;

  void SetCollides(int a, int b, bool collides);  // symmetric
  bool Collides(int a, int b) const { return (rows_[a & 31] >> (b & 31)) & 1u; }
  uint32_t CollisionMask(int layer) const { return rows_[layer & 31]; }

 private:
  static void Check(int layer);
  std::array<std::string, kLayerCount> names_;
  std::array<uint32_t, kLayerCount> rows_;
};

}  // namespace engine::physics
