/*
 * Keeps a symmetric 32-by-32 collision table as one 32-bit row per layer, beside the layer names.
 * A pair is written into both rows, so a lookup from either side agrees.
 */
#include "engine/physics/LayerMatrix.h"

#include <stdexcept>

namespace engine::physics {

LayerMatrix::LayerMatrix() { rows_.fill(0xFFFFFFFFu); }

void LayerMatrix::Check(int layer) {
  if (layer < 0 || layer >= kLayerCount)
    throw std::out_of_range("physics layer " + std::to_string(layer) + " is outside 0..31");
}

void LayerMatrix::SetName(int layer, std::string name) {
  Check(layer);
  names_[layer] = std::move(name);
}

const std::string& LayerMatrix::Name(int layer) const {
  Check(layer);
  return names_[layer];
}

int LayerMatrix::IndexOf(std::string_view name) const {
  // Layers without a name hold empty strings, so an empty query would otherwise match the first of
  // them.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (names_[i] == name) return i;
  return -1;
}

uint32_t LayerMatrix::MaskOf(std::string_view name) const {
  const int index = IndexOf(name);
  return index < 0 ? 0u : 1u << index;
}

void LayerMatrix::SetCollides(int a, int b, bool collides) {
  Check(a);
  Check(b);
  if (collides) {
    rows_[a] |= 1u << b;
    rows_[b] |= 1u << a;
  } else {
    rows_[a] &= ~(1u << b);
    rows_[b] &= ~(1u << a);
  }
}

}  // namespace engine::physics
