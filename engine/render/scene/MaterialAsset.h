// A material as content: assets/materials/<Name>.json names a built-in shader and the values that
// differ from its defaults. Read through AssetRef<MaterialAsset>, so every renderer that names
// one file shares one Material (a change to it shows on all of them, as shared materials do).
//
//   { "shader": "Palomir/Lit", "color": [1, 0.5, 0.1, 1],
//     "properties": [{"name": "_EmissionColor", "value": [0.2, 0.2, 0.2, 1]}],
//     "texture": "sprites/stripes", "textureScale": [4, 1], "blend": "Transparent" }
#pragma once
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/reflect/FieldCodecs.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiAssets.h"

namespace engine {

inline std::span<const EnumName<BlendMode>> EnumNames(BlendMode) {
  static const EnumName<BlendMode> names[] = {
      {BlendMode::Opaque, "Opaque"}, {BlendMode::Transparent, "Transparent"}, {BlendMode::Additive, "Additive"}};
  return names;
}
inline std::span<const EnumName<CullMode>> EnumNames(CullMode) {
  static const EnumName<CullMode> names[] = {{CullMode::Back, "Back"}, {CullMode::Off, "Off"}};
  return names;
}

// A built-in shader named in a file ("Palomir/Lit"); an unknown name is a load error.
struct ShaderName {
  const Shader* shader = &Shader::Get(ShaderKind::Lit);
};
template <>
struct FieldCodec<ShaderName> {
  static void Read(const Json& v, ShaderName& out, LoadContext& ctx);
};

// A shader property named in a file ("_Color"), turned into its id when the file is read.
struct ShaderPropertyName {
  int id = -1;
};
template <>
struct FieldCodec<ShaderPropertyName> {
  static void Read(const Json& v, ShaderPropertyName& out, LoadContext& ctx);
};

class MaterialAsset {
 public:
  struct Property {
    ShaderPropertyName name;
    glm::vec4 value{0.0f};
    template <class F>
    static void Describe(F& f) {
      f.Field("name", &Property::name);
      f.Field("value", &Property::value);
    }
  };

  ShaderName shader;
  std::optional<glm::vec4> color;  // "_Color"; the shader's default when absent
  std::vector<Property> properties;
  Sprite texture;  // "sprites/<name>" (assets/sprites/<name>.png); none when null
  glm::vec2 textureScale{1.0f};
  glm::vec2 textureOffset{0.0f};
  BlendMode blend = BlendMode::Opaque;
  CullMode cull = CullMode::Back;
  int renderQueue = 2000;

  template <class F>
  static void Describe(F& f) {
    f.Field("shader", &MaterialAsset::shader);
    f.Field("color", &MaterialAsset::color);
    f.Field("properties", &MaterialAsset::properties);
    f.Field("texture", &MaterialAsset::texture);
    f.Field("textureScale", &MaterialAsset::textureScale);
    f.Field("textureOffset", &MaterialAsset::textureOffset);
    f.Field("blend", &MaterialAsset::blend);
    f.Field("cull", &MaterialAsset::cull);
    f.Field("renderQueue", &MaterialAsset::renderQueue);
  }

  // The one material made from this file (built on first call), shared by whoever asks.
  const std::shared_ptr<Material>& Shared();

 private:
  std::shared_ptr<Material> material_;
};

}  // namespace engine
