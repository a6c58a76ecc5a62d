#include "engine/render/Material.h"

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/ShaderProperty.h"

namespace engine {

Material::Material(const Shader& shader, std::string name) : shader_(&shader), name_(std::move(name)) {
  for (const auto& [id, value] : shader.Defaults()) values_.push_back({id, value});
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

void Material::SetShader(const Shader& shader) {
  shader_ = &shader;
  for (const auto& [id, value] : shader.Defaults())
    if (!HasProperty(id)) values_.push_back({id, value});
}

void Material::Set(int id, glm::vec4 value) {
  for (Value& v : values_)
    if (v.id == id) {
      v.value = value;
      return;
    }
  values_.push_back({id, value});
}

bool Material::HasProperty(int id) const {
  for (const Value& v : values_)
    if (v.id == id) return true;
  return false;
}

glm::vec4 Material::GetVector(int id) const {
  for (const Value& v : values_)
    if (v.id == id) return v.value;
  return glm::vec4(0.0f);
}

glm::vec4 Material::Effective(int id, const MaterialPropertyBlock* block) const {
  if (block && block->Has(id)) return block->GetVector(id);
  return GetVector(id);
}

glm::vec4 Material::Color() const { return GetVector(ShaderProperty::Color); }
void Material::SetColor(glm::vec4 value) { Set(ShaderProperty::Color, value); }

}  // namespace engine
