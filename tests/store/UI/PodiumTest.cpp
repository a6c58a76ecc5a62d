// The store's podium: turning between classes (and a second turn cutting the first short), the
// drag that spins the shown display, the colours by the equipped product's subclass and the
// display rider's skin-change trigger.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/ShaderProperty.h"
#include "engine/tween/Tweens.h"
#include "store/Podium/PodiumDisplaySystem.h"
#include "store/StoreFixture.h"

namespace {

using vantry::Game::Gameplay::Systems::PodiumSystem::PodiumController;
using vantry::Game::Gameplay::Systems::PodiumSystem::PodiumDisplaySettingsHolder;
using vantry::Game::Gameplay::Systems::PodiumSystem::PodiumDisplaySystem;

// Base turning 0 / 180 degrees, a holder per class, the two fields with their own materials and
// an animator for the display rider.
constexpr const char* kPodium = R"({"objects": [
  {"id": 1, "name": "Podium", "components": [{"type": "vantry.Game.Gameplay.Systems.PodiumSystem.PodiumController", "fields": {
    "targetRotationDegreesPerClass": [0, 180], "baseRotator": {"ref": 2}, "skinHolders": [{"ref": 3}, {"ref": 4}],
    "forwardFieldMaterialColors": [[0, 0, 1, 1], [1, 1, 0, 1]], "backwardFieldmaterialColors": [[0, 0, 0.5, 1], [0.5, 0, 0.5, 1]],
    "forwardFieldRenderer": {"ref": 6}, "backwardFieldRenderer": {"ref": 8}, "playerDisplayAnimator": {"ref": 9},
    "skinChangeTriggerId": "SkinChange"}}]},
  {"id": 2, "name": "Base", "parent": 1},
  {"id": 3, "name": "RiderHolder", "parent": 2, "position": [0, 0, -1]},
  {"id": 4, "name": "StickHolder", "parent": 2, "position": [0, 0, 1]},
  {"id": 5, "name": "Front", "parent": 2, "components": [{"type": "engine.render.MeshRenderer", "id": 6, "fields": {"material": "materials/Front"}}]},
  {"id": 7, "name": "Back", "parent": 2, "components": [{"type": "engine.render.MeshRenderer", "id": 8, "fields": {"material": "materials/Back"}},
    {"type": "engine.render.Animator", "id": 9, "fields": {"states": [{"name": "Idle"}, {"name": "SkinChange", "length": 1, "next": "Idle"}],
      "transitions": [{"from": "", "trigger": "SkinChange", "to": "SkinChange"}]}}]}]})";

class PodiumTest : public testing_support::StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    engine::Loop::AddFrameHook([](float scaled, float unscaled) { engine::Tweens::Update(scaled, unscaled); },
                               engine::Loop::kTweensHook);
    WriteAsset("templates/Podium.json", kPodium);
    WriteAsset("materials/Front.json", R"({"shader": "Palomir/Lit"})");
    WriteAsset("materials/Back.json", R"({"shader": "Palomir/Lit"})");
    WriteEmptyScene("Main");
    engine::SceneManager::LoadNow("Main");
    Start();
    holder.settings.podiumTemplate = "Podium";
    holder.settings.creationPosition = {10, 0, 0};
    system = PodiumDisplaySystem::Create(&holder);
    system->Initialize(store.get());
    podium = system->Controller();
  }

  float BaseYaw() const { return podium->baseRotator->GetTransform().LocalEulerAngles().y; }
  glm::vec4 FrontColor() const {
    return podium->forwardFieldRenderer->SharedMaterial()->GetColor(engine::ShaderProperty::Id("_Color"));
  }
  bool TriggerSet() const {
    return podium->playerDisplayAnimator->IsTriggerSet(engine::AnimatorComponent::StringToHash("SkinChange"));
  }

  PodiumDisplaySettingsHolder holder;
  std::unique_ptr<PodiumDisplaySystem> system;
  PodiumController* podium = nullptr;
};

TEST_F(PodiumTest, ThePodiumStandsInMainAtItsPlace) {
  ASSERT_NE(podium, nullptr);
  EXPECT_EQ(system->Root()->GetScene(), engine::SceneManager::Find("Main"));
  EXPECT_EQ(system->Root()->GetTransform().Position(), glm::vec3(10, 0, 0));
  EXPECT_EQ(system->Skins().size(), 2u);
}

TEST_F(PodiumTest, ItTurnsOnlyForAnotherClassAndASecondTurnCutsTheFirstShort) {
  system->OnUpdateProductClass(0);
  EXPECT_FALSE(podium->IsOnRotation());
  system->OnProductEquiped("Rider_Gold");  // legendary rider: colours for subclass 1 on class 0
  EXPECT_EQ(FrontColor(), glm::vec4(1, 1, 0, 1));
  system->OnProductEquiped("Default_Stick");

  system->OnUpdateProductClass(1);
  EXPECT_TRUE(podium->IsOnRotation());
  Frames(15);  // a quarter of a second into the half-second turn
  EXPECT_TRUE(podium->IsOnRotation());
  system->OnUpdateProductClass(0);
  // The cut-short turn recoloured for the class it was heading to (no stick known there yet on
  // the controller: the stick was equipped while the rider was shown).
  EXPECT_TRUE(podium->IsOnRotation());
  EXPECT_EQ(podium->CurrentClass(), 0);
  Frames(40);
  EXPECT_FALSE(podium->IsOnRotation());
  EXPECT_NEAR(BaseYaw(), 0.0f, 0.01f);
  EXPECT_EQ(FrontColor(), glm::vec4(1, 1, 0, 1));

  system->OnUpdateProductClass(std::nullopt);  // the store closing
  EXPECT_FALSE(podium->IsOnRotation());
  EXPECT_EQ(system->CurrentClass(), 0);
}

TEST_F(PodiumTest, EquippingAStickWhileTheRiderShowsStoresItWithoutRecolourOrTrigger) {
  system->OnProductEquiped("Stick_A");
  EXPECT_EQ(system->Skins()[1]->Name(), "Stick_A");
  EXPECT_FALSE(TriggerSet());
  EXPECT_TRUE(podium->SelectedProducts().empty());
  system->OnProductEquiped("Rider_A");
  EXPECT_TRUE(TriggerSet());
  EXPECT_EQ(FrontColor(), glm::vec4(0, 0, 1, 1));
  system->OnProductEquiped("No_Such_Product");  // a warning, nothing else
  EXPECT_EQ(system->Skins()[0]->Name(), "Rider_A");
}

TEST_F(PodiumTest, ATurnBeforeAnyProductIsKnownLeavesTheColoursAlone) {
  const glm::vec4 before = FrontColor();
  system->OnUpdateProductClass(1);
  Frames(40);
  EXPECT_FALSE(podium->IsOnRotation());
  EXPECT_EQ(FrontColor(), before);
}

TEST_F(PodiumTest, DraggingSpinsTheShownDisplayExceptDuringATurn) {
  engine::Transform& rider = podium->skinHolders[0]->GetTransform();
  const auto yaw = [&rider] { return rider.LocalEulerAngles().y; };
  engine::PointerEventData press;
  press.position = {540.0f, 900.0f};
  podium->OnPointerDown(press);
  engine::PointerEventData drag = press;
  drag.position.x += 10.8f;  // a hundredth of the screen to the right: -36 degrees
  podium->OnDrag(drag);
  EXPECT_NEAR(std::remainder(yaw() + 36.0f, 360.0f), 0.0f, 0.05f);

  system->OnUpdateProductClass(1);
  const glm::quat stickBefore = podium->skinHolders[1]->GetTransform().LocalRotation();
  drag.position.x += 10.8f;
  podium->OnDrag(drag);
  EXPECT_EQ(podium->skinHolders[1]->GetTransform().LocalRotation(), stickBefore);
  Frames(40);
  // After a turn the next drag starts where it is instead of jumping from the screen's edge.
  const glm::quat settled = podium->skinHolders[1]->GetTransform().LocalRotation();
  drag.position.x = 900.0f;
  podium->OnDrag(drag);
  EXPECT_EQ(podium->skinHolders[1]->GetTransform().LocalRotation(), settled);
}

}  // namespace
