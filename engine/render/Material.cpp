/*
 * Keeps a material's shader values by property id, seeded from the shader's defaults and
 * overridable per draw through a property block.
 */
#include "engine/render/Material.h"

#include "engine/render/ShaderProperty.h"

namespace engine {

// The shader is held by address and must outlive the material.
Material::Material(const Shader& shader, std::string name) : shader_(&shader), name_(std::move(name)) {
  for (const auto& [id, value] : shader.Defaults()) values_.SetVector(id, value);
}

Material::Material(const Material& other)
    : mainTexture(other.mainTexture),
      mainTextureScale(other.mainTextureScale),
      mainTextureOffset(other.mainTextureOffset),
      blend(other.blend),
      cull(other.cull),
      renderQueue(other.renderQueue),
      shader_(other.shader_),
      name_(other.name_ + " (Instance)"),
      values_(other.values_) {}

// Values already present survive the switch; defaults just fill gaps.
void Material::SetShader(const Shader& shader) {
  shader_ = &shader;
  for (const auto& [id, value] : shader.Defaults())
    if (!HasProperty(id)) values_.SetVector(id, value);
}

// The block wins for ids it has; others fall back to the material.
glm::vec4 Material::Effective(int id, const MaterialPropertyBlock* block) const {
  if (block && block->Has(id)) return block->GetVector(id);
  return GetVector(id);
}

glm::vec4 Material::Color() const { return GetVector(ShaderProperty::Color); }
void Material::SetColor(glm::vec4 value) { values_.SetColor(ShaderProperty::Color, value); }

}  // namespace engine
