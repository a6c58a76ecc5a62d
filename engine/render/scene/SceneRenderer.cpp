/*
 * Builds one draw list per frame from the live components, has a back end render it, then feeds
 * the visibility results back to the mesh renderers. Fill, Render and UpdateVisibility must run in
 * that order, because Fill records which renderer made each mesh entry and UpdateVisibility reads
 * the back end's answers by the same index. The shared State holds the pose source, overlays, list
 * and that record between the calls. Poses that differ from an object's transform are turned into
 * correction matrices, which Fill applies to the camera, meshes and texts.
 */
#include "engine/render/scene/SceneRenderer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/scene/CameraComponent.h"
#include "engine/render/scene/DirectionalLightComponent.h"
#include "engine/render/scene/LiveSet.h"
#include "engine/render/scene/MeshFilter.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/ParticleSystemComponent.h"
#include "engine/render/scene/RenderSettings.h"
#include "engine/render/scene/SkinnedMeshRenderer.h"
#include "engine/render/scene/WorldText.h"

namespace engine {
namespace {

struct OverlayEntry {
  int order;
  int token;
  SceneRenderer::Overlay draw;
};

// A pose as a correction: drawn world = correction * transform's world, for the object and
// everything below it.
struct Correction {
  const GameObject* object;
  glm::mat4 matrix;
};

// Everything the static methods share. The poses, corrections and drawn vectors are cleared and
// refilled each frame, which keeps their capacity.
struct State {
  SceneRenderer::PoseSource poseSource;
  std::vector<SceneRenderer::Pose> poses;
  std::vector<Correction> corrections;
  std::vector<OverlayEntry> overlays;
  int nextToken = 1;
  DrawList list;
  std::vector<MeshRenderer*> drawn;  // parallel to list.Meshes(); null for a skinned mesh
  bool skinMeshes = true;            // false under a back end that draws no pixels
};

// Constructed on the first call, so code that runs during static initialisation can use it
// whatever the order of the source files.
State& S() {
  static State s;
  return s;
}

// The variable exists only so that its initialiser runs at start-up and adds Reset to the engine
// reset.
[[maybe_unused]] const bool registered = [] {
  AddEngineReset([] { SceneRenderer::Reset(); });
  return true;
}();

// Rotates first, then translates. Scale is left out, so a correction made from two of these is
// rigid and the object's own scale stays in its world matrix.
glm::mat4 PoseMatrix(glm::vec3 position, glm::quat rotation) {
  return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
}

// The correction of the nearest interpolated object at or above this one, or null.
const glm::mat4* CorrectionFor(const GameObject& object) {
  const auto& corrections = S().corrections;
  if (corrections.empty()) return nullptr;
  for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
    for (const Correction& c : corrections)
      if (c.object == o) return &c.matrix;
  }
  return nullptr;
}

void GatherCorrections(float interpolation) {
  State& s = S();
  s.poses.clear();
  s.corrections.clear();
  if (!s.poseSource) return;
  s.poseSource(interpolation, s.poses);
  for (const SceneRenderer::Pose& pose : s.poses) {
    if (pose.object == nullptr) continue;
    const Transform& t = pose.object->GetTransform();
    const glm::mat4 now = PoseMatrix(t.Position(), t.Rotation());
    // Undoes the current world pose, then applies the drawn one. With the transform at x = 2 and
    // the pose at x = 1.5, both unrotated, the correction moves by -0.5, so a child at x = 3 is
    // drawn at x = 2.5.
    s.corrections.push_back({pose.object, PoseMatrix(pose.position, pose.rotation) * glm::inverse(now)});
  }
}

}  // namespace

void SceneRenderer::SetPoseSource(PoseSource source) { S().poseSource = std::move(source); }

int SceneRenderer::AddOverlay(Overlay overlay, int order) {
  State& s = S();
  const int token = s.nextToken++;
  // Finds the end of the run with equal order, so overlays of one order draw in the order they
  // were added. With orders 0, 0, 100 present, a new 0 goes in at index 2.
  const auto at = std::upper_bound(s.overlays.begin(), s.overlays.end(), order,
                                   [](int o, const OverlayEntry& e) { return o < e.order; });
  s.overlays.insert(at, OverlayEntry{order, token, std::move(overlay)});
  return token;
}

void SceneRenderer::RemoveOverlay(int token) {
  auto& overlays = S().overlays;
  overlays.erase(std::remove_if(overlays.begin(), overlays.end(), [token](const OverlayEntry& e) { return e.token == token; }),
                 overlays.end());
}

void SceneRenderer::Fill(DrawList& list, float interpolation) {
  State& s = S();
  list.Clear();
  s.drawn.clear();
  GatherCorrections(interpolation);

  if (const CameraComponent* main = CameraComponent::Main()) {
    list.camera = main->View();
    if (const glm::mat4* c = CorrectionFor(main->GetGameObject())) {
      // The camera gets the same correction as the meshes; otherwise a camera riding on an
      // interpolated body would jitter against it. The position takes the whole matrix, the
      // rotation only its 3x3 part, normalised again to remove rounding error.
      list.camera.position = glm::vec3(*c * glm::vec4(list.camera.position, 1.0f));
      list.camera.rotation = glm::normalize(glm::quat_cast(glm::mat3(*c)) * list.camera.rotation);
    }
  } else {
    // Without a main camera the list still gets a default one with the current pixel size.
    list.camera = Camera{};
    const glm::ivec2 size = CameraComponent::ScreenSize();
    list.camera.SetPixelSize(size.x, size.y);
  }
  list.light = DirectionalLightComponent::Current();
  RenderSettings::Apply(list.environment);

  for (MeshRenderer* renderer : LiveSet<MeshRenderer>::All()) {
    // Cleared before the checks below, so a renderer that is skipped for want of a mesh or
    // material does not keep last frame's visibility.
    renderer->SetVisible(false);
    const MeshFilter* filter = renderer->Filter();
    const Material* material = renderer->CurrentMaterial();
    if (filter == nullptr || !filter->GetMesh() || material == nullptr) continue;
    glm::mat4 world = renderer->GetTransform().LocalToWorld();
    if (const glm::mat4* c = CorrectionFor(renderer->GetGameObject())) world = *c * world;
    list.AddMesh(*filter->GetMesh(), *material, world, renderer->PropertyBlock());
    // Pushed once for each AddMesh, here and in the skinned loop, to keep the indices of drawn and
    // the list's meshes equal.
    s.drawn.push_back(renderer);
  }
  // Skinned meshes come out of Skin in world space (the correction already applied). Headless,
  // nothing reads them, and deforming every vertex each frame would only slow the run.
  for (SkinnedMeshRenderer* skinned : LiveSet<SkinnedMeshRenderer>::All()) {
    if (!s.skinMeshes) break;
    const Material* material = skinned->CurrentMaterial();
    if (material == nullptr) continue;
    const Mesh* deformed = skinned->Skin(CorrectionFor(skinned->GetGameObject()));
    if (deformed == nullptr) continue;
    // The vertices are already in world space, so the matrix is identity; passing the object's
    // world would move them twice.
    list.AddMesh(*deformed, *material, glm::mat4(1.0f), skinned->PropertyBlock());
    s.drawn.push_back(nullptr);
  }
  for (const ParticleSystemComponent* particles : LiveSet<ParticleSystemComponent>::All()) {
    list.AddParticles(particles->System(), particles->BillboardMaterial());
  }
  for (const WorldText* text : LiveSet<WorldText>::All()) {
    if (text->Text().empty()) continue;
    glm::vec3 anchor = text->Anchor();
    if (const glm::mat4* c = CorrectionFor(text->GetGameObject())) anchor = glm::vec3(*c * glm::vec4(anchor, 1.0f));
    list.AddWorldText(text->Text(), anchor, text->height, text->Style());
  }
  // Drawn last and lowest order first. The loop walks the stored vector itself, so an overlay must
  // not add or remove overlays while drawing.
  for (const OverlayEntry& overlay : s.overlays) {
    GuardedCall("overlay", nullptr, [&] { overlay.draw(list); });
  }
}

void SceneRenderer::UpdateVisibility(const RenderBackend& backend) {
  State& s = S();
  const auto& visible = backend.MeshVisibility();
  // The shorter length bounds the loop. Renderers with no result from the back end stay invisible,
  // as Fill left them.
  const size_t n = std::min(visible.size(), s.drawn.size());
  for (size_t i = 0; i < n; ++i)
    if (s.drawn[i] != nullptr) s.drawn[i]->SetVisible(visible[i] != 0);
  // Drops the raw pointers, so none is kept until a later frame when its renderer may have been
  // destroyed.
  s.drawn.clear();
}

void SceneRenderer::Install(RenderBackend& backend, std::function<glm::ivec2()> frameSize,
                            std::function<void()> afterRender) {
  S().skinMeshes = backend.DrawsPixels();
  Loop::SetRenderHook([&backend, frameSize = std::move(frameSize), afterRender = std::move(afterRender)](float interpolation) {
    // Asked anew each frame, so a resized window takes effect at once. The size must be set before
    // Fill, which reads it back through CameraComponent.
    const glm::ivec2 size = frameSize();
    CameraComponent::SetScreenSize(size);
    DrawList& list = S().list;
    Fill(list, interpolation);
    backend.Render(list, size.x, size.y);
    UpdateVisibility(backend);
    if (afterRender) afterRender();
  });
}

const DrawList& SceneRenderer::LastList() { return S().list; }

// The token counter is left running, so a token from before the reset cannot remove an overlay
// added after it.
void SceneRenderer::Reset() {
  State& s = S();
  s.poseSource = {};
  s.poses.clear();
  s.corrections.clear();
  s.overlays.clear();
  s.list.Clear();
  s.drawn.clear();
  s.skinMeshes = true;
}

}  // namespace engine
