// A shader with named property values and a main texture. Materials are shared: every renderer
// that points at one sees a change at once (the game tints shared scenery this way). A renderer
// that needs its own copy holds an instance (see MaterialSlot).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

enum class BlendMode { Opaque, Transparent, Additive };
enum class CullMode { Back, Off };

class Material {
 public:
  explicit Material(const Shader& shader, std::string name = {});
  // Copying makes an independent instance with the same values (named "<name> (Instance)").
  Material(const Material& other);
  Material& operator=(const Material&) = default;

  const std::string& Name() const { return name_; }
  const Shader& GetShader() const { return *shader_; }
  // Keeps the values of properties the new shader also has, adds its defaults for the rest.
  void SetShader(const Shader& shader);

  // Values by property id (ShaderProperty). Setting a property the shader does not read is kept
  // and harmless, as shaders ignore it.
  void SetColor(int id, glm::vec4 value) { values_.SetColor(id, value); }
  void SetFloat(int id, float value) { values_.SetFloat(id, value); }
  void SetVector(int id, glm::vec4 value) { values_.SetVector(id, value); }
  bool HasProperty(int id) const { return values_.Has(id); }
  glm::vec4 GetVector(int id) const { return values_.GetVector(id); }  // zero when absent
  glm::vec4 GetColor(int id) const { return GetVector(id); }
  float GetFloat(int id) const { return GetVector(id).x; }
  // The value a draw uses: the block's when it holds the property, else the material's.
  glm::vec4 Effective(int id, const MaterialPropertyBlock* block) const;

  // The main colour ("_Color").
  glm::vec4 Color() const;
  void SetColor(glm::vec4 value);

  // Main texture with its scale and offset: uv' = uv * scale + offset.
  std::shared_ptr<const Texture> mainTexture;
  glm::vec2 mainTextureScale{1.0f};
  glm::vec2 mainTextureOffset{0.0f};

  BlendMode blend = BlendMode::Opaque;
  CullMode cull = CullMode::Back;
  // Draw order inside a pass; lower first. Transparent draws are also sorted far to near.
  int renderQueue = 2000;

  // Every property value the material holds.
  const MaterialPropertyBlock& Values() const { return values_; }

 private:
  const Shader* shader_;
  std::string name_;
  MaterialPropertyBlock values_;
};

}  // namespace engine
