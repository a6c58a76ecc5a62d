/*
 * Builds a zone's effects at start, reports the rider's entry and plays the celebration on
 * landing. OnStart creates child objects according to the zone type, and
 * OnPlayerUsedMultiplierZone later opens the chest found there or spawns confetti. The length has
 * no field of its own: it lives in the scale root's local z, which SetLength writes and Length
 * reads. Setup creates no children, so a type set through it must be in place before OnStart to
 * get its effects.
 */
#include "gameplay/LevelEnd/LevelEndMultiplierZone.h"


#include "engine/assets/SceneFile.h"
#include "engine/render/ShaderProperty.h"
#include "framework/Init/GameSystems.h"
#include "gameplay/Collectibles/RiderContact.h"
#include "gameplay/Systems/ReusableParticleSystem.h"
#include "gameplay/Utility/Vector3Utility.h"

namespace vantry::Game::Gameplay {

ENGINE_REGISTER_COMPONENT(LevelEndMultiplierZone, "vantry.Game.Gameplay.LevelEndMultiplierZone");

namespace {

// A template instance as a child of the zone at its origin; nullptr for an empty name.
engine::GameObject* InstantiateChild(const std::string& templateName, engine::GameObject& parent) {
  if (templateName.empty()) return nullptr;
  engine::GameObject* instance = engine::InstantiateTemplate(templateName, &parent);
  instance->GetTransform().SetLocalPosition(glm::vec3(0.0f));
  return instance;
}


}  // namespace

void LevelEndMultiplierZone::OnStart() {
  SetBaseColor(baseColor);
  switch (type) {
    case MultiplierZoneType::Chest: {
      highMultiplierVfxObject = InstantiateChild(highMultiplierVfxTemplate, GetGameObject());
      // A chest zone hides its multiplier text, whether or not a chest template is named.
      if (auto* text = multiplierText.Get()) text->GetGameObject().SetActive(false);
      if (engine::GameObject* chestObject = InstantiateChild(chestTemplate, GetGameObject())) {
        chest = chestObject->GetComponentInChildren<LevelEndChest>(true);
      }
      break;
    }
    case MultiplierZoneType::HighMultiplier:
      highMultiplierVfxObject = InstantiateChild(highMultiplierVfxTemplate, GetGameObject());
      break;
    case MultiplierZoneType::Normal:
    case MultiplierZoneType::LowMultiplier:
      break;
  }
}

void LevelEndMultiplierZone::OnTriggerEnter(engine::Collider& other) {
  if (Player::PlayerCharacter* rider = RiderOf(other)) rider->OnEnteredLevelEndMultiplierZone(this);
}

void LevelEndMultiplierZone::OnPlayerUsedMultiplierZone() {
  // The glow takes its place and size from the scale root, so it is skipped without one; the
  // celebration below still runs.
  if (engine::GameObject* root = scaleRoot.Get()) {
    if (auto& particles = ProjectInitializer::Init::GameSystems::ReusableParticleSystem) {
      particles->PlayLevelEndZoneGlowVfx(root->GetTransform().Position(), root->GetTransform().LocalScale());
    }
  }
  if (type == MultiplierZoneType::Chest) {
    if (LevelEndChest* c = chest.Get()) c->OpenChest();
    // Chest zones end here and get no confetti, even when no chest was found at start.
    return;
  }
  if (engine::GameObject* confetti = InstantiateChild(levelEndSuccessVfxTemplate, GetGameObject())) {
    confetti->SetActive(true);
    // StopConfetti hides the object through this reference.
    levelEndSuccessVfxObject = confetti;
  }
}

// Returns 0 without a scale root.
float LevelEndMultiplierZone::Length() const {
  const engine::GameObject* root = scaleRoot.Get();
  return root != nullptr ? root->GetTransform().LocalScale().z : 0.0f;
}

glm::vec3 LevelEndMultiplierZone::GetPlayerStandingPosition(const glm::vec3& playerPos) const {
  // A zone of length 10 gives half = 3.5, so the rider may stand up to 3.5 units either side of
  // the zone's position, 1.5 short of each end. At length 3 half is 0 and both ends meet in the
  // middle.
  const float half = Length() * 0.5f - 1.5f;
  const engine::Transform& t = GetTransform();
  const glm::vec3 up(0.0f, 0.25f, 0.0f);
  const glm::vec3 start = t.Position() - t.Forward() * half + up;
  const glm::vec3 end = t.Position() + t.Forward() * half + up;
  return Utility::Vector3Utility::ClosestPointOnLineSegment(start, end, playerPos);
}

void LevelEndMultiplierZone::StopConfetti() {
  if (engine::GameObject* confetti = levelEndSuccessVfxObject.Get()) confetti->SetActive(false);
}

void LevelEndMultiplierZone::Setup(float length, int value, glm::vec4 color, MultiplierZoneType zoneType) {
  SetLength(length);
  SetMultiplierValue(value);
  SetBaseColor(color);
  type = zoneType;
}

// Keeps the visible part and the trigger at the same length. Only z is replaced, so the authored
// width and height survive; either part may be absent.
void LevelEndMultiplierZone::SetLength(float length) {
  if (engine::GameObject* root = scaleRoot.Get()) {
    glm::vec3 scale = root->GetTransform().LocalScale();
    scale.z = length;
    root->GetTransform().SetLocalScale(scale);
  }
  if (engine::BoxCollider* box = triggerCollider.Get()) {
    glm::vec3 size = box->Size();
    size.z = length;
    box->SetSize(size);
  }
}

void LevelEndMultiplierZone::SetMultiplierValue(int value) {
  multiplierValue = value;
  if (engine::WorldText* text = multiplierText.Get()) text->SetText("x" + std::to_string(value));
}

void LevelEndMultiplierZone::SetBaseColor(glm::vec4 color) {
  // Each renderer keeps its own copy of a block, so one block per zone is the shared block's
  // behaviour without its leak between zones.
  static const int colorId = engine::ShaderProperty::Id("_Color");
  // Stored before the renderer check, so the zone remembers its colour even with nothing to paint.
  baseColor = color;
  engine::MeshRenderer* renderer = baseMeshRenderer.Get();
  if (renderer == nullptr) return;
  engine::MaterialPropertyBlock block;
  // Reading the current block first keeps the renderer's other overrides when the block is written
  // back with the new colour.
  renderer->GetPropertyBlock(block);
  block.SetColor(colorId, color);
  renderer->SetPropertyBlock(block);
}

}  // namespace vantry::Game::Gameplay
