// The podium's scene component: turns the podium to the product class the store shows, lets the
// player spin the display by dragging, colours the podium's fields by the equipped product's
// subclass and plays the display rider's skin-change animation. Its changers dress the displays
// like the rider. Pointer input reaches it from the store screen's podium area.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/scene/CameraComponent.h"
#include "engine/render/scene/AnimatorComponent.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerHandlers.h"
#include "store/Data/ProductData.h"


namespace vantry::Game::Gameplay::Systems::PodiumSystem {

class PodiumController : public engine::Component, public engine::IPointerDownHandler, public engine::IDragHandler {
 public:
  static constexpr float kRotationDuration = 0.5f;

  template <class F>
  static void Describe(F& f) {
    f.Field("camera", &PodiumController::camera);
    f.Field("targetRotationDegreesPerClass", &PodiumController::targetRotationDegreesPerClass);
    f.Field("baseRotator", &PodiumController::baseRotator);
    f.Field("skinHolders", &PodiumController::skinHolders);
    f.Field("fullRotationScreenPerc", &PodiumController::fullRotationScreenPerc);
    f.Field("forwardFieldMaterialColors", &PodiumController::forwardFieldMaterialColors);
    f.Field("backwardFieldmaterialColors", &PodiumController::backwardFieldmaterialColors);
    f.Field("forwardFieldRenderer", &PodiumController::forwardFieldRenderer);
    f.Field("backwardFieldRenderer", &PodiumController::backwardFieldRenderer);
    f.Field("playerDisplayAnimator", &PodiumController::playerDisplayAnimator);
    f.Field("skinChangeTriggerId", &PodiumController::skinChangeTriggerId);
  }

  using Products = std::vector<std::optional<Commons::Store::Data::ProductData>>;

  void OnCreated() override;
  void OnFrame() override;

  void Initialize(engine::CameraComponent* mainCam);
  void UpdateActiveProducts(const Products& products);
  // Colours the fields by the subclass of the product shown; nothing before one is known.
  void UpdateColors();
  void Rotate(std::optional<int> productClass);
  void HandleOnRotationIsCompleted();
  void SetPlayerDisplaySkinChanged();
  void HandleProductUnlockType(const std::string& /*type*/, const std::string& /*skinId*/) {}

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;

  engine::VirtualCamera* Camera() const { return camera.Get(); }
  bool IsOnRotation() const { return isOnRotation; }
  int CurrentClass() const { return currentClass; }
  const Products& SelectedProducts() const { return selectedProducts; }

  engine::Ref<engine::VirtualCamera> camera;
  std::vector<float> targetRotationDegreesPerClass;
  engine::Ref<engine::GameObject> baseRotator;
  std::vector<engine::Ref<engine::GameObject>> skinHolders;
  float fullRotationScreenPerc = 0.1f;
  std::vector<glm::vec4> forwardFieldMaterialColors;
  std::vector<glm::vec4> backwardFieldmaterialColors;
  engine::Ref<engine::MeshRenderer> forwardFieldRenderer;
  engine::Ref<engine::MeshRenderer> backwardFieldRenderer;
  engine::Ref<engine::AnimatorComponent> playerDisplayAnimator;
  std::string skinChangeTriggerId;

 private:
  glm::vec3 ViewportPoint(glm::vec2 screen) const;
  void FaceHoldersToCamera();

  bool isOnRotation = false;
  engine::Tween rotationTween;
  int currentClass = 0;
  engine::Ref<engine::CameraComponent> mainCam;
  // None until a press (and again after a class rotation): a drag then starts where it is.
  std::optional<glm::vec3> lastPos;
  static inline int ForwardFieldColorhash = 0;
  static inline int BackwardFieldColorhash = 0;
  Products selectedProducts;
  int skinChangeTriggerHash = 0;
};

}  // namespace vantry::Game::Gameplay::Systems::PodiumSystem
