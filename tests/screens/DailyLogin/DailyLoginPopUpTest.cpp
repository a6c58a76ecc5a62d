// The daily login pop-up: the cells' texts, each day's marks and colours, the claim buttons
// (a second press, no video, the premium magnet's delay after the pop-up has closed) and a day
// with nothing left to give.
#include <gtest/gtest.h>

#include <optional>

#include "fakes/FakeClock.h"
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"
#include "framework/Gameplay/Systems/DailyLoginReward/DailyLoginRewardSystem.h"
#include "screens/DailyLogin/PopUpDailyLoginReward.h"
#include "screens/Popups/PopupsFixture.h"

namespace {

using namespace vantry::Game::Gameplay::Systems::DailyLoginReward;
using vantry::Game::UI::DailyLoginRewardContainerUI;
using vantry::Game::UI::PopUpDailyLoginReward;
using T = DailyLoginRewardType;

DailyLoginReward R(T type, int amount) { return DailyLoginReward(type, amount, ""); }

// From 1000 up, amounts are given in thousands with at most one decimal, and the rest is cut, not
// rounded: 1234567 is 1234.567 thousand and reads 1,234.5K. A zero decimal is dropped, so 1000
// reads 1K.
TEST(DailyLoginCellText, CoinsAndMinutesReadAsTheCellShowsThem) {
  struct Case {
    int amount;
    const char* text;
  };
  for (const Case c : {Case{0, "0"}, Case{500, "500"}, Case{999, "999"}, Case{1000, "1K"}, Case{1250, "1.2K"}, Case{1500, "1.5K"},
                       Case{12000, "12K"}, Case{1234567, "1,234.5K"}}) {
    EXPECT_EQ(DailyLoginRewardContainerUI::CoinAmountText(c.amount), c.text) << c.amount;
  }
  // The amount of a magnet is in seconds: 300 / 60 gives 5 and 90 / 60 gives 1.5.
  EXPECT_EQ(DailyLoginRewardContainerUI::MagnetText(300), "5 MIN(S)");
  EXPECT_EQ(DailyLoginRewardContainerUI::MagnetText(90), "1.5 MIN(S)");
}

// A row: the day, and a free and a premium cell with icon, text, banner and marks.
constexpr const char* kRow = R"({"objects": [
  {"id": 1, "name": "Row", "components": [{"type": "engine.ui.RectTransform"}, {"type": "vantry.Game.UI.DailyLoginRewardElementUI",
    "fields": {"freeRewardContainer": {"ref": 20}, "premiumRewardContainer": {"ref": 40}, "dayNumberText": {"ref": 3}, "currentDayFrameImg": {"ref": 5}}}]},
  {"id": 2, "name": "Day", "parent": 1, "components": [{"type": "engine.ui.Text", "id": 3}]},
  {"id": 4, "name": "Frame", "parent": 1, "components": [{"type": "engine.ui.Image", "id": 5}]},
  {"id": 20, "name": "Free", "parent": 1, "components": [{"type": "vantry.Game.UI.DailyLoginRewardContainerUI", "fields": {
    "thumbnail": {"ref": 21}, "bottomText": {"ref": 22}, "topRightBannerRoot": {"ref": 23}, "topRightBannerText": {"ref": 24}, "checkMark": {"ref": 25}, "cross": {"ref": 26}}}]},
  {"id": 21, "name": "Thumb", "parent": 20, "components": [{"type": "engine.ui.Image"}]},
  {"id": 22, "name": "Text", "parent": 20, "components": [{"type": "engine.ui.Text"}]},
  {"id": 23, "name": "Banner", "parent": 20, "components": [{"type": "engine.ui.RectTransform"}]},
  {"id": 24, "name": "BannerText", "parent": 23, "components": [{"type": "engine.ui.Text"}]},
  {"id": 25, "name": "Check", "parent": 20, "components": [{"type": "engine.ui.Image"}]},
  {"id": 26, "name": "Cross", "parent": 20, "components": [{"type": "engine.ui.Image"}]},
  {"id": 40, "name": "Premium", "parent": 1, "components": [{"type": "vantry.Game.UI.DailyLoginRewardContainerUI", "fields": {
    "thumbnail": {"ref": 41}, "bottomText": {"ref": 42}, "topRightBannerRoot": {"ref": 43}, "topRightBannerText": {"ref": 44}, "checkMark": {"ref": 45}, "cross": {"ref": 46}}}]},
  {"id": 41, "name": "Thumb", "parent": 40, "components": [{"type": "engine.ui.Image"}]},
  {"id": 42, "name": "Text", "parent": 40, "components": [{"type": "engine.ui.Text"}]},
  {"id": 43, "name": "Banner", "parent": 40, "components": [{"type": "engine.ui.RectTransform"}]},
  {"id": 44, "name": "BannerText", "parent": 43, "components": [{"type": "engine.ui.Text"}]},
  {"id": 45, "name": "Check", "parent": 40, "components": [{"type": "engine.ui.Image"}]},
  {"id": 46, "name": "Cross", "parent": 40, "components": [{"type": "engine.ui.Image"}]}]})";

// Fixes the date with a fake clock and sets up three reward days. Tests pick today with
// LoginOnDays, press the claim buttons by calling the pop-up's methods, and read the result from
// the cells, the currency, the recorded magnets and the traces.
class DailyLoginPopUpTest : public testing_support::PopupsFixture {
 protected:
  void SetUp() override {
    PopupsFixture::SetUp();
    // The fake clock starts after the base fixture and is taken away before the base is torn down,
    // so it is in place only while the base is up.
    clock.emplace();
    // Has to be written before the pop-up is set up, as the rows are built from this template.
    WriteAsset("templates/TestDailyRow.json", kRow);
    settings = std::make_shared<DailyLoginRewardSystemSettings>();
    // Day 1: coins; day 2: coins and a premium magnet; day 3: a skin (none in the store) and upgrades.
    settings->dailyLoginRewardDataArray = {Day(R(T::Currency, 500), R(T::Currency, 1000)), Day(R(T::Currency, 1500), R(T::Magnet, 300)),
                                           Day(R(T::LegendaryStickSkin, 1), R(T::Upgrade_StickLengthAndFinalBoost, 3))};
    // Also a skin, so on day 3 the fallback has no more to give than the reward itself. The
    // premium side falls back to coins instead.
    settings->defaultFreeRewardFallback = R(T::LegendaryPlayerSkin, 1);
    settings->defaultPremiumRewardFallback = R(T::Currency, 10);
    GameplayEventsHeard();
  }
  void TearDown() override {
    // The system was created from a raw pointer to the settings and with callbacks that capture
    // the fixture, so it is let go while both still exist.
    Systems::DailyLoginRewardSystem = nullptr;
    clock.reset();
    PopupsFixture::TearDown();
  }
  static DailyLoginRewardData Day(DailyLoginReward free, DailyLoginReward premium) {
    DailyLoginRewardData day;
    day.freeReward = free;
    // Each reward is its own fallback, so a reward that cannot be given goes straight on to the
    // default from the settings.
    day.freeRewardFallback = free;
    day.premiumReward = premium;
    day.premiumRewardFallback = premium;
    return day;
  }
  // Only the requested duration is kept; the flag that comes with it is ignored. The list stays
  // empty until a magnet is really asked for.
  void GameplayEventsHeard() {
    static_cast<void>(vantry::Game::Gameplay::GameplayEvents::OnMagnetActivationRequested.Subscribe(
        [this](int duration, bool) { magnets.push_back(duration); }));
  }
  // Starts on `logins` consecutive days (the last one is today), then builds the pop-up.
  void LoginOnDays(int logins) {
    // Creates the system once for each day, as separate starts of the game would, so the login
    // days add up. Nothing is claimed on the way: after LoginOnDays(2), day 1 is a missed day and
    // day 2 is today.
    for (int d = 0; d < logins; ++d) {
      // The clock moves first, so the new system starts on the intended day.
      clock->Set(fakes::FakeClock::FromUtc(2024, 3, 10 + d, 12, 0, 0));
      DailyLoginRewardSystem::Dependencies deps;
      // These callbacks look the systems up when they are called, so they keep no pointer of their
      // own.
      deps.currency = [this] { return Systems::CurrencySystem.get(); };
      deps.fx = [this] { return Systems::FxSystem.get(); };
      deps.powerUps = [] {
        return std::vector<DailyLoginRewardSystem::PowerUpState>{{nullptr, vantry::Game::Gameplay::Systems::PowerUpType::StickLengthIncrease, 0, 5}};
      };
      Systems::DailyLoginRewardSystem = DailyLoginRewardSystem::Create(settings.get(), deps);
    }
    engine::GameObject* object = engine::GameObject::Create("PopUpDailyLoginReward", scene);
    // Inactive from the start, so that the template name and the links are in place before the
    // pop-up comes to life.
    object->SetActive(false);
    popup = object->AddComponent<PopUpDailyLoginReward>();
    popup->rewardElementTemplate = "TestDailyRow";
    engine::GameObject* rows = engine::GameObject::CreateChild(*object, "Rows");
    popup->rewardElementRoot.Reset(rows->AddComponent<engine::RectTransform>());
    freeButton = engine::GameObject::CreateChild(*object, "Free")->AddComponent<engine::Button>();
    premiumButton = engine::GameObject::CreateChild(*object, "Premium")->AddComponent<engine::Button>();
    freeText = engine::GameObject::CreateChild(*object, "FreeText")->AddComponent<engine::Text>();
    popup->freeRewardButton.Reset(freeButton);
    popup->premiumRewardButton.Reset(premiumButton);
    popup->freeRewardButtonText.Reset(freeText);
    // Comes last, since it fills the rows and the buttons and needs the logins above to know which
    // day is today.
    popup->Setup();
  }
  // Days count from 1 and rows from 0, so day 3 is row 2. The day is not checked and must lie
  // within the configured days.
  DailyLoginRewardContainerUI& Cell(int day, bool premium) { return *popup->Rows()[static_cast<size_t>(day - 1)]->Cell(premium); }
  // Looks at the object's own flag, so a mark can count as shown although the pop-up has not been
  // opened.
  static bool Shown(const engine::Component* c) { return c->GetGameObject().ActiveSelf(); }

  std::optional<fakes::FakeClock> clock;
  std::shared_ptr<DailyLoginRewardSystemSettings> settings;
  PopUpDailyLoginReward* popup = nullptr;
  engine::Button* freeButton = nullptr;
  engine::Button* premiumButton = nullptr;
  engine::Text* freeText = nullptr;
  std::vector<int> magnets;
};

// With two logins there is a missed day, a current one and one still to come, so the three looks
// can be compared in a single pop-up.
TEST_F(DailyLoginPopUpTest, EachDayShowsItsRewardsWithMarksAndColoursByDay) {
  LoginOnDays(2);
  ASSERT_EQ(popup->Rows().size(), 3u);
  EXPECT_EQ(popup->CurrentDay(), 2);
  EXPECT_EQ(popup->Rows()[0]->dayNumberText->GetText(), "DAY 1");
  EXPECT_FALSE(Shown(popup->Rows()[0]->currentDayFrameImg.Get()));
  // The frame marks today alone: row 0 is day 1 and has none, row 1 is day 2 and has it.
  EXPECT_TRUE(Shown(popup->Rows()[1]->currentDayFrameImg.Get()));

  struct Case {
    int day;
    bool premium;
    const char* text;
    bool cross;
    float alpha;
  };
  // Day 1 went by unclaimed, so both of its cells are crossed and faded to 0.6. Today and day 3
  // keep full colour without a cross. No cell has a check mark, because nothing has been claimed
  // yet.
  for (const Case c : {Case{1, false, "500", true, 0.6f}, Case{1, true, "1K", true, 0.6f}, Case{2, false, "1.5K", false, 1.0f},
                       Case{2, true, "5 MIN(S)", false, 1.0f}, Case{3, true, "POWER-UPS", false, 1.0f}}) {
    DailyLoginRewardContainerUI& cell = Cell(c.day, c.premium);
    EXPECT_EQ(cell.bottomText->GetText(), c.text) << c.day << c.premium;
    EXPECT_EQ(Shown(cell.cross.Get()), c.cross) << c.day << c.premium;
    EXPECT_FALSE(Shown(cell.checkMark.Get())) << c.day << c.premium;
    EXPECT_FLOAT_EQ(cell.thumbnail->color.a, c.alpha) << c.day << c.premium;
  }
  // Day 3's free chain cannot give anything (no skins in the store): an empty cell.
  EXPECT_EQ(Cell(3, false).bottomText->GetText(), "");
  // The picture is hidden along with the empty text, so the cell does not promise a reward that
  // cannot be given.
  EXPECT_FALSE(Shown(Cell(3, false).thumbnail.Get()));
  // The premium upgrade of 3 levels shows its banner.
  EXPECT_TRUE(Shown(Cell(3, true).topRightBannerRoot.Get()));
  EXPECT_EQ(Cell(3, true).topRightBannerText->GetText(), "x3");
}

TEST_F(DailyLoginPopUpTest, FreeClaimGivesOnceThenOnlyRefreshesTheButtons) {
  LoginOnDays(2);
  // Read before the first press, so the check below measures what the two presses add together.
  const int before = Systems::CurrencySystem->SoftCurrencyAmount();
  popup->ClaimFreePrizeButtonPressed();
  // The method is called again directly, although the button is no longer interactable by then.
  // The guard therefore has to sit in the claim itself: 1500 coins are added, not 3000.
  popup->ClaimFreePrizeButtonPressed();
  EXPECT_EQ(Systems::CurrencySystem->SoftCurrencyAmount(), before + 1500);
  EXPECT_FALSE(freeButton->interactable);
  EXPECT_EQ(freeText->GetText(), "Claimed");
  // The cell changes along with the button: a check mark appears and the picture fades to the same
  // 0.6 as on a missed day.
  EXPECT_TRUE(Shown(Cell(2, false).checkMark.Get()));
  EXPECT_FLOAT_EQ(Cell(2, false).thumbnail->color.a, 0.6f);
  // Counts whole lines that match day, name and amount, so a second log entry for the repeated
  // press would show up as 2.
  int logged = 0;
  for (const std::string& line : Traces("analytics")) {
    if (line == "analytics FREE_DAILY_LOGIN_REWARD_CLAIMED class 0 [DailyLoginReward_Day :: 2] [DailyLoginReward_Name :: Currency] "
                "[DailyLoginReward_AmountOptional :: 1500]") {
      ++logged;
    }
  }
  EXPECT_EQ(logged, 1);
}

TEST_F(DailyLoginPopUpTest, PremiumWithoutAVideoStaysAvailableAndGivesNothing) {
  // No video can be shown in this mode, so the press has nothing that would earn the reward.
  StartAds(engine::SdkAdsMode::None);
  LoginOnDays(2);
  popup->ClaimPremiumPrizeButtonPressed();
  // Waits well past the quarter second a magnet takes to start, so a reward that came late would
  // be noticed.
  StepSeconds(1.0f);
  // The button stays usable, so the player can try again on the same day.
  EXPECT_TRUE(premiumButton->interactable);
  EXPECT_FALSE(Systems::DailyLoginRewardSystem->HasTodaysPremiumRewardBeenClaimed());
  EXPECT_TRUE(magnets.empty());
}

TEST_F(DailyLoginPopUpTest, PremiumMagnetClosesThePopUpAndStartsAQuarterSecondLater) {
  StartAds(engine::SdkAdsMode::Fill);
  LoginOnDays(2);
  popup->Open(0.0f);
  // The open check holds only once the pop-up has had a moment to run, even with a duration of
  // zero.
  Step(2);
  ASSERT_TRUE(popup->IsOpen());
  popup->ClaimPremiumPrizeButtonPressed();
  // One step after the press the pop-up is closed but no magnet has been asked for. This pins the
  // order: close first, start later.
  Step(1);
  EXPECT_FALSE(popup->IsOpen());
  EXPECT_TRUE(magnets.empty());
  // Enough to pass the quarter second. The magnet then arrives exactly once, with its full 300
  // seconds, though the pop-up that asked for it has already closed.
  StepSeconds(0.3f);
  EXPECT_EQ(magnets, std::vector<int>{300});
  EXPECT_TRUE(Systems::DailyLoginRewardSystem->HasTodaysPremiumRewardBeenClaimed());
  bool logged = false;
  for (const std::string& line : Traces("analytics")) {
    // One matching line is enough here; unlike in the free claim test, the lines are not counted.
    logged |= line ==
              "analytics REWARDED_VIDEO_FINISHED class 0 [Rewarded_Type :: RV_DailyLoginPremiumReward] [Has_Finished_Watching :: True] "
              "[DailyLoginReward_Day :: 2] [DailyLoginReward_Name :: Magnet] [DailyLoginReward_AmountOptional :: 300]";
  }
  EXPECT_TRUE(logged);
}

// On the third login the free reward, its fallback and the default are all skins, and the store
// has none, so the whole chain comes up empty.
TEST_F(DailyLoginPopUpTest, DayWithNothingClaimableRecordsTheDayAndGivesNothing) {
  LoginOnDays(3);
  const int before = Systems::CurrencySystem->SoftCurrencyAmount();
  popup->ClaimFreePrizeButtonPressed();
  // The day is still marked as claimed, so an empty day counts as done instead of staying open for
  // another press.
  EXPECT_TRUE(Systems::DailyLoginRewardSystem->HasTodaysFreeRewardBeenClaimed());
  // The 10 coins belong to the premium fallback and must not turn up on the free side.
  EXPECT_EQ(Systems::CurrencySystem->SoftCurrencyAmount(), before);
  EXPECT_TRUE(Shown(Cell(3, false).checkMark.Get()));
}

}  // namespace
