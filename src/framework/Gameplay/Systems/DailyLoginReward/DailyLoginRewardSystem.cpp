/*
 * Turns the number of distinct login days into a day of a repeating reward cycle and carries out
 * the claims for that day. Create checks the settings, then Initialize loads the saved record,
 * counts today, derives the cycle day and fits the claim flags to the cycle. GetOfferedReward
 * picks what to show through IsRewardClaimable; ClaimReward leads, at once or through a timer, to
 * Claim, which gives the reward, records it and then tells the UI. The shared record is saved when
 * its static save event reaches OnSaveRequest.
 */
#include "framework/Gameplay/Systems/DailyLoginReward/DailyLoginRewardSystem.h"

#include <chrono>
#include <stdexcept>

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/Data/Persistence.h"
#include "framework/Data/PersistenceData.h"
#include "framework/Gameplay/Fx/FxSystem.h"
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"
#include "framework/Gameplay/GameplayEvents/PowerUpEvents.h"
#include "framework/Shop/CurrencySystem.h"
#include "framework/UI/UIEvents/UIEvents.h"
#include "framework/Utility/Math/MathUtility.h"
#include "framework/Utility/Timer/TimerUtility.h"

namespace vantry::Game::Gameplay::Systems::DailyLoginReward {

using Commons::Data::DateTime;
using Fx::FxEventTypes;
using ProjectInitializer::Data::PersistenceData;

namespace {

// Ticks are 100 ns long: 86,400 seconds times 10,000,000.
constexpr int64_t kTicksPerDay = 864'000'000'000LL;
// Days from 0001-01-01 (tick 0) to 1970-01-01.
constexpr int64_t kDaysToUnixEpoch = 719'162;

// Rounds down for negative ticks too, where plain division would round towards zero: tick -1 gives
// day -1, not day 0.
int64_t DayNumber(DateTime date) {
  const int64_t ticks = date.ticks;
  return ticks >= 0 ? ticks / kTicksPerDay : -((-ticks + kTicksPerDay - 1) / kTicksPerDay);
}

std::string DateText(DateTime date) {
  const std::chrono::sys_days days{std::chrono::days(DayNumber(date) - kDaysToUnixEpoch)};
  const std::chrono::year_month_day ymd{days};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()));
  return text;
}

std::string RewardText(const DailyLoginReward& reward) {
  return std::string(NameOf(reward.rewardType)) + " " + std::to_string(reward.rewardAmountOptional);
}

void TraceDaily(const std::string& text) {
  if (engine::Trace::Enabled()) engine::Trace::Line("daily", text);
}

// Each day gets its own object, since a shared one would mark several days as claimed together.
DailyLoginRewardPersistence::ClaimStatesArray FreshStates(size_t count) {
  DailyLoginRewardPersistence::ClaimStatesArray states;
  for (size_t i = 0; i < count; ++i) states.push_back(std::make_shared<DailyLoginRewardClaimStates>());
  return states;
}

}  // namespace

std::unique_ptr<DailyLoginRewardSystem> DailyLoginRewardSystem::Create(Commons::Data::ISystemParameters* settings,
                                                                       Dependencies dependencies) {
  // The cast also gives null for null settings, so one test covers both failures and only the
  // message differs.
  const auto* typed = dynamic_cast<const DailyLoginRewardSystemSettings*>(settings);
  if (typed == nullptr) {
    throw std::invalid_argument(settings == nullptr
                                    ? "DailyLoginRewardSystem: no settings (id 1001)"
                                    : "DailyLoginRewardSystem: the settings (id 1001) are not DailyLoginRewardSystemSettings");
  }
  // An empty cycle has to be stopped here because Initialize takes the login count modulo the
  // cycle length.
  if (typed->dailyLoginRewardDataArray.empty()) {
    throw std::invalid_argument("DailyLoginRewardSystemSettings.dailyLoginRewardDataArray: the cycle has no day");
  }
  std::unique_ptr<DailyLoginRewardSystem> system(new DailyLoginRewardSystem(std::move(dependencies)));
  system->Initialize(*typed);
  return system;
}

// Both the save event and a pending claim timer hold a pointer to this object, so both must be
// released before it goes.
DailyLoginRewardSystem::~DailyLoginRewardSystem() {
  if (subscribed) DailyLoginRewardPersistence::OnSaveRequest.Unsubscribe<&DailyLoginRewardSystem::OnSaveRequest>(this);
  if (!claimRewardDelayTimerId.empty()) {
    if (auto* timers = Commons::Utility::Timer::TimerUtility::KeptInstance()) timers->CancelTimer(claimRewardDelayTimerId);
  }
}

// Builds midnight of the local date from its calendar fields. For 1970-01-02 the epoch count is 1,
// which gives day 719,163 times the ticks per day.
DateTime DailyLoginRewardSystem::LocalToday() {
  const engine::Clock::DateTime now = engine::Clock::LocalNow();
  const std::chrono::sys_days date{std::chrono::year(now.year) / std::chrono::month(static_cast<unsigned>(now.month)) /
                                   std::chrono::day(static_cast<unsigned>(now.day))};
  return DateTime{(date.time_since_epoch().count() + kDaysToUnixEpoch) * kTicksPerDay, DateTime::Local};
}

// Compares day numbers, not elapsed hours: from 23:00 to 01:00 the next morning is 1 day.
int DailyLoginRewardSystem::DaysBetween(DateTime from, DateTime to) {
  return static_cast<int>(DayNumber(to) - DayNumber(from));
}

void DailyLoginRewardSystem::Initialize(const DailyLoginRewardSystemSettings& newSettings) {
  // Only the address is kept, so the settings must outlive this system.
  settings = &newSettings;
  // Subscribing comes before the record is updated, so that a save request raised by those updates
  // finds its handler. The flag prevents a second subscription if Initialize runs again.
  if (!subscribed) {
    DailyLoginRewardPersistence::OnSaveRequest.Subscribe<&DailyLoginRewardSystem::OnSaveRequest>(this);
    subscribed = true;
  }
  const DateTime today = LocalToday();
  const size_t cycleLength = settings->dailyLoginRewardDataArray.size();
  // The default record has a login count of 0, which the test below takes as a first start.
  persistence = Commons::Data::Persistence::Instance().GetData(
      PersistenceData::DailyLoginRewardPersistence,
      std::make_shared<DailyLoginRewardPersistence>(today, 0, FreshStates(cycleLength)));
  if (!persistence) {
    // A null record in the file reads as none.
    persistence = std::make_shared<DailyLoginRewardPersistence>(today, 0, FreshStates(cycleLength));
  }

  const int32_t total = persistence->totalUniqueLoginDays;
  std::string how;
  if (total <= 0) {
    hasAtLeastOneDayPassedSinceLastLogin = false;
    how = "first start";
    persistence->UpdateLoginData(today, 1);
  } else {
    // A gap counts as one login day however long it is: a total of 6 and three days away gives 7.
    // The same day or a clock set back leaves the total as it was.
    const int days = DaysBetween(persistence->lastLoginDate, today);
    hasAtLeastOneDayPassedSinceLastLogin = days > 0;
    how = days > 0 ? "new day" : days == 0 ? "same day" : "clock set back " + std::to_string(-days) + " day(s)";
    // Saturates rather than overflowing on a file that holds the largest count.
    persistence->UpdateLoginData(today, days > 0 && total < INT32_MAX ? total + 1 : total);
  }

  const int n = static_cast<int>(cycleLength);
  const int counted = persistence->totalUniqueLoginDays;
  // Maps the count to 1..n. With n = 7, count 7 is day 7, count 8 is day 1 and count 14 is day 7
  // again.
  currentRewardDay = counted % n == 0 ? n : counted % n;

  // Fits the flags to a cycle whose length has changed. Going from 7 days to 5 keeps days 1 to 5;
  // going from 5 to 7 adds two unclaimed days. Values are copied into new objects, and a null
  // entry becomes an unclaimed day.
  if (persistence->ClaimDayCount() != n || !persistence->dailyRewardClaimStatesArray) {
    auto resized = FreshStates(cycleLength);
    const int keep = std::min(persistence->ClaimDayCount(), n);
    for (int i = 0; i < keep; ++i) {
      if (const auto& old = (*persistence->dailyRewardClaimStatesArray)[static_cast<size_t>(i)]) *resized[i] = *old;
    }
    persistence->OverwriteDailyRewardClaimStatesArray(std::move(resized));
  }
  // The new-day condition matters: without it, restarting the game later on day 1 would clear
  // claims already made that day. In a one-day cycle the flags are cleared on each new day.
  if (currentRewardDay == 1 && hasAtLeastOneDayPassedSinceLastLogin) persistence->ResetDailyClaimStates();

  TraceDaily("login " + DateText(today) + " " + how + " total " + std::to_string(counted) + " day " +
             std::to_string(currentRewardDay) + "/" + std::to_string(n));
}

// SetData goes first so that Save writes this record, including one that was created here as a
// default.
void DailyLoginRewardSystem::OnSaveRequest() {
  if (!persistence) return;
  auto& store = Commons::Data::Persistence::Instance();
  store.SetData(PersistenceData::DailyLoginRewardPersistence, persistence);
  store.Save();
}

void DailyLoginRewardSystem::ClaimReward(const DailyLoginReward& reward, bool isPremium, std::optional<float> delay) {
  if (!delay) {
    Claim(reward, isPremium);
    return;
  }
  auto& timers = Commons::Utility::Timer::TimerUtility::RequiredInstance();
  claimRewardDelayTimerId = timers.RegisterTimer(
      *delay, Commons::Utility::Timer::CountdownScope::Game, [this, reward, isPremium](const std::string& id) {
        // An earlier timer is not cancelled when a new one is registered; it still expires, but
        // its id no longer matches and it does nothing.
        if (id != claimRewardDelayTimerId) return;
        // Cleared before Claim, because a handler that Claim triggers could schedule another
        // delayed claim, whose id would otherwise be wiped.
        claimRewardDelayTimerId.clear();
        Claim(reward, isPremium);
      });
}

// LegendaryRandomSkin asks for both classes, rider first, so the result holds up to two entries.
// It is empty without the store hook, which makes skin rewards unclaimable.
std::vector<int> DailyLoginRewardSystem::DrawableLegendaryClasses(DailyLoginRewardType type) const {
  std::vector<int> classes;
  if (!dependencies.hasDrawableLegendary) return classes;
  const bool rider = type == DailyLoginRewardType::LegendaryPlayerSkin || type == DailyLoginRewardType::LegendaryRandomSkin;
  const bool stick = type == DailyLoginRewardType::LegendaryStickSkin || type == DailyLoginRewardType::LegendaryRandomSkin;
  if (rider && dependencies.hasDrawableLegendary(kRiderClass)) classes.push_back(kRiderClass);
  if (stick && dependencies.hasDrawableLegendary(kStickClass)) classes.push_back(kStickClass);
  return classes;
}

bool DailyLoginRewardSystem::IsRewardClaimable(const DailyLoginReward& reward) const {
  const int raw = static_cast<int>(reward.rewardType);
  // The type comes from edited data and may hold a number outside the enum, which is refused here.
  if (raw < 0 || raw > 7) return false;
  switch (reward.rewardType) {
    // None counts as claimable, so a side whose own reward is None offers it and its fallbacks are
    // not reached.
    case DailyLoginRewardType::None:
    case DailyLoginRewardType::Currency:
    case DailyLoginRewardType::Magnet:
      return true;
    case DailyLoginRewardType::Upgrade_StickLengthAndFinalBoost:
    case DailyLoginRewardType::Upgrade_AllPowerUps: {
      if (!dependencies.powerUps) return false;
      const bool stickAndBoostOnly = reward.rewardType == DailyLoginRewardType::Upgrade_StickLengthAndFinalBoost;
      for (const PowerUpState& p : dependencies.powerUps()) {
        const bool matches = !stickAndBoostOnly || p.type == PowerUpType::StickLengthIncrease ||
                             p.type == PowerUpType::FinalJumpBoost;
        // One matching power-up below its maximum is enough. With stick length at 10/10 and final
        // boost at 3/10 the reward is claimable; with both at 10/10 it is not, whatever the coin
        // multiplier's level.
        if (matches && p.currentLevel < p.maxLevel) return true;
      }
      return false;
    }
    case DailyLoginRewardType::LegendaryPlayerSkin:
    case DailyLoginRewardType::LegendaryStickSkin:
    case DailyLoginRewardType::LegendaryRandomSkin:
      return !DrawableLegendaryClasses(reward.rewardType).empty();
  }
  return false;
}

bool DailyLoginRewardSystem::HasRewardBeenClaimedForDay(int day, bool isPremiumReward) const {
  return persistence->HasRewardBeenClaimedForDay(day, isPremiumReward);
}

// Looks only at what can be given, not at whether the day has been claimed;
// HasRewardBeenClaimedForDay answers that. In a cycle of 7, day 7 reads index 6, while 0 and 8
// throw.
DailyLoginReward DailyLoginRewardSystem::GetOfferedReward(int day, bool isPremium) const {
  const int n = static_cast<int>(settings->dailyLoginRewardDataArray.size());
  if (day < 1 || day > n) throw std::out_of_range("Day number is not valid");
  const DailyLoginRewardData& data = settings->dailyLoginRewardDataArray[static_cast<size_t>(day - 1)];
  const DailyLoginReward* chain[] = {
      isPremium ? &data.premiumReward : &data.freeReward,
      isPremium ? &data.premiumRewardFallback : &data.freeRewardFallback,
      isPremium ? &settings->defaultPremiumRewardFallback : &settings->defaultFreeRewardFallback};
  for (const DailyLoginReward* reward : chain) {
    if (IsRewardClaimable(*reward)) return *reward;
  }
  return DailyLoginReward(DailyLoginRewardType::None, 0, "");
}

void DailyLoginRewardSystem::RaiseEffect(FxEventTypes type, const Fx::FxArguments::FxEventArgs* args) const {
  if (!dependencies.fx) return;
  if (Fx::FxSystem* bus = dependencies.fx()) bus->Invoke(type, args);
}

// Levels are not changed here: an event asks for the full amount for each selected power-up,
// without splitting it and without checking the maximum level.
void DailyLoginRewardSystem::LevelUpPowerUps(const DailyLoginReward& reward, bool stickAndBoostOnly) {
  if (dependencies.powerUps) {
    for (const PowerUpState& p : dependencies.powerUps()) {
      if (stickAndBoostOnly && p.type != PowerUpType::StickLengthIncrease && p.type != PowerUpType::FinalJumpBoost) continue;
      PowerUpEvents::TriggerPowerUpLevelUpFromDailyLoginReward(p.powerUp, reward.rewardAmountOptional);
    }
  }
  const Fx::FxArguments::FxUIBoosterButtonArgs booster(PowerUpType::CurrencyMultiplier, true);
  RaiseEffect(FxEventTypes::PowerUpUpgradeAttempted, &booster);
  RaiseEffect(FxEventTypes::Reward_Claim);
}

bool DailyLoginRewardSystem::GiveLegendary(DailyLoginRewardType type) {
  // Drawn only among the classes that have a candidate, by the same filter as IsRewardClaimable,
  // so a claimable skin reward always gives a skin.
  const std::vector<int> classes = DrawableLegendaryClasses(type);
  if (classes.empty() || !dependencies.unlockRandomLegendary) return false;
  // With two classes the drawn number is an index into the list, so it has to be 0 or 1.
  const int productClass =
      classes.size() == 1 ? classes[0]
                          : classes[static_cast<size_t>(Commons::Utility::Math::MathUtility::NextRandom(0, 2))];
  Commons::Store::Data::ProductData* product = dependencies.unlockRandomLegendary(productClass);
  // The draw can still come back empty; returning false before any event lets Claim leave the day
  // unrecorded.
  if (product == nullptr) return false;
  UI::UIEvents::TriggerDailyLoginRewardSkinUnlocked(product);
  RaiseEffect(FxEventTypes::UI_NewProductUnlocked);
  return true;
}

// Does not consult the claim flags, so callers check them first. The claim is booked on
// currentRewardDay as it stands when this runs, which for a delayed claim is when the timer
// expires.
void DailyLoginRewardSystem::Claim(DailyLoginReward reward, bool isPremium) {
  const std::string side = isPremium ? "premium" : "free";
  switch (reward.rewardType) {
    case DailyLoginRewardType::Currency:
      if (dependencies.currency) {
        if (auto* bank = dependencies.currency()) {
          const int owned = bank->AddSoftCurrency(reward.rewardAmountOptional, false);
          // The UI gets the value returned by the bank, not the amount added.
          UI::UIEvents::TriggerCurrencyAmountUpdated(owned);
        }
      }
      RaiseEffect(FxEventTypes::Reward_Claim);
      break;
    case DailyLoginRewardType::Upgrade_StickLengthAndFinalBoost:
      LevelUpPowerUps(reward, true);
      break;
    case DailyLoginRewardType::Upgrade_AllPowerUps:
      LevelUpPowerUps(reward, false);
      break;
    case DailyLoginRewardType::Magnet:
      GameplayEvents::TriggerMagnetActivationRequest(reward.rewardAmountOptional, true);
      RaiseEffect(FxEventTypes::Reward_Claim);
      break;
    case DailyLoginRewardType::LegendaryPlayerSkin:
    case DailyLoginRewardType::LegendaryStickSkin:
    case DailyLoginRewardType::LegendaryRandomSkin:
      if (!GiveLegendary(reward.rewardType)) {
        // Recording it would mark a reward as given (after a video, on the premium side) that
        // the player never got; the day stays claimable.
        engine::Log::Warning("[DailyLoginRewardSystem] no locked legendary skin to give for " +
                             std::string(NameOf(reward.rewardType)) + "; the claim is not recorded");
        TraceDaily("claim day " + std::to_string(currentRewardDay) + " " + side + " " + RewardText(reward) +
                   " nothing to give, not recorded");
        return;
      }
      break;
    // A None reward gives nothing but is still recorded as claimed below.
    default:
      break;
  }
  // Recorded before the UI event, so a handler asking whether today's reward is claimed already
  // gets true.
  persistence->ClaimRewardForDay(currentRewardDay, isPremium);
  TraceDaily("claim day " + std::to_string(currentRewardDay) + " " + side + " " + RewardText(reward));
  // The pointer refers to this call's own copy and is valid only during the event; a handler that
  // needs the reward later must copy it.
  UI::UIEvents::TriggerDailyLoginRewardClaimed(&reward, isPremium);
}

ENGINE_REGISTER_TYPE(DailyLoginRewardSystemSettings,
                     "vantry.Game.Gameplay.Systems.DailyLoginReward.DailyLoginRewardSystemSettings");

}  // namespace vantry::Game::Gameplay::Systems::DailyLoginReward
