/*
 * Prices and values an upgrade from two curves over its level, and tells listeners whether the
 * next level is affordable. A level change runs through RefreshAffordability, which also updates
 * the free-video offer.
 */
#include "gameplay/PowerUps/PowerUp.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/TypeRegistry.h"
#include "framework/Init/BaseGameSystems.h"
#include "framework/Utility/FrameworkError.h"
#include "gameplay/Utility/ABParameter.h"

namespace vantry::Game::Gameplay::Systems {

ENGINE_REGISTER_TYPE(PowerUp, "vantry.Game.Gameplay.Systems.PowerUp");

namespace {

using Commons::Utility::FrameworkError;

// The level the curve is read at: levels past the last key read the last key's level.
float CurveLevel(const engine::Curve& curve, int level, const char* undefinedMessage) {
  if (curve.KeyCount() == 0) throw FrameworkError(FrameworkError::Kind::Argument, undefinedMessage);
  // With the last key at 10, level 15 reads the curve at 10.
  const int last = static_cast<int>(std::floor(curve.LastKeyTime()));
  return static_cast<float>(std::min(last, level));
}

}  // namespace

const char* NameOf(PowerUpType type) {
  for (const auto& entry : EnumNames(type)) {
    if (entry.value == type) return entry.name;
  }
  return "";
}

int PowerUp::CalculateCostAtLevel(int level) const {
  const float x = CurveLevel(costFunction, level, "Powerup cost function is undefined!");
  return static_cast<int>(std::floor(costFunction.Evaluate(x)));
}

float PowerUp::CalculateValueAtLevel(int level) const {
  const float x = CurveLevel(valueFunction, level, "Powerup value function is undefined!");
  const double value = static_cast<double>(valueFunction.Evaluate(x));
  // The limits keep the scale between 1 and 1e15. With one digit, 1.25 becomes 12.5, rounds to 12
  // and gives 1.2.
  const double scale = std::pow(10.0, std::clamp(valueDecimalDigits, 0, 15));
  // nearbyint rounds half to even in the default rounding mode.
  return static_cast<float>(std::nearbyint(value * scale) / scale);
}

bool PowerUp::CanPlayerAffordUpgrade(int ownedCurrencyAmount, int& cost) const {
  // The cost is written even when the answer is false.
  cost = CalculateCostAtLevel(currentLevel + 1);
  return ownedCurrencyAmount >= cost;
}

void PowerUp::RefreshAffordability() {
  // No next level is priced here, and the free-video flag stays as it was.
  if (currentLevel >= maxLevel) {
    OnRefreshedAffordability.Raise(false);
    return;
  }
  const auto& bank = Commons::Init::BaseGameSystems::CurrencySystem;
  const int owned = bank ? bank->SoftCurrencyAmount() : 0;
  const int cost = CalculateCostAtLevel(currentLevel + 1);
  // Comes before the event, so listeners read the updated offer.
  CheckAndUpdateFreeRvStatePowerUpRv();
  OnRefreshedAffordability.Raise(owned >= cost);
}

void PowerUp::SetCurrentLevel(int level) {
  currentLevel = std::min(level, maxLevel);
  RefreshAffordability();
}

void PowerUp::ResetPowerUp() {
  // Raises no event, unlike SetCurrentLevel.
  currentLevel = 0;
  freeRvEnabled = false;
}

void PowerUp::CheckAndUpdateFreeRvStatePowerUpRv() {
  if (!Utility::ABParameter<bool>("powerUpRvEnabled")) return;
  // With an interval of 4, levels 3, 7 and 11 qualify. The interval test precedes the modulo to
  // prevent division by zero.
  freeRvEnabled = canBeUpgradedWithFreeRv && currentLevel != 0 && freeRvLevelInterval >= 1 &&
                  currentLevel % freeRvLevelInterval == freeRvLevelInterval - 1;
}

}  // namespace vantry::Game::Gameplay::Systems
