/*
 * Keeps enabled cameras in a LiveSet, picks the main one from it and turns a component into the
 * plain Camera value that does the lens maths. The component joins and leaves the set through
 * live_, its slot there. View combines the transform's pose, the authored fields and one screen
 * size shared by all cameras.
 */
#include "engine/render/scene/CameraComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/render/scene/LiveSet.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CameraComponent, "engine.render.Camera");

namespace {
constexpr glm::ivec2 kDefaultScreen{540, 960};
glm::ivec2 screenSize = kDefaultScreen;
[[maybe_unused]] const bool registered = [] {
  // The size is file-level state and would outlive an engine reset without this hook.
  AddEngineReset([] { screenSize = kDefaultScreen; });
  return true;
}();
}  // namespace

CameraComponent::~CameraComponent() { LiveSet<CameraComponent>::Remove(live_); }

void CameraComponent::OnEnabled() { LiveSet<CameraComponent>::Add(this, live_); }

void CameraComponent::OnDisabled() { LiveSet<CameraComponent>::Remove(live_); }

CameraComponent* CameraComponent::Main() {
  CameraComponent* found = nullptr;
  for (CameraComponent* camera : LiveSet<CameraComponent>::All()) {
    // The set's order changes on removal; the lowest instance id is the stable "first".
    if (camera->GetGameObject().CompareTag(kMainTag) &&
        (found == nullptr || camera->InstanceId() < found->InstanceId()))
      found = camera;
  }
  return found;
}

Camera CameraComponent::View() const {
  Camera camera;
  const Transform& t = GetTransform();
  camera.position = t.Position();
  camera.rotation = t.Rotation();
  camera.fieldOfView = fieldOfView;
  camera.nearClip = nearClip;
  camera.farClip = farClip;
  camera.backgroundColor = backgroundColor;
  camera.clear = clear;
  camera.SetPixelSize(screenSize.x, screenSize.y);
  return camera;
}

glm::ivec2 CameraComponent::ScreenSize() { return screenSize; }

void CameraComponent::SetScreenSize(glm::ivec2 pixels) {
  // A size with a zero or negative side is ignored and the previous one stays.
  if (pixels.x > 0 && pixels.y > 0) screenSize = pixels;
}

}  // namespace engine
