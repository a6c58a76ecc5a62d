// One permanent upgrade (an editor-set asset under settings/PowerUps/): a cost curve and a value
// curve over its level. Its run-time state (level, free-video offer) lives on the loaded asset for
// the whole run; PowerUpSystem loads it from save record 100 and changes it.
#pragma once
#include <span>
#include <string>

#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/Reflected.h"
#include "engine/tween/Curve.h"
#include "framework/Events/Event.h"
#include "framework/Gameplay/GameplayEvents/PowerUpType.h"

namespace vantry::Game::Gameplay::Systems {

inline std::span<const engine::EnumName<PowerUpType>> EnumNames(PowerUpType) {
  static const engine::EnumName<PowerUpType> names[] = {{PowerUpType::StickLengthIncrease, "StickLengthIncrease"},
                                                        {PowerUpType::FinalJumpBoost, "FinalJumpBoost"},
                                                        {PowerUpType::CurrencyMultiplier, "CurrencyMultiplier"}};
  return names;
}
// "StickLengthIncrease", ... (empty for a value outside the enum).
const char* NameOf(PowerUpType type);

class PowerUp : public engine::Reflected {
 public:
  using PowerUpType = Systems::PowerUpType;
  // The sign the card shows before the value.
  enum class PowerUpValueModifier : int32_t { Plus = 0, Minus = 1, Divide = 2, Multiply = 3 };

  std::string guid;
  PowerUpType type = PowerUpType::StickLengthIncrease;
  std::string name;
  std::string icon;  // sprite path
  PowerUpValueModifier valueModifier = PowerUpValueModifier::Plus;
  engine::Curve valueFunction;
  engine::Curve costFunction;
  int valueDecimalDigits = 0;
  bool valueIsPercentage = false;
  bool canBeUpgradedWithFreeRv = true;
  int freeRvLevelInterval = 4;
  int maxLevel = 100;

  // (canAfford), raised by RefreshAffordability.
  Commons::Events::Event<bool> OnRefreshedAffordability;

  template <class F>
  static void Describe(F& f) {
    f.Field("guid", &PowerUp::guid);
    f.Field("type", &PowerUp::type);
    f.Field("name", &PowerUp::name);
    f.Field("icon", &PowerUp::icon);
    f.Field("valueModifier", &PowerUp::valueModifier);
    f.Field("valueFunction", &PowerUp::valueFunction);
    f.Field("costFunction", &PowerUp::costFunction);
    f.Field("valueDecimalDigits", &PowerUp::valueDecimalDigits);
    f.Field("valueIsPercentage", &PowerUp::valueIsPercentage);
    f.Field("canBeUpgradedWithFreeRv", &PowerUp::canBeUpgradedWithFreeRv);
    f.Field("freeRvLevelInterval", &PowerUp::freeRvLevelInterval);
    f.Field("maxLevel", &PowerUp::maxLevel);
  }

  PowerUpType Type() const { return type; }
  const std::string& Name() const { return name; }
  const std::string& Icon() const { return icon; }
  PowerUpValueModifier ValueModifier() const { return valueModifier; }
  bool ValueIsPercentage() const { return valueIsPercentage; }
  int CurrentLevel() const { return currentLevel; }
  int MaxLevel() const { return maxLevel; }
  bool FreeRvEnabled() const { return freeRvEnabled; }
  bool CanBeUpgradedWithFreeRv() const { return canBeUpgradedWithFreeRv; }
  const std::string& GUID() const { return guid; }

  // floor(cost curve at min(level, the last key's level)). An empty curve throws FrameworkError
  // (argument) "Powerup cost function is undefined!".
  int CalculateCostAtLevel(int level) const;
  // The value curve at min(level, the last key's level), rounded to valueDecimalDigits (ties to
  // even). An empty curve throws "Powerup value function is undefined!".
  float CalculateValueAtLevel(int level) const;
  // cost := the next level's cost; owned >= cost.
  bool CanPlayerAffordUpgrade(int ownedCurrencyAmount, int& cost) const;

  // At maxLevel: raises false. Otherwise applies the free-video rule and raises whether the bank
  // holds the next level's cost.
  void RefreshAffordability();
  // min(level, maxLevel), then RefreshAffordability.
  void SetCurrentLevel(int level);
  void ResetPowerUp();
  void SetFreeRvEnabledState(bool isEnabled) { freeRvEnabled = isEnabled; }
  // With "powerUpRvEnabled" on: the next upgrade is offered for a video when the power-up allows
  // it and currentLevel (not 0) is one short of a multiple of freeRvLevelInterval. Off: unchanged.
  void CheckAndUpdateFreeRvStatePowerUpRv();

 private:
  int currentLevel = 0;
  bool freeRvEnabled = false;
};

inline std::span<const engine::EnumName<PowerUp::PowerUpValueModifier>> EnumNames(PowerUp::PowerUpValueModifier) {
  using M = PowerUp::PowerUpValueModifier;
  static const engine::EnumName<M> names[] = {
      {M::Plus, "Plus"}, {M::Minus, "Minus"}, {M::Divide, "Divide"}, {M::Multiply, "Multiply"}};
  return names;
}

}  // namespace vantry::Game::Gameplay::Systems
