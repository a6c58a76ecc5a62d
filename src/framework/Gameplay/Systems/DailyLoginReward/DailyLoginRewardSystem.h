// The daily login reward: counts the distinct calendar days (local) on which the game started,
// gives the day of the repeating cycle that this makes, and carries out the free and premium
// claims. Owns save record 301; every change of it is written to the file at once. Created at
// start-up by the registry; the day advances only then. Main thread only.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/Data/ISystemParameters.h"
#include "framework/Data/Records/DailyLoginRewardPersistence.h"
#include "framework/Gameplay/Fx/FxArguments.h"
#include "framework/Gameplay/GameplayEvents/PowerUpType.h"
#include "framework/Gameplay/Systems/DailyLoginReward/DailyLoginRewardSystemSettings.h"

namespace vantry::Commons::Shop {
class CurrencySystem;
}
namespace vantry::Commons::Store::Data {
class ProductData;
}
namespace vantry::Game::Gameplay::Fx {
class FxSystem;
}  // namespace vantry::Game::Gameplay::Fx
namespace vantry::Game::Gameplay::Systems {
class PowerUp;
}

namespace vantry::Game::Gameplay::Systems::DailyLoginReward {

class DailyLoginRewardSystem {
 public:
  static constexpr int kRiderClass = 0;
  static constexpr int kStickClass = 1;
  static constexpr const char* kUnlockType = "DailyLoginUnlock";

  // A power-up as the claims see it.
  struct PowerUpState {
    PowerUp* powerUp = nullptr;
    PowerUpType type = PowerUpType::StickLengthIncrease;
    int currentLevel = 0;
    int maxLevel = 0;
  };
  // The systems the claims reach; an empty slot is a system that is not there (nothing to level,
  // no skin to give, no effects, no coins).
  struct Dependencies {
    std::function<Commons::Shop::CurrencySystem*()> currency;
    std::function<Fx::FxSystem*()> fx;
    // PowerUpSystem.PowerUpsArray, in array order.
    std::function<std::vector<PowerUpState>()> powerUps;
    // Whether the store's random draw would find a locked legendary product of the class (0 rider,
    // 1 stick). The claimability test and the draw use this one filter.
    std::function<bool(int productClass)> hasDrawableLegendary;
    // Draws a random locked legendary product of the class, unlocks it with kUnlockType (price
    // level bypassed, not left unclaimed) and equips it; nullptr when there was none.
    std::function<Commons::Store::Data::ProductData*(int productClass)> unlockRandomLegendary;
  };

  // Takes settings as DailyLoginRewardSystemSettings (std::invalid_argument when missing, of
  // another type, or with an empty cycle) and initialises.
  static std::unique_ptr<DailyLoginRewardSystem> Create(Commons::Data::ISystemParameters* settings,
                                                        Dependencies dependencies = {});
  ~DailyLoginRewardSystem();

  // Counts today (local calendar date), works out the day of the cycle, fits the claim flags to
  // the cycle's length and starts a new cycle with nothing claimed. Writes the save file.
  void Initialize(const DailyLoginRewardSystemSettings& settings);

  // Gives the reward and records the claim for today. With a delay (seconds, game time) the claim
  // runs when the timer expires; a later delayed claim replaces a pending one.
  void ClaimReward(const DailyLoginReward& reward, bool isPremium, std::optional<float> delay = std::nullopt);
  bool IsRewardClaimable(const DailyLoginReward& reward) const;
  bool HasRewardBeenClaimedForDay(int day, bool isPremiumReward) const;
  // What day `day` (1-based) offers on one side: its reward, else its fallback, else the default
  // fallback, whichever is claimable first; a None reward (amount 0, no icon) when none is.
  DailyLoginReward GetOfferedReward(int day, bool isPremium) const;

  int CurrentRewardDay() const { return currentRewardDay; }
  bool HasTodaysFreeRewardBeenClaimed() const { return HasRewardBeenClaimedForDay(currentRewardDay, false); }
  bool HasTodaysPremiumRewardBeenClaimed() const { return HasRewardBeenClaimedForDay(currentRewardDay, true); }
  bool IsFirstDay() const { return persistence->totalUniqueLoginDays == 1; }
  bool HasAtLeastOneDayPassedSinceLastLogin() const { return hasAtLeastOneDayPassedSinceLastLogin; }
  int FirstDayDailyLoginActivationLevelNumber() const { return settings->firstDayDailyLoginActivationLevelNumber; }
  const std::vector<DailyLoginRewardData>& DailyLoginRewardsArray() const { return settings->dailyLoginRewardDataArray; }
  const DailyLoginReward& DefaultFreeRewardFallback() const { return settings->defaultFreeRewardFallback; }
  const DailyLoginReward& DefaultPremiumRewardFallback() const { return settings->defaultPremiumRewardFallback; }
  const DailyLoginRewardPersistence& Persistence() const { return *persistence; }

  // Today as the record stores it: the local calendar date at 00:00, kind local.
  static Commons::Data::DateTime LocalToday();
  // Whole calendar days from `from` to `to` (negative when `to` is earlier).
  static int DaysBetween(Commons::Data::DateTime from, Commons::Data::DateTime to);

 private:
  explicit DailyLoginRewardSystem(Dependencies dependencies) : dependencies(std::move(dependencies)) {}
  void OnSaveRequest();
  void Claim(DailyLoginReward reward, bool isPremium);
  // The classes among {rider, stick} that a draw can give from.
  std::vector<int> DrawableLegendaryClasses(DailyLoginRewardType type) const;
  bool GiveLegendary(DailyLoginRewardType type);
  void LevelUpPowerUps(const DailyLoginReward& reward, bool stickAndBoostOnly);
  void RaiseEffect(Fx::FxEventTypes type, const Fx::FxArguments::FxEventArgs* args = nullptr) const;

  Dependencies dependencies;
  const DailyLoginRewardSystemSettings* settings = nullptr;
  std::shared_ptr<DailyLoginRewardPersistence> persistence;
  bool hasAtLeastOneDayPassedSinceLastLogin = false;
  int currentRewardDay = 1;
  std::string claimRewardDelayTimerId;
  bool subscribed = false;
};

}  // namespace vantry::Game::Gameplay::Systems::DailyLoginReward
