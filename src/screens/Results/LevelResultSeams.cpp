/*
 * Holds the single set of seams and the helpers through which the result screens reach the game's
 * systems. Each helper looks its system up at call time and tolerates a null pointer, so a screen
 * can run with some systems absent.
 */
#include "screens/Results/LevelResultSeams.h"

#include "engine/core/Loop.h"
#include "framework/ABTest/ABTestConfig.h"
#include "framework/ABTest/ABTestSystem.h"
#include "framework/Gameplay/Fx/FxSystem.h"
#include "framework/Gameplay/Fx/SelectiveHapticTrigger.h"
#include "framework/Gameplay/Systems/AdsControllerSystem.h"
#include "framework/Init/GameSystems.h"
#include "framework/Levels/LevelSystem.h"

namespace vantry::Game::UI {

namespace {

// Hooks the reset into the engine's own, so slots and handlers do not carry over from one run to
// the next.
[[maybe_unused]] const bool kJoinsEngineReset = [] {
  engine::AddEngineReset(&LevelResultSeams::ResetForTests);
  return true;
}();

}  // namespace

LevelResultSeams& LevelResultSeams::Get() {
  // Built on the first call, so it can be used during static initialisation; later calls return
  // the same object.
  static LevelResultSeams seams;
  return seams;
}

void LevelResultSeams::ResetForTests() {
  Get() = LevelResultSeams{};
  // The event is a static member, so assigning a fresh object above does not touch its handlers.
  OnPartialSkinPopupClosed.Clear();
}

namespace LevelResults {

using ProjectInitializer::Init::GameSystems;

bool AbSwitch(const char* name) {
  const ABTest::ABTestConfig* config = GameSystems::ABTestSystem ? GameSystems::ABTestSystem->GetABTestConfig() : nullptr;
  // The checks run left to right, so the parameter is read only from an existing, initialised
  // configuration; otherwise the switch counts as off.
  return config != nullptr && ABTest::ABTestConfig::IsInitialized() && config->GetParameter<bool>(name);
}

void ShowInterstitial(int levelNumber, const char* interstitialType) {
  if (GameSystems::AdsControllerSystem) {
    GameSystems::AdsControllerSystem->ShowInterstitialAd(levelNumber, {}, false, interstitialType);
  }
}

int LevelIndex() { return GameSystems::LevelSystem ? GameSystems::LevelSystem->LevelIndex() : 0; }

void InvokeFx(Gameplay::Fx::FxEventTypes type) {
  if (GameSystems::FxSystem) GameSystems::FxSystem->Invoke(type);
}

void TryOpenChestRoom(std::function<void()> onClose) {
  // With an empty slot onClose runs before this returns, so callers must be ready to continue at
  // once.
  CallOrContinue(LevelResultSeams::Get().chestRoomTryOpenChestRoom, std::move(onClose));
}

void HapticImpactMedium() { SelectiveHapticTrigger::Instance().Trigger(HapticKind::ImpactMedium); }

}  // namespace LevelResults

}  // namespace vantry::Game::UI
