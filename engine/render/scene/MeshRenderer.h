// Draws its object's MeshFilter mesh with a material: the shared one (from a material file or
// set by code; a change to it shows on every renderer that shares it), or this renderer's own
// instance once GetMaterial() is asked for, plus an optional property block of per-renderer
// overrides ("_Color", "_EmissionColor", ...). The scene renderer draws every live one.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MaterialSlot.h"
#include "engine/render/scene/MaterialAsset.h"

namespace engine {

class MeshFilter;

class MeshRenderer : public Component {
 public:
  AssetRef<MaterialAsset> material;  // "materials/Rail"; read into the shared material on creation

  template <class F>
  static void Describe(F& f) {
    f.Field("material", &MeshRenderer::material);
  }

  ~MeshRenderer() override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

  // The shared material (null draws nothing). Setting one drops this renderer's instance.
  const std::shared_ptr<Material>& SharedMaterial() const { return slot_.Shared(); }
  void SetSharedMaterial(std::shared_ptr<Material> shared) { slot_.SetShared(std::move(shared)); }
  // This renderer's own copy of the shared material, made on first call (null without one).
  Material* GetMaterial() { return slot_.Instance(); }
  // What it draws with: the instance when there is one, else the shared material.
  const Material* CurrentMaterial() const { return slot_.Current(); }

  // Copies the block's values into this renderer (later changes to `block` do not reach it);
  // an empty block removes the overrides.
  void SetPropertyBlock(const MaterialPropertyBlock& block);
  // Copies this renderer's overrides into out (empty when it has none).
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
  bool HasPropertyBlock() const { return !block_.IsEmpty(); }
  const MaterialPropertyBlock* PropertyBlock() const { return block_.IsEmpty() ? nullptr : &block_; }

  // Whether the last rendered frame's camera could see it (false until it has been drawn once,
  // and while disabled). Set by the scene renderer after each frame.
  bool IsVisible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }

  // The mesh filter on the same object (null without one); looked up on each call, so a filter
  // added or destroyed later is seen.
  MeshFilter* Filter() const;

 private:
  MaterialSlot slot_;
  MaterialPropertyBlock block_;
  bool visible_ = false;
  int32_t live_ = -1;
};

}  // namespace engine
