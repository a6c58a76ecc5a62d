/*
 * Ties a renderer to the live set, its starting material and the mesh filter beside it.
 */
#include "engine/render/scene/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/scene/LiveSet.h"
#include "engine/render/scene/MeshFilter.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshRenderer, "engine.render.MeshRenderer");

MeshRenderer::~MeshRenderer() { LiveSet<MeshRenderer>::Remove(live_); }

void MeshRenderer::OnCreated() {
  // A shared material set by code before creation wins over the file's.
  if (material && !slot_.Shared()) slot_.SetShared(material->Shared());
}

void MeshRenderer::OnEnabled() { LiveSet<MeshRenderer>::Add(this, live_); }

MeshFilter* MeshRenderer::Filter() const { return GetGameObject().GetComponent<MeshFilter>(); }

void MeshRenderer::OnDisabled() {
  LiveSet<MeshRenderer>::Remove(live_);
  // Cleared here so that a disabled renderer does not keep the last frame's answer.
  visible_ = false;
}

void MeshRenderer::SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }

}  // namespace engine
