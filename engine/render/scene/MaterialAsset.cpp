/*
 * Resolves shader and property names while a material file is read, then builds the Material from
 * the parsed fields when it is first asked for.
 */
#include "engine/render/scene/MaterialAsset.h"

#include "engine/render/ShaderProperty.h"

namespace engine {

void FieldCodec<ShaderName>::Read(const Json& v, ShaderName& out, LoadContext& ctx) {
  std::string name;
  FieldCodec<std::string>::Read(v, name, ctx);
  const Shader* shader = Shader::Find(name);
  if (shader == nullptr) ctx.Fail("unknown shader \"" + name + "\"");
  out.shader = shader;
}

void FieldCodec<ShaderPropertyName>::Read(const Json& v, ShaderPropertyName& out, LoadContext& ctx) {
  std::string name;
  FieldCodec<std::string>::Read(v, name, ctx);
  if (name.empty()) ctx.Fail("expected a shader property name such as \"_Color\"");
  out.id = ShaderProperty::Id(name);
}

const std::shared_ptr<Material>& MaterialAsset::Shared() {
  // Once built, the same material is returned, so later edits to the asset's fields do not reach
  // it; change the material itself.
  if (material_) return material_;
  material_ = std::make_shared<Material>(*shader.shader);
  if (color) material_->SetColor(*color);
  // Properties are applied after color, in file order, through the ids resolved at read time.
  for (const Property& p : properties) material_->SetVector(p.name.id, p.value);
  material_->mainTexture = texture.texture;
  material_->mainTextureScale = textureScale;
  material_->mainTextureOffset = textureOffset;
  material_->blend = blend;
  material_->cull = cull;
  material_->renderQueue = renderQueue;
  return material_;
}

}  // namespace engine
