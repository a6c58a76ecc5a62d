/*
 * Binds screen events to sounds, some as plain one-shots and some through handlers that choose or
 * hold back a sound. Carousel steps and coin ticks each have their own last time, so one never
 * silences the other. Upgrade attempts pick their sounds from the record the event carries.
 */
#include "framework/Gameplay/Fx/Audio/Sounds/UISoundHandler.h"

#include <stdexcept>

#include "engine/reflect/TypeRegistry.h"
#include "framework/Audio/AudioSystem.h"

namespace vantry::Game::Gameplay::Fx::Audio::Sounds {

void UISoundHandler::Initialize(Commons::Audio::AudioSystem& audioSystem) {
  SoundHandlerBase::Initialize(audioSystem);
  using E = FxEventTypes;
  for (E type : {E::UIPlayButton, E::UINextButton, E::UIRetryButton}) ListenOneShot(type);
  Listen(E::New_Rank_Carousel_Update, [this](auto*) {
    const double now = Now();
    // Only a step that sounds moves the time forward. Steps 0.04 s apart therefore sound at 0,
    // 0.12 and 0.24 s; if silent steps counted too, a fast run would stay silent after its first
    // sound.
    if (now - lastCarouselTriggerTime < CAROUSEL_MIN_RETRIGGER_INTERVAL) return;
    PlaySound(E::New_Rank_Carousel_Update, "UI_LeaderBoard_Move_Up");
    lastCarouselTriggerTime = now;
  });
  ListenOneShot(E::New_Rank_Carousel_Finished);
  Listen(E::UI_LevelEnd_Coin_Up, [this](auto*) {
    const double now = Now();
    if (now - lastCoinTriggerTime < COIN_MIN_RETRIGGER_INTERVAL) return;
    PlaySound(E::UI_LevelEnd_Coin_Up, "UI_Coin_Up");
    lastCoinTriggerTime = now;
  });
  ListenOneShot(E::Fx_ConfettiPop);
  Listen(E::PowerUpUpgradeAttempted, [this](const FxArguments::FxEventArgs* a) { OnUpgradeAttempted(a); });
  for (E type : {E::UI_Chest_Opening, E::UI_Best_Line_Breached, E::UI_CloseWindow, E::UI_NewProductUnlocked,
                 E::UI_RandomSelectionStepSingle, E::UI_ScrollSnap, E::UI_SelectStoreProduct, E::UI_RandomUnlockButton,
                 E::UI_LevelEnd_Hit_01, E::UI_LevelEnd_Hit_02, E::UI_LevelEnd_Hit_03, E::Reward_Claim}) {
    ListenOneShot(type);
  }
  // Both times start at the present, so a step or tick in the first 0.1 s after Initialize is
  // silent.
  lastCarouselTriggerTime = lastCoinTriggerTime = Now();
}

void UISoundHandler::OnUpgradeAttempted(const FxArguments::FxEventArgs* args) {
  const auto* booster = dynamic_cast<const FxArguments::FxUIBoosterButtonArgs*>(args);
  if (booster == nullptr) return;
  // An upgrade the player can't afford ends here, before its type is looked at.
  if (!booster->canAfford) return PlaySound(FxEventTypes::PowerUpUpgradeAttempted, "UI_Failed");
  PlaySound(FxEventTypes::PowerUpUpgradeAttempted, "UI_UpgradeButtonClick");
  switch (booster->type) {
    case Systems::PowerUpType::StickLengthIncrease:
    case Systems::PowerUpType::FinalJumpBoost:
    case Systems::PowerUpType::CurrencyMultiplier:
      return PlaySound(FxEventTypes::PowerUpUpgradeAttempted, "UI_Coin_Up", 0.12f);
  }
  // The listed types all return above; a number outside them throws after the click has already
  // been played.
  throw std::out_of_range("UISoundHandler: power-up type " + std::to_string(static_cast<int>(booster->type)));
}

std::vector<std::string> UISoundHandler::SoundNames() const {
  std::vector<std::string> names = SoundHandlerBase::SoundNames();
  names.insert(names.end(), {"UI_Coin_Up", "UI_LeaderBoard_Move_Up", "UI_Failed", "UI_UpgradeButtonClick"});
  return names;
}

ENGINE_REGISTER_TYPE(UISoundHandler, "vantry.Game.Gameplay.Fx.Audio.Sounds.UISoundHandler");

}  // namespace vantry::Game::Gameplay::Fx::Audio::Sounds
