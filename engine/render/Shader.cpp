/*
 * Holds the fixed table of built-in shaders and looks them up by name or kind. Each entry pairs a
 * kind and a name with a list of default property values. Lookups hand out pointers and references
 * into one static array, so they stay valid until the process ends and can be compared by address.
 */
#include "engine/render/Shader.h"

#include <array>

#include "engine/render/ShaderProperty.h"

namespace engine {

namespace {
using P = ShaderProperty;
const glm::vec4 kWhite(1.0f), kBlack(0.0f, 0.0f, 0.0f, 1.0f);

// A Shader stores only a span over its defaults, so these arrays need static storage.
const Shader::Default kLit[] = {{P::Color, kWhite}, {P::EmissionColor, kBlack}};
const Shader::Default kUnlit[] = {{P::Color, kWhite}};
const Shader::Default kHeight[] = {{P::Color, kWhite},
                                   {P::EmissionColor, kBlack},
                                   {P::BottomColor, glm::vec4(0.35f, 0.35f, 0.45f, 1.0f)},
                                   {P::HeightMin, glm::vec4(0.0f)},
                                   {P::HeightMax, glm::vec4(1.0f)}};
// A width of 0 means no outline until a material sets one.
const Shader::Default kOutline[] = {
    {P::Color, kWhite}, {P::EmissionColor, kBlack}, {P::Outline, glm::vec4(0.0f)}, {P::OutlineColor, kBlack}};
const Shader::Default kSky[] = {{P::TopColor, glm::vec4(0.12f, 0.45f, 0.95f, 1.0f)},
                                {P::HorizonColor, glm::vec4(0.75f, 0.9f, 1.0f, 1.0f)},
                                {P::GroundColor, glm::vec4(0.35f, 0.4f, 0.5f, 1.0f)}};
const Shader::Default kParticle[] = {{P::Color, kWhite}};

const std::array<Shader, 6>& All() {
  static const std::array<Shader, 6> shaders = {
      Shader(ShaderKind::Lit, "Palomir/Lit", kLit),
      Shader(ShaderKind::Unlit, "Palomir/Unlit", kUnlit),
      Shader(ShaderKind::HeightGradient, "Palomir/HeightGradient", kHeight),
      Shader(ShaderKind::LitOutline, "Palomir/LitOutline", kOutline),
      Shader(ShaderKind::Sky, "Palomir/Sky", kSky),
      Shader(ShaderKind::Particle, "Palomir/Particle", kParticle),
  };
  return shaders;
}
}  // namespace

// Exact, case-sensitive match over the six entries.
const Shader* Shader::Find(std::string_view name) {
  for (const Shader& s : All())
    if (s.Name() == name) return &s;
  return nullptr;
}

const Shader& Shader::Get(ShaderKind kind) {
  for (const Shader& s : All())
    if (s.Kind() == kind) return s;
  // A kind without an entry falls back to Lit, as a reference cannot be null.
  return All()[0];
}

}  // namespace engine
