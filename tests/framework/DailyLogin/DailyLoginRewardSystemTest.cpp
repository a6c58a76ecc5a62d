// The daily login reward: login days counted by local calendar date through the replaceable
// clock, the cycle's day, the claim flags and what each claim gives, all as the save file holds it.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fakes/FakeClock.h"
#include "fakes/GameFixture.h"
#include "fakes/LogCapture.h"
#include "framework/Data/Persistence.h"
#include "framework/Data/PersistenceData.h"
#include "framework/Gameplay/Fx/FxSystem.h"
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"
#include "framework/Gameplay/GameplayEvents/PowerUpEvents.h"
#include "framework/Gameplay/Systems/DailyLoginReward/DailyLoginRewardSystem.h"
#include "framework/Shop/CurrencySystem.h"
#include "framework/Shop/CurrencySystemParameters.h"
#include "framework/UI/UIEvents/UIEvents.h"

namespace {

using namespace vantry::Game::Gameplay::Systems::DailyLoginReward;
using vantry::Commons::Data::DateTime;
using vantry::Commons::Data::Persistence;
using vantry::Commons::Shop::CurrencySystem;
using vantry::Game::Gameplay::Fx::FxEventTypes;
using vantry::Game::Gameplay::Fx::FxSystem;
using vantry::Game::Gameplay::Systems::PowerUp;
using vantry::Game::Gameplay::Systems::PowerUpType;
using vantry::Game::UI::UIEvents;
using vantry::ProjectInitializer::Data::PersistenceData;
using T = DailyLoginRewardType;
using Store = vantry::Commons::Store::Data::ProductData;

// The non-empty icon and the default amount of 1 make a reward built here distinguishable from the
// blank one offered when nothing can be given.
DailyLoginReward R(T type, int amount = 1) { return DailyLoginReward(type, amount, "sprites/icon"); }

// Runs the real reward system, bank and effects bus on a fake clock, with power-ups and legendary
// skins replaced by plain fields. Effects, unlocks and the handlers of single tests append to one
// list, so a test can compare the order of events across all of them.
class DailyLoginTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    clock.emplace();  // after the engine reset, which restores the system clock
    StartTimers();
    StartAudio();
    SetCycle(3);
    // The bus needs the audio system that StartAudio puts in the scene, so it cannot be built
    // earlier.
    bus = std::make_unique<FxSystem>(*engine::FindFirstObjectOfType<vantry::Commons::Audio::AudioSystem>(), *fxSettings);
    for (FxEventTypes e : {FxEventTypes::Reward_Claim, FxEventTypes::PowerUpUpgradeAttempted,
                           FxEventTypes::UI_NewProductUnlocked}) {
      // The event type is captured by value because the loop variable is gone by the time the
      // listener runs.
      bus->AddListenerTo(e, vantry::Game::Gameplay::Fx::FxListener([this, e](const auto* args) {
        std::string line = std::string("fx ") + vantry::Game::Gameplay::Fx::NameOf(e);
        // Only booster button arguments carry a type and an afford flag; for other arguments, or
        // none, the cast gives null and the line stays at the event name.
        if (auto* b = dynamic_cast<const vantry::Game::Gameplay::Fx::FxArguments::FxUIBoosterButtonArgs*>(args)) {
          line += " type " + std::to_string(static_cast<int>(b->type)) + (b->canAfford ? " afford" : "");
        }
        heard.push_back(line);
      }));
    }
    vantry::Commons::Shop::CurrencySystemParameters bankSettings;
    bank = CurrencySystem::Create(&bankSettings);
  }
  void TearDown() override {
    // The system goes first because its dependencies hand out a raw pointer to the bank. The fake
    // clock is removed before the base fixture shuts down.
    system.reset();
    bank.reset();
    clock.reset();
    GameFixture::TearDown();
  }

  // A cycle of n days: day d gives d * 100 coins free and a magnet of d * 60 s premium.
  void SetCycle(int n) {
    // This frees the settings that a running system reads through a raw pointer, unless someone
    // else shares them, so StartOn must follow before that system is used again.
    settings = std::make_shared<DailyLoginRewardSystemSettings>();
    for (int d = 1; d <= n; ++d) {
      DailyLoginRewardData day;
      day.freeReward = R(T::Currency, d * 100);
      day.freeRewardFallback = R(T::Currency, 10);
      day.premiumReward = R(T::Magnet, d * 60);
      day.premiumRewardFallback = R(T::Currency, 20);
      settings->dailyLoginRewardDataArray.push_back(day);
    }
    // The amounts tell the fallbacks apart: 10 and 20 come from a day, 1 and 2 from the defaults.
    settings->defaultFreeRewardFallback = R(T::Currency, 1);
    settings->defaultPremiumRewardFallback = R(T::Currency, 2);
  }

  // Each callback looks at the fixture when it is called, so a test can change the power-ups or
  // the skin stock after the system has been created.
  DailyLoginRewardSystem::Dependencies Deps() {
    DailyLoginRewardSystem::Dependencies deps;
    deps.currency = [this] { return bank.get(); };
    deps.fx = [this] { return bus.get(); };
    deps.powerUps = [this] { return powerUps; };
    deps.hasDrawableLegendary = [this](int c) { return legendaries[c] > 0; };
    // Each unlock takes one skin from the stock of its class, and an empty class gives null.
    deps.unlockRandomLegendary = [this](int c) -> Store* {
      if (legendaries[c] == 0) return nullptr;
      --legendaries[c];
      heard.push_back("unlock class " + std::to_string(c));
      // The address of the counter serves as a non-null token. No product lies behind it, so it
      // must not be dereferenced.
      return reinterpret_cast<Store*>(&legendaries[c]);
    };
    return deps;
  }

  // Starts the game on the given local date: the system is made as at start-up, from the file.
  void StartOn(int year, unsigned month, unsigned day, int hour = 12) {
    // The old system is destroyed before the loaded store is dropped, and the clock is set before
    // Create, because creating the system is what counts the login day. The hour is UTC; it equals
    // local time only while the clock has no offset.
    system.reset();
    Persistence::ResetForTests();
    clock->Set(fakes::FakeClock::FromUtc(year, month, day, hour, 0, 0));
    system = DailyLoginRewardSystem::Create(settings.get(), Deps());
  }

  // Record 301 as the save file holds it.
  std::shared_ptr<DailyLoginRewardPersistence> FromFile() {
    // Dropping the loaded store first forces a read from disk, so the result shows what was saved
    // and not what is in memory. The second reset leaves no store behind from this look. A record
    // that is absent from the file comes back as null.
    Persistence::ResetForTests();
    auto record = Persistence::Instance().GetData(PersistenceData::DailyLoginRewardPersistence,
                                                  std::shared_ptr<DailyLoginRewardPersistence>());
    Persistence::ResetForTests();
    return record;
  }

  std::optional<fakes::FakeClock> clock;
  std::shared_ptr<DailyLoginRewardSystemSettings> settings;
  std::unique_ptr<FxSystem> bus;
  std::unique_ptr<CurrencySystem> bank;
  std::unique_ptr<DailyLoginRewardSystem> system;
  std::vector<DailyLoginRewardSystem::PowerUpState> powerUps;
  // Skins still locked, by class: index 0 holds the riders and index 1 the sticks.
  int legendaries[2] = {0, 0};
  std::vector<std::string> heard;
};

// The steps build on each other through one save file, so their order matters. In this cycle of 3
// the reward day is (total - 1) % 3 + 1: a total of 4 gives day 1 and a total of 5 gives day 2.
TEST_F(DailyLoginTest, LoginDaysAreCountedByCalendarDayAndTheFileFollows) {
  struct Step {
    const char* what;
    int year;
    unsigned month, day;
    int hour;
    int total, rewardDay;
    bool firstDay;
    bool alreadyClaimed;  // the day's free reward, claimed at an earlier start
  };
  // A cycle of 3; the free reward of the current day is claimed after every start.
  const Step steps[] = {
      {"first start ever", 2024, 3, 10, 9, 1, 1, true, false},
      {"again the same day", 2024, 3, 10, 22, 1, 1, true, true},
      {"the next day", 2024, 3, 11, 8, 2, 2, false, false},
      {"ten days later: the next day of the cycle", 2024, 3, 21, 8, 3, 3, false, false},
      {"after the last day: day 1 again, flags cleared", 2024, 3, 22, 8, 4, 1, false, false},
      {"clock set back a day: nothing counted, nothing cleared", 2024, 3, 21, 8, 4, 1, false, true},
      {"back to the right date: one more day", 2024, 3, 22, 8, 5, 2, false, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    StartOn(s.year, s.month, s.day, s.hour);
    EXPECT_EQ(system->Persistence().TotalUniqueLoginDays(), s.total);
    EXPECT_EQ(system->CurrentRewardDay(), s.rewardDay);
    EXPECT_EQ(system->IsFirstDay(), s.firstDay);
    EXPECT_EQ(system->HasTodaysFreeRewardBeenClaimed(), s.alreadyClaimed);
    // A reward of type None gives nothing but still marks the day as claimed, which is what the
    // next start has to find.
    if (!system->HasTodaysFreeRewardBeenClaimed()) system->ClaimReward(R(T::None), false);

    const auto file = FromFile();
    ASSERT_TRUE(file);
    EXPECT_EQ(file->totalUniqueLoginDays, s.total);
    // After the clock goes back to the 21st that date is stored, which is why returning to the
    // 22nd counts as a new day and raises the total from 4 to 5.
    EXPECT_EQ(file->lastLoginDate, DailyLoginRewardSystem::LocalToday()) << "the stored date is today, also backwards";
    EXPECT_EQ(file->lastLoginDate.kind, DateTime::Local);
    EXPECT_TRUE(file->HasRewardBeenClaimedForDay(s.rewardDay, false));
  }
}

TEST_F(DailyLoginTest, ANewCycleClearsEveryFlagButALaterDayOfTheSameCycleKeepsThem) {
  StartOn(2024, 3, 10);
  system->ClaimReward(R(T::None), false);
  system->ClaimReward(R(T::None), true);
  StartOn(2024, 3, 11);
  // The flag was set on day 1 and has survived a restart on the next date.
  EXPECT_TRUE(system->HasRewardBeenClaimedForDay(1, true)) << "day 2 of the same cycle";
  StartOn(2024, 3, 12);
  // This fourth counted day starts the second cycle of 3, and that start clears the flags for both
  // tracks.
  StartOn(2024, 3, 13);
  EXPECT_EQ(system->CurrentRewardDay(), 1);
  for (int d = 1; d <= 3; ++d) {
    EXPECT_FALSE(system->HasRewardBeenClaimedForDay(d, false));
    EXPECT_FALSE(system->HasRewardBeenClaimedForDay(d, true));
  }
}

TEST_F(DailyLoginTest, TheDayIsTheLocalCalendarDay) {
  // 23:30 UTC is already the next day two hours east of UTC, and a stored date in the ambiguous
  // daylight-saving kind with a time of day still reads as its calendar day.
  StartOn(2024, 3, 10, 12);
  clock->SetLocalOffset(std::chrono::hours(2));
  // 23:00 UTC plus two hours is 01:00 on 11 March, so a second day is counted although the UTC
  // date is still the 10th.
  StartOn(2024, 3, 10, 23);
  EXPECT_EQ(system->Persistence().TotalUniqueLoginDays(), 2);

  // A tick is 100 ns, so 36,000,000,000 ticks are one hour. The two dates lie 23 and 24 hours
  // after the same midnight: one hour apart, yet one calendar day.
  const DateTime lateEvening{DailyLoginRewardSystem::LocalToday().ticks + 23 * 36'000'000'000LL,
                             DateTime::LocalAmbiguous};
  const DateTime nextMidnight{DailyLoginRewardSystem::LocalToday().ticks + 864'000'000'000LL, DateTime::Local};
  EXPECT_EQ(DailyLoginRewardSystem::DaysBetween(lateEvening, nextMidnight), 1);
  // The result is signed, which lets the system tell a clock set back from a new day.
  EXPECT_EQ(DailyLoginRewardSystem::DaysBetween(nextMidnight, lateEvening), -1);
}

// Growing the cycle from 7 to 10 days adds unclaimed days at the end, and shrinking it to 5 cuts
// days 6 and 7; the days in both lengths keep their flags.
TEST_F(DailyLoginTest, ACycleOfAnotherLengthKeepsTheFlagsOfTheDaysBothHave) {
  struct Case {
    int newLength;
    std::vector<bool> expectFree;
  };
  for (const Case& c : {Case{10, {true, false, true, false, true, false, true, false, false, false}},
                        Case{5, {true, false, true, false, true}}}) {
    SCOPED_TRACE(c.newLength);
    // Without a file each case begins at a first start, free of the record left by the case
    // before.
    std::filesystem::remove(Persistence::FilePath());
    SetCycle(7);
    StartOn(2024, 3, 10);
    DailyLoginRewardPersistence::ClaimStatesArray states;
    for (int d = 0; d < 7; ++d) {
      // Index 0 is day 1, so the free rewards of days 1, 3, 5 and 7 are marked as claimed and no
      // premium one is.
      states.push_back(std::make_shared<DailyLoginRewardClaimStates>(DailyLoginRewardClaimStates{d % 2 == 0, false}));
    }
    // The accessor gives read-only access, hence the cast. The states must reach the file, since
    // the next StartOn drops the loaded store and reads it again.
    const_cast<DailyLoginRewardPersistence&>(system->Persistence()).OverwriteDailyRewardClaimStatesArray(states);
    SetCycle(c.newLength);
    // The date is unchanged, so no day is counted and no new cycle clears the flags; the new
    // length is the only difference.
    StartOn(2024, 3, 10);
    const auto file = FromFile();
    ASSERT_EQ(file->ClaimDayCount(), c.newLength);
    for (int d = 1; d <= c.newLength; ++d) EXPECT_EQ(file->HasRewardBeenClaimedForDay(d, false), c.expectFree[d - 1]) << d;
  }
}

TEST_F(DailyLoginTest, ADayOutsideTheCycleIsRefused) {
  StartOn(2024, 3, 10);
  // Days count from 1, so a cycle of 3 accepts 1 to 3; these values are the two just outside and a
  // negative one.
  for (int day : {0, 4, -1}) {
    try {
      system->HasRewardBeenClaimedForDay(day, false);
      // Reached only when the call did not throw.
      ADD_FAILURE() << day;
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ(e.what(), "Day number is not valid");
    }
  }
  EXPECT_THROW(system->GetOfferedReward(4, true), std::out_of_range);
}

TEST_F(DailyLoginTest, ACoinRewardRefreshesTheCoinDisplayBeforeTheClaimIsRecorded) {
  StartOn(2024, 3, 10);
  // Both handlers ask the system at the moment they run whether the claim is already recorded, so
  // the suffix shows on which side of the recording each event was raised.
  auto shown = UIEvents::OnCurrencyAmountUpdated.Subscribe([&](int owned) {
    heard.push_back("coins " + std::to_string(owned) + (system->HasTodaysFreeRewardBeenClaimed() ? " recorded" : ""));
  });
  auto claimed = UIEvents::OnDailyLoginRewardClaimed.Subscribe([&](DailyLoginReward* r, bool premium) {
    heard.push_back("claimed " + std::to_string(r->RewardAmountOptional()) + (premium ? " premium" : " free") +
                    (system->HasTodaysFreeRewardBeenClaimed() ? " recorded" : ""));
  });
  system->ClaimReward(R(T::Currency, 500), false);
  EXPECT_EQ(heard, (std::vector<std::string>{"coins 500", "fx Reward_Claim", "claimed 500 free recorded"}));
  EXPECT_EQ(bank->SoftCurrencyAmount(), 500);
  // The events outlive the test while the handlers refer to its locals, so both must be
  // unsubscribed.
  UIEvents::OnCurrencyAmountUpdated.Unsubscribe(shown);
  UIEvents::OnDailyLoginRewardClaimed.Unsubscribe(claimed);
}

TEST_F(DailyLoginTest, EachRewardTypeGivesWhatItNames) {
  int boosts[3] = {0, 0, 0};
  // These addresses are only identities to compare. There are no power-up objects behind them.
  PowerUp* const p[3] = {reinterpret_cast<PowerUp*>(&boosts[0]), reinterpret_cast<PowerUp*>(&boosts[1]),
                         reinterpret_cast<PowerUp*>(&boosts[2])};
  // Each entry holds the power-up, its type, its level and its maximum. The last is already at 5
  // of 5, and the cases below still expect a level-up event for it: a claim does not repeat the
  // check made for an offer.
  powerUps = {{p[0], PowerUpType::CurrencyMultiplier, 1, 5},
              {p[1], PowerUpType::StickLengthIncrease, 1, 5},
              {p[2], PowerUpType::FinalJumpBoost, 5, 5}};
  auto levelled = vantry::Game::Gameplay::PowerUpEvents::OnPowerUpLevelUpFromDailyLoginReward.Subscribe(
      [&](PowerUp* which, int levels) {
        for (int i = 0; i < 3; ++i) {
          if (which == p[i]) heard.push_back("level up " + std::to_string(i) + " by " + std::to_string(levels));
        }
      });
  auto magnet = vantry::Game::Gameplay::GameplayEvents::OnMagnetActivationRequested.Subscribe(
      [&](int seconds, bool pause) { heard.push_back("magnet " + std::to_string(seconds) + (pause ? " paused" : "")); });
  struct Case {
    DailyLoginReward reward;
    std::vector<std::string> gives;
  };
  // The last two rows, None and an unknown number, give nothing and play no effect, but the claim
  // is recorded all the same.
  const Case cases[] = {
      {R(T::Upgrade_StickLengthAndFinalBoost, 2),
       {"level up 1 by 2", "level up 2 by 2", "fx PowerUpUpgradeAttempted type 3 afford", "fx Reward_Claim"}},
      {R(T::Upgrade_AllPowerUps, 1),
       {"level up 0 by 1", "level up 1 by 1", "level up 2 by 1", "fx PowerUpUpgradeAttempted type 3 afford",
        "fx Reward_Claim"}},
      {R(T::Magnet, 300), {"magnet 300 paused", "fx Reward_Claim"}},
      {R(T::None, 5), {}},
      {R(static_cast<T>(42), 5), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(NameOf(c.reward.rewardType));
    std::filesystem::remove(Persistence::FilePath());
    StartOn(2024, 3, 10);
    // Cleared after the start so that only what the claim itself causes is compared.
    heard.clear();
    system->ClaimReward(c.reward, true);
    EXPECT_EQ(heard, c.gives);
    EXPECT_TRUE(FromFile()->HasRewardBeenClaimedForDay(1, true)) << "every claim is recorded and saved";
  }
  vantry::Game::Gameplay::PowerUpEvents::OnPowerUpLevelUpFromDailyLoginReward.Unsubscribe(levelled);
  vantry::Game::Gameplay::GameplayEvents::OnMagnetActivationRequested.Unsubscribe(magnet);
}

TEST_F(DailyLoginTest, TheOfferFallsBackToWhatCanBeGiven) {
  StartOn(2024, 3, 10);
  // The running system reads these settings by pointer, so the edits take effect without a
  // restart. An offer tries the day's reward, then the day's fallback, then the default fallback,
  // and ends at None.
  DailyLoginRewardData& day1 = settings->dailyLoginRewardDataArray[0];
  day1.premiumReward = R(T::Upgrade_StickLengthAndFinalBoost);
  day1.premiumRewardFallback = R(T::LegendaryRandomSkin);
  day1.freeReward = R(static_cast<T>(-3));
  day1.freeRewardFallback = R(T::LegendaryPlayerSkin);
  settings->defaultFreeRewardFallback = R(T::LegendaryStickSkin);
  settings->defaultPremiumRewardFallback = R(T::Upgrade_AllPowerUps);

  struct Case {
    const char* what;
    std::vector<DailyLoginRewardSystem::PowerUpState> powerUps;
    int riders, sticks;
    T free, premium;
    int freeAmount;
  };
  // In the second row both stick power-ups are at 5 of 5, so premium falls to the random skin,
  // which the one stick allows. Free passes over the unknown type and the rider skin, as no rider
  // is left, and reaches the default stick skin. In the last row even the default upgrade fails,
  // because the only power-up is full.
  const Case cases[] = {
      {"stick upgrade possible", {{nullptr, PowerUpType::FinalJumpBoost, 2, 5}}, 0, 0, T::None, T::Upgrade_StickLengthAndFinalBoost, 0},
      {"both stick power-ups at their maximum",
       {{nullptr, PowerUpType::FinalJumpBoost, 5, 5}, {nullptr, PowerUpType::StickLengthIncrease, 5, 5},
        {nullptr, PowerUpType::CurrencyMultiplier, 1, 5}},
       0, 1, T::LegendaryStickSkin, T::LegendaryRandomSkin, 1},
      {"only the coin power-up can rise", {{nullptr, PowerUpType::CurrencyMultiplier, 1, 5}}, 1, 0,
       T::LegendaryPlayerSkin, T::LegendaryRandomSkin, 1},
      {"nothing can be given", {{nullptr, PowerUpType::CurrencyMultiplier, 5, 5}}, 0, 0, T::None, T::None, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    powerUps = c.powerUps;
    legendaries[0] = c.riders;
    legendaries[1] = c.sticks;
    const DailyLoginReward free = system->GetOfferedReward(1, false);
    const DailyLoginReward premium = system->GetOfferedReward(1, true);
    EXPECT_EQ(free.RewardType(), c.free);
    EXPECT_EQ(premium.RewardType(), c.premium);
    // The final None is a blank reward with amount 0 and no icon, not a copy of one of the refused
    // rewards.
    if (c.free == T::None) {
      EXPECT_EQ(free.RewardAmountOptional(), 0);
      EXPECT_EQ(free.RewardIcon(), "");
    }
  }
}

TEST_F(DailyLoginTest, ALegendaryRewardIsDrawnOnlyFromAClassThatHasOne) {
  // Only sticks are left: the random skin always gives a stick, never a recorded nothing.
  legendaries[1] = 3;
  // Each pass uses up one of the three sticks, since a restart does not refill the stock.
  // Repeating the draw shows that the empty rider class is not picked.
  for (int start = 0; start < 3; ++start) {
    std::filesystem::remove(Persistence::FilePath());
    StartOn(2024, 3, 10);
    heard.clear();
    ASSERT_TRUE(system->IsRewardClaimable(R(T::LegendaryRandomSkin)));
    system->ClaimReward(R(T::LegendaryRandomSkin), true);
    // A skin claim plays the unlock effect in place of Reward_Claim.
    EXPECT_EQ(heard, (std::vector<std::string>{"unlock class 1", "fx UI_NewProductUnlocked"}));
    EXPECT_TRUE(system->HasTodaysPremiumRewardBeenClaimed());
  }
}

TEST_F(DailyLoginTest, ASkinClaimThatFindsNothingToGiveIsNotRecorded) {
  StartOn(2024, 3, 10);
  fakes::LogCapture log;
  int claimedEvents = 0;
  auto claimed = UIEvents::OnDailyLoginRewardClaimed.Subscribe([&](DailyLoginReward*, bool) { ++claimedEvents; });
  // The stock is empty for both classes, so each of the three types warns once. Leaving the claim
  // unrecorded keeps the day's premium reward open.
  for (T type : {T::LegendaryPlayerSkin, T::LegendaryStickSkin, T::LegendaryRandomSkin}) {
    system->ClaimReward(R(type), true);
  }
  EXPECT_FALSE(system->HasTodaysPremiumRewardBeenClaimed());
  EXPECT_FALSE(FromFile()->HasRewardBeenClaimedForDay(1, true));
  EXPECT_EQ(claimedEvents, 0);
  ASSERT_EQ(log.Warnings().size(), 3u);
  EXPECT_NE(log.Warnings()[0].find("no locked legendary skin to give for LegendaryPlayerSkin"), std::string::npos);
  UIEvents::OnDailyLoginRewardClaimed.Unsubscribe(claimed);
}

TEST_F(DailyLoginTest, OnlyTheLatestDelayedClaimRunsWhenItsTimerExpires) {
  StartOn(2024, 3, 10);
  system->ClaimReward(R(T::Currency, 100), true, 0.25f);
  Step(6);
  // The second claim replaces the pending one and starts its own delay from here.
  system->ClaimReward(R(T::Currency, 40), true, 0.5f);
  Step(24);
  // The 0.5 s must end between 24 and 36 steps from the second claim, so a step lasts at least
  // 1/72 s. The 30 steps since the first claim then exceed its 0.25 s, and the zero balance shows
  // that it was dropped, not just late.
  EXPECT_EQ(bank->SoftCurrencyAmount(), 0) << "not before the delay";
  EXPECT_FALSE(system->HasTodaysPremiumRewardBeenClaimed());
  Step(12);
  // The balance would be 140 if both claims had run.
  EXPECT_EQ(bank->SoftCurrencyAmount(), 40);
  EXPECT_TRUE(system->HasTodaysPremiumRewardBeenClaimed());
}

TEST_F(DailyLoginTest, TraceHasALineForEachDayCountedAndEachClaim) {
  // Capture begins before the first start because that start already writes a line.
  CaptureTrace();
  StartOn(2024, 3, 10);
  StartOn(2024, 3, 10);
  StartOn(2024, 3, 11);
  system->ClaimReward(R(T::Currency, 250), false);
  // Keeps only the lines that begin with the daily prefix; other systems may write to the same
  // trace.
  std::erase_if(traces, [](const std::string& line) { return line.rfind("daily ", 0) != 0; });
  // The claim line shows the 250 passed to ClaimReward, not the 200 coins that the settings hold
  // for day 2.
  EXPECT_EQ(traces, (std::vector<std::string>{"daily login 2024-03-10 first start total 1 day 1/3",
                                              "daily login 2024-03-10 same day total 1 day 1/3",
                                              "daily login 2024-03-11 new day total 2 day 2/3",
                                              "daily claim day 2 free Currency 250"}));
}

TEST_F(DailyLoginTest, SettingsWithoutACycleAreRefused) {
  EXPECT_THROW(DailyLoginRewardSystem::Create(nullptr), std::invalid_argument);
  // Default settings have no days, and they are refused in the same way as a null pointer.
  DailyLoginRewardSystemSettings empty;
  EXPECT_THROW(DailyLoginRewardSystem::Create(&empty), std::invalid_argument);
}

}  // namespace
