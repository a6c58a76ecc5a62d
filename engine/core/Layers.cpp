/*
 * Keeps one process-wide table of layer names, indexed by layer number and filled with defaults on
 * first use, which lookups scan from index 0, so the lowest index wins when two layers share a
 * name.
 */
#include "engine/core/Layers.h"

#include "engine/core/Loop.h"

namespace engine {
namespace {
std::array<std::string, Layers::kCount> DefaultNames() {
  std::array<std::string, Layers::kCount> names{};
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  return names;
}
std::array<std::string, Layers::kCount>& Names() {
  static std::array<std::string, Layers::kCount> names = DefaultNames();
  return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so without this test an empty name would match index 3 of
  // the defaults.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i) {
    if (Names()[static_cast<size_t>(i)] == name) return i;
  }
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  static const std::string empty;
  if (layer < 0 || layer >= kCount) return empty;
  return Names()[static_cast<size_t>(layer)];
}

void Layers::SetName(int layer, std::string name) {
  if (layer < 0 || layer >= kCount) return;
  Names()[static_cast<size_t>(layer)] = std::move(name);
}

void Layers::Reset() { Names() = DefaultNames(); }

}  // namespace engine
