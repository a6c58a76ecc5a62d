// The built-in shaders, found by name when content is loaded. A shader here is a description
// (which program a back end runs and which properties it reads with their defaults); each back
// end owns the compiled form.
#pragma once
#include <span>
#include <string_view>
#include <utility>

#include <glm/glm.hpp>

namespace engine {

enum class ShaderKind {
  Lit,             // "Palomir/Lit": _Color x texture, directional + ambient light, _EmissionColor, fog
  Unlit,           // "Palomir/Unlit": _Color x texture, fog
  HeightGradient,  // "Palomir/HeightGradient": lit, colour from _BottomColor at _HeightMin to _Color at _HeightMax
  LitOutline,      // "Palomir/LitOutline": lit, plus an outline of width _Outline in _OutlineColor
  Sky,             // "Palomir/Sky": gradient sky, _GroundColor / _HorizonColor / _TopColor
  Particle,        // "Palomir/Particle": unlit, vertex colour x _Color x texture, blended
};

class Shader {
 public:
  // Property id and default value (colours and floats alike are stored as four floats).
  using Default = std::pair<int, glm::vec4>;

  // The shader with this name, or nullptr when there is none (the caller reports the bad name).
  static const Shader* Find(std::string_view name);
  static const Shader& Get(ShaderKind kind);

  std::string_view Name() const { return name_; }
  ShaderKind Kind() const { return kind_; }
  // The properties this shader reads, with the values a new material starts with.
  std::span<const Default> Defaults() const { return defaults_; }

  Shader(ShaderKind kind, std::string_view name, std::span<const Default> defaults)
      : kind_(kind), name_(name), defaults_(defaults) {}

 private:
  ShaderKind kind_;
  std::string_view name_;
  std::span<const Default> defaults_;
};

}  // namespace engine
