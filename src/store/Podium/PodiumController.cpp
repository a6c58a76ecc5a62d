/*
 * Turns a rotator to the angle of a product class, spins that class's holder by dragging and
 * paints two field renderers by the equipped product's subclass. Rotate starts a tween and sets
 * currentClass at once; the colours are updated when the tween completes. While it runs, OnFrame
 * keeps the holders facing the camera and OnDrag does nothing. Drags measure from lastPos, which a
 * press sets and a finished turn clears.
 */
#include "store/Podium/PodiumController.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/scene/CameraComponent.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Canvas.h"

namespace vantry::Game::Gameplay::Systems::PodiumSystem {

ENGINE_REGISTER_COMPONENT(PodiumController, "vantry.Game.Gameplay.Systems.PodiumSystem.PodiumController");

void PodiumController::OnCreated() {
  ForwardFieldColorhash = engine::ShaderProperty::Id("_Color");
  BackwardFieldColorhash = ForwardFieldColorhash;
  skinChangeTriggerHash = engine::AnimatorComponent::StringToHash(skinChangeTriggerId);
}

void PodiumController::Initialize(engine::CameraComponent* camera) { mainCam.Reset(camera); }

void PodiumController::UpdateActiveProducts(const Products& products) {
  selectedProducts = products;
  UpdateColors();
}

void PodiumController::UpdateColors() {
  if (currentClass < 0 || currentClass >= static_cast<int>(selectedProducts.size())) return;
  const auto& product = selectedProducts[static_cast<size_t>(currentClass)];
  // Before the store has reported an equipped product for this class there is nothing to show.
  if (!product) return;
  const int subclass = product->ProductSubclass();
  const auto paint = [subclass](engine::MeshRenderer* renderer, const std::vector<glm::vec4>& colors, int property) {
    // A subclass outside a field's colour list leaves that field as it is; the other field is
    // checked against its own list.
    if (renderer == nullptr || subclass < 0 || subclass >= static_cast<int>(colors.size())) return;
    std::shared_ptr<engine::Material> shared = renderer->SharedMaterial();
    if (!shared) return;
    shared->SetColor(property, colors[static_cast<size_t>(subclass)]);
    renderer->SetSharedMaterial(shared);
  };
  paint(forwardFieldRenderer.Get(), forwardFieldMaterialColors, ForwardFieldColorhash);
  paint(backwardFieldRenderer.Get(), backwardFieldmaterialColors, BackwardFieldColorhash);
}

void PodiumController::Rotate(std::optional<int> productClass) {
  isOnRotation = false;
  if (!productClass) return;
  if (rotationTween.IsActive()) {
    // A turn cut short is completed by hand while currentClass still names its target. The flag
    // this clears is set again below if a new turn starts.
    rotationTween.Kill(false);
    HandleOnRotationIsCompleted();
  }
  const int cls = *productClass;
  engine::GameObject* rotator = baseRotator.Get();
  if (rotator != nullptr && cls >= 0 && cls < static_cast<int>(targetRotationDegreesPerClass.size())) {
    // The callback holds a Ref instead of a bare pointer, so it does nothing if the component is
    // gone when the tween ends.
    engine::Ref<PodiumController> self(this);
    rotationTween = engine::TransformTweens::LocalRotateTo(rotator->GetTransform(),
                                                           glm::vec3(0.0f, targetRotationDegreesPerClass[static_cast<size_t>(cls)], 0.0f),
                                                           kRotationDuration)
                        .OnComplete([self] {
                          if (PodiumController* alive = self.Get()) alive->HandleOnRotationIsCompleted();
                        });
    isOnRotation = true;
  }
  // Set even when there is no rotator or angle for the class, so later colour updates and drags
  // use the new class without a turn.
  currentClass = cls;
}

void PodiumController::HandleOnRotationIsCompleted() {
  isOnRotation = false;
  lastPos.reset();
  UpdateColors();
}

void PodiumController::SetPlayerDisplaySkinChanged() {
  if (engine::AnimatorComponent* animator = playerDisplayAnimator.Get()) animator->SetTrigger(skinChangeTriggerHash);
}

void PodiumController::OnFrame() {
  if (isOnRotation) FaceHoldersToCamera();
}

void PodiumController::FaceHoldersToCamera() {
  const engine::VirtualCamera* cam = camera.Get();
  if (cam == nullptr) return;
  const glm::vec3 camPos = cam->GetTransform().Position();
  for (const auto& ref : skinHolders) {
    engine::GameObject* holder = ref.Get();
    if (holder == nullptr) continue;
    engine::Transform& t = holder->GetTransform();
    const glm::vec3 up = t.Up();
    glm::vec3 toCam = camPos - t.Position();
    // Drops the part of the direction along the holder's up axis, so the holder turns about that
    // axis without tilting. With up (0, 1, 0), a direction of (3, 2, 4) becomes (3, 0, 4).
    toCam -= up * glm::dot(toCam, up);
    // A camera straight above or below leaves no direction to look in, so the holder keeps its
    // rotation.
    if (glm::dot(toCam, toCam) < 1e-8f) continue;
    t.LookAt(t.Position() + toCam, up);
  }
}

glm::vec3 PodiumController::ViewportPoint(glm::vec2 screen) const {
  if (const engine::CameraComponent* cam = mainCam.Get()) {
    const glm::vec2 v = cam->View().ScreenToViewportPoint(screen);
    return {v.x, v.y, 0.0f};
  }
  const glm::vec2 size = engine::Canvas::ScreenSize();
  // Without a camera the point is a fraction of the screen size: x 270 on a width of 1080 gives
  // 0.25. A zero size cannot be divided by, so the position is then returned unscaled.
  return size.x > 0.0f && size.y > 0.0f ? glm::vec3(screen / size, 0.0f) : glm::vec3(screen, 0.0f);
}

void PodiumController::OnPointerDown(engine::PointerEventData& data) { lastPos = ViewportPoint(data.position); }

void PodiumController::OnDrag(engine::PointerEventData& data) {
  if (isOnRotation) return;
  const glm::vec3 now = ViewportPoint(data.position);
  // Without a start point this event just records one. A zero fullRotationScreenPerc stops here
  // too, as it is the divisor below.
  if (!lastPos || fullRotationScreenPerc == 0.0f) {
    lastPos = now;
    return;
  }
  if (currentClass >= 0 && currentClass < static_cast<int>(skinHolders.size())) {
    if (engine::GameObject* holder = skinHolders[static_cast<size_t>(currentClass)].Get()) {
      // fullRotationScreenPerc is the share of the viewport width that makes a full turn: at 0.1,
      // a drag of 0.05 to the left gives 0.05 * 360 / 0.1 = 180 degrees.
      const float degrees = (lastPos->x - now.x) * 360.0f / fullRotationScreenPerc;
      holder->GetTransform().Rotate(glm::vec3(0.0f, degrees, 0.0f));
    }
  }
  // Moves the start point on, so the next event adds just its own step.
  lastPos = now;
}

}  // namespace vantry::Game::Gameplay::Systems::PodiumSystem
