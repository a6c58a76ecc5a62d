// The effect events gameplay and screens raise on the effects bus, plus the themes and collision
// kinds some of them carry. Names are the content files' names for them.
#pragma once
#include <span>

#include "engine/reflect/FieldCodecs.h"

namespace vantry::Game::Gameplay::Fx {

// The values run from 0 to 40 without a gap. A new event needs its own number, a higher
// kFxEventTypeCount and a row in the EnumNames table, since nothing here ties the three together.
enum class FxEventTypes : int {
  UIPlayButton = 0,
  UINextButton = 1,
  UIRetryButton = 2,
  LevelResulted = 3,
  // Starts the theme's ambient loop, which lasts until LevelDestroying.
  LevelLoaded = 4,
  LevelStarted = 5,
  Stick_Length_Change = 6,
  // Raised for both directions: FxActivationArgs says whether the rider is now on a rail or has
  // left it.
  Rail_Status_Updated = 7,
  Rail_Jump_Done = 8,
  Stick_Part_Collected = 9,
  Bounced_From_Trampoline = 10,
  Fx_Flip_Counter = 11,
  Perfect_Flame_Status_Update = 12,
  End_Landing_Celebration = 13,
  Collect_Coin = 14,
  Player_Entered_Stick_Gate = 15,
  PowerUpUpgradeAttempted = 16,
  New_Rank_Carousel_Finished = 17,
  New_Rank_Carousel_Update = 18,
  // The sound handlers stop their level-bound loops on this event, so a loop started during a
  // level relies on it to end.
  LevelDestroying = 19,
  UI_LevelEnd_Coin_Up = 20,
  Fx_ConfettiPop = 21,
  // Carries the body whose speed and height shape the rider's loops.
  Fx_Player_Setup = 22,
  LevelEndStart = 23,
  Fx_Saw_Cut = 24,
  UI_Chest_Opening = 25,
  UI_Best_Line_Breached = 26,
  UI_CloseWindow = 27,
  UI_NewProductUnlocked = 28,
  UI_RandomSelectionStepSingle = 29,
  UI_ScrollSnap = 30,
  UI_SelectStoreProduct = 31,
  UI_RandomUnlockButton = 32,
  UI_LevelEnd_Hit_01 = 33,
  UI_LevelEnd_Hit_02 = 34,
  UI_LevelEnd_Hit_03 = 35,
  Fx_FeverBoost = 36,
  Collect_Magnet_Collectible = 37,
  Collect_ChestRoomKey = 38,
  Magnet_Activation = 39,
  Reward_Claim = 40,
};
// One more than the last value, 40, because counting starts at 0.
inline constexpr int kFxEventTypeCount = 41;

// The fixed int type lets a variable hold numbers that have no enumerator, which is why the name
// lookups below need a fallback.
enum class FxThemes : int { City = 0 };
enum class FxCollisionTypes : int { Generic_Collision_Enter = 0 };

// The parameter has no name because its value is unused; its type alone picks the overload, so any
// value of the enum gets the whole table.
inline std::span<const engine::EnumName<FxEventTypes>> EnumNames(FxEventTypes) {
  // Static storage keeps the table alive after the return; a span over an ordinary local array
  // would dangle.
  static const engine::EnumName<FxEventTypes> names[] = {
      {FxEventTypes::UIPlayButton, "UIPlayButton"},
      {FxEventTypes::UINextButton, "UINextButton"},
      {FxEventTypes::UIRetryButton, "UIRetryButton"},
      {FxEventTypes::LevelResulted, "LevelResulted"},
      {FxEventTypes::LevelLoaded, "LevelLoaded"},
      {FxEventTypes::LevelStarted, "LevelStarted"},
      {FxEventTypes::Stick_Length_Change, "Stick_Length_Change"},
      {FxEventTypes::Rail_Status_Updated, "Rail_Status_Updated"},
      {FxEventTypes::Rail_Jump_Done, "Rail_Jump_Done"},
      {FxEventTypes::Stick_Part_Collected, "Stick_Part_Collected"},
      {FxEventTypes::Bounced_From_Trampoline, "Bounced_From_Trampoline"},
      {FxEventTypes::Fx_Flip_Counter, "Fx_Flip_Counter"},
      {FxEventTypes::Perfect_Flame_Status_Update, "Perfect_Flame_Status_Update"},
      {FxEventTypes::End_Landing_Celebration, "End_Landing_Celebration"},
      {FxEventTypes::Collect_Coin, "Collect_Coin"},
      {FxEventTypes::Player_Entered_Stick_Gate, "Player_Entered_Stick_Gate"},
      {FxEventTypes::PowerUpUpgradeAttempted, "PowerUpUpgradeAttempted"},
      {FxEventTypes::New_Rank_Carousel_Finished, "New_Rank_Carousel_Finished"},
      {FxEventTypes::New_Rank_Carousel_Update, "New_Rank_Carousel_Update"},
      {FxEventTypes::LevelDestroying, "LevelDestroying"},
      {FxEventTypes::UI_LevelEnd_Coin_Up, "UI_LevelEnd_Coin_Up"},
      {FxEventTypes::Fx_ConfettiPop, "Fx_ConfettiPop"},
      {FxEventTypes::Fx_Player_Setup, "Fx_Player_Setup"},
      {FxEventTypes::LevelEndStart, "LevelEndStart"},
      {FxEventTypes::Fx_Saw_Cut, "Fx_Saw_Cut"},
      {FxEventTypes::UI_Chest_Opening, "UI_Chest_Opening"},
      {FxEventTypes::UI_Best_Line_Breached, "UI_Best_Line_Breached"},
      {FxEventTypes::UI_CloseWindow, "UI_CloseWindow"},
      {FxEventTypes::UI_NewProductUnlocked, "UI_NewProductUnlocked"},
      {FxEventTypes::UI_RandomSelectionStepSingle, "UI_RandomSelectionStepSingle"},
      {FxEventTypes::UI_ScrollSnap, "UI_ScrollSnap"},
      {FxEventTypes::UI_SelectStoreProduct, "UI_SelectStoreProduct"},
      {FxEventTypes::UI_RandomUnlockButton, "UI_RandomUnlockButton"},
      {FxEventTypes::UI_LevelEnd_Hit_01, "UI_LevelEnd_Hit_01"},
      {FxEventTypes::UI_LevelEnd_Hit_02, "UI_LevelEnd_Hit_02"},
      {FxEventTypes::UI_LevelEnd_Hit_03, "UI_LevelEnd_Hit_03"},
      {FxEventTypes::Fx_FeverBoost, "Fx_FeverBoost"},
      {FxEventTypes::Collect_Magnet_Collectible, "Collect_Magnet_Collectible"},
      {FxEventTypes::Collect_ChestRoomKey, "Collect_ChestRoomKey"},
      {FxEventTypes::Magnet_Activation, "Magnet_Activation"},
      {FxEventTypes::Reward_Claim, "Reward_Claim"},
  };
  return names;
}
// An added theme needs a row here too, or NameOf gives "Unknown" for it.
inline std::span<const engine::EnumName<FxThemes>> EnumNames(FxThemes) {
  static const engine::EnumName<FxThemes> names[] = {{FxThemes::City, "City"}};
  return names;
}
// Same pattern for collision kinds, which have a table but no NameOf overload here.
inline std::span<const engine::EnumName<FxCollisionTypes>> EnumNames(FxCollisionTypes) {
  static const engine::EnumName<FxCollisionTypes> names[] = {
      {FxCollisionTypes::Generic_Collision_Enter, "Generic_Collision_Enter"}};
  return names;
}

// "Collect_Coin" and so on; "Unknown" outside the enum.
inline const char* NameOf(FxEventTypes type) {
  // Searches by value and not by position, so the order of the rows doesn't matter. Collect_Coin
  // (14) is found at the fifteenth row, while 41 matches none and falls through to "Unknown".
  for (const auto& entry : EnumNames(type)) {
    if (entry.value == type) return entry.name;
  }
  return "Unknown";
}
// With City = 0 as the only row, a theme value of 1 gives "Unknown" and never a null pointer.
inline const char* NameOf(FxThemes theme) {
  for (const auto& entry : EnumNames(theme)) {
    if (entry.value == theme) return entry.name;
  }
  return "Unknown";
}

}  // namespace vantry::Game::Gameplay::Fx
