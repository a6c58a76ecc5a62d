// One zone of the level-end road: the rider lands in it, its multiplier pays out the level's
// coins, and its type decides the celebration (confetti, or a chest that opens). Lives in the
// level scene; the road lists the zones in order.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/WorldText.h"
#include "gameplay/LevelEnd/LevelEndChest.h"
#include "gameplay/LevelEnd/MultiplierZoneType.h"

namespace vantry::Game::Gameplay {

class LevelEndMultiplierZone : public engine::Component {
 public:
  // Scaled part of the zone: its local scale z is the zone's length.
  engine::Ref<engine::GameObject> scaleRoot;
  engine::Ref<engine::BoxCollider> triggerCollider;
  engine::Ref<engine::MeshRenderer> baseMeshRenderer;
  engine::Ref<engine::WorldText> multiplierText;
  // Template names (assets/templates/<name>.json); empty for none.
  std::string levelEndSuccessVfxTemplate;
  std::string highMultiplierVfxTemplate;
  std::string chestTemplate;
  MultiplierZoneType type = MultiplierZoneType::Normal;
  int multiplierValue = 1;
  glm::vec4 baseColor{1.0f};

  template <class F>
  static void Describe(F& f) {
    f.Field("scaleRoot", &LevelEndMultiplierZone::scaleRoot);
    f.Field("triggerCollider", &LevelEndMultiplierZone::triggerCollider);
    f.Field("baseMeshRenderer", &LevelEndMultiplierZone::baseMeshRenderer);
    f.Field("multiplierText", &LevelEndMultiplierZone::multiplierText);
    f.Field("levelEndSuccessVfxTemplate", &LevelEndMultiplierZone::levelEndSuccessVfxTemplate);
    f.Field("highMultiplierVfxTemplate", &LevelEndMultiplierZone::highMultiplierVfxTemplate);
    f.Field("chestTemplate", &LevelEndMultiplierZone::chestTemplate);
    f.Field("type", &LevelEndMultiplierZone::type);
    f.Field("multiplierValue", &LevelEndMultiplierZone::multiplierValue);
    f.Field("baseColor", &LevelEndMultiplierZone::baseColor);
  }

  // Zones shorter than this leave no standing segment (1.5 units are kept free at each end).
  static constexpr float kMinimumLength = 3.0f;

  // The authored colour, then the type's effect (and the chest on a chest zone).
  void OnStart() override;
  // The rider's root collider: PlayerCharacter::OnEnteredLevelEndMultiplierZone(this).
  void OnTriggerEnter(engine::Collider& other) override;

  // The rider has landed here: the zone glow, then the chest opens (chest zone) or confetti.
  void OnPlayerUsedMultiplierZone();
  // The point on the zone's centre line nearest playerPos, 0.25 above it and kept 1.5 units
  // from both ends.
  glm::vec3 GetPlayerStandingPosition(const glm::vec3& playerPos) const;
  // Hides the confetti if there is any.
  void StopConfetti();

  void Setup(float length, int multiplierValue, glm::vec4 color, MultiplierZoneType type);
  void SetLength(float length);
  void SetMultiplierValue(int multiplierValue);
  void SetBaseColor(glm::vec4 color);

  int MultiplierValue() const { return multiplierValue; }
  MultiplierZoneType Type() const { return type; }
  // The zone's length (scale root local z).
  float Length() const;
  LevelEndChest* Chest() const { return chest.Get(); }
  engine::GameObject* HighMultiplierVfxObject() const { return highMultiplierVfxObject.Get(); }
  engine::GameObject* LevelEndSuccessVfxObject() const { return levelEndSuccessVfxObject.Get(); }

 private:
  engine::Ref<engine::GameObject> highMultiplierVfxObject;
  engine::Ref<LevelEndChest> chest;
  engine::Ref<engine::GameObject> levelEndSuccessVfxObject;
};

}  // namespace vantry::Game::Gameplay
