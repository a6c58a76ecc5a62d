// The level HUD over a real level cycle: what each created level prepares and opens, the
// daily-login rules, the cross-promotion widget, the coin counter's counts and the banner's
// delays. The pop-ups and the daily-login system are recorded through their stand-in slots.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/SceneFile.h"
#include "engine/platform/Log.h"
#include "engine/services/PublisherSdk.h"
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"
#include "framework/Levels/LevelEvents.h"
#include "framework/Player/PlayerEntity.h"
#include "framework/UI/UIEvents/UIEvents.h"
#include "screens/UI/LevelPanel.h"
#include "screens/UI/ScreenSeams.h"
#include "screens/UI/Window.h"
#include "screens/ScreensFixture.h"

namespace {

using vantry::Commons::Levels::LevelEvents;
using vantry::Game::UI::CurrencyDisplayUI;
using vantry::Game::UI::LevelBanner;
using vantry::Game::UI::LevelPanel;
using vantry::Game::UI::UIEvents;
using vantry::ProjectInitializer::UI::ScreenSeams;
using vantry::ProjectInitializer::UI::StorePanelEvents;

// The HUD's parts the code reaches: pre-run canvas, level number, restart button, both coin
// counters, the banner and the daily-login button.
constexpr const char* kHud = R"({"objects": [
  {"id": 1, "name": "LevelPanel", "components": [{"type": "engine.ui.RectTransform"}, {"type": "engine.ui.Canvas"},
    {"type": "vantry.Game.UI.LevelPanel", "id": 2, "fields": {"preRunCanvasObject": {"ref": 10}, "levelNumber": {"ref": 13},
      "resetButton": {"ref": 11}, "currencyDisplayUI": {"ref": 15}, "currencyCollectedInLevelDisplayUI": {"ref": 19},
      "bonusLevelBanner": {"ref": 22}, "dailyLoginRewardButton": {"ref": 24}}}]},
  {"id": 10, "name": "PreRun", "parent": 1, "components": [{"type": "engine.ui.Canvas"}]},
  {"id": 11, "name": "Reset", "parent": 1},
  {"id": 12, "name": "Number", "parent": 1, "components": [{"type": "engine.ui.Text", "id": 13}]},
  {"id": 14, "name": "Owned", "parent": 1, "components": [{"type": "vantry.Game.UI.CurrencyDisplayUI", "id": 15, "fields": {"currencyAmountTxt": {"ref": 17}}}]},
  {"id": 16, "name": "OwnedText", "parent": 14, "components": [{"type": "engine.ui.Text", "id": 17}]},
  {"id": 18, "name": "Collected", "parent": 1, "components": [{"type": "vantry.Game.UI.CurrencyCollectedInLevelDisplayUI", "id": 19}]},
  {"id": 20, "name": "Banner", "parent": 1, "components": [{"type": "engine.ui.CanvasGroup", "id": 21}, {"type": "vantry.Game.UI.LevelBanner", "id": 22}]},
  {"id": 23, "name": "Daily", "parent": 1, "components": [{"type": "engine.ui.Button", "id": 24}]}]})";

struct DailyLogin {
  bool firstDay = false;
  // A level number counted from 1, whereas the tests pass stored indices counted from 0: index 3
  // is level number 4.
  int activationLevelNumber = 4;
  bool premiumClaimed = false;
};

// Pop-up calls are recorded as lines in log, and tests compare those lines with the HUD's visible
// state. The usual order is switches and daily state, MakeHud, then CreateLevel.
class LevelPanelTest : public testing_support::ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    // The publisher SDK is reached through static calls, so its state could carry over from an
    // earlier test; each one starts with the cross-promotion hidden.
    engine::PublisherSdk::HideCrossPromotion();
    // The slots live in one shared object and capture this fixture, so each test has to fill them
    // again with its own.
    ScreenSeams& seams = ScreenSeams::Get();
    // The answer is read when the HUD asks, so a test may still change skinOfferPrepares after
    // SetUp.
    seams.popupSkinOfferPreparePanel = [this] {
      log.push_back("skin offer prepare");
      return skinOfferPrepares;
    };
    seams.popupSkinOfferOpen = [this](float) { log.push_back("skin offer open"); };
    // Keeps the callback instead of running it, which lets a test decide when the video counts as
    // watched.
    seams.popUpBonusLevelRvPreparePanel = [this](ScreenSeams::Callback watched) {
      log.push_back("bonus video prepare");
      bonusVideoWatched = std::move(watched);
    };
    seams.popUpBonusLevelRvOpen = [this](float) { log.push_back("bonus video open"); };
    seams.popUpDailyLoginRewardSetup = [this] { log.push_back("daily setup"); };
    // The flag separates two paths: level creation prepares the pop-up undelayed, the closing
    // start-loading panel prepares it delayed.
    seams.popUpDailyLoginRewardPreparePanel = [this](bool delayed) { log.push_back(delayed ? "daily prepare delayed" : "daily prepare"); };
    seams.popUpDailyLoginRewardOpen = [this](float) { log.push_back("daily open"); };
    // These three read the daily member at each call, so a test can swap the whole state between
    // two events.
    seams.dailyLoginIsFirstDay = [this] { return daily.firstDay; };
    seams.dailyLoginFirstDayActivationLevelNumber = [this] { return daily.activationLevelNumber; };
    seams.dailyLoginHasTodaysPremiumRewardBeenClaimed = [this] { return daily.premiumClaimed; };
    WriteAsset("templates/LevelPanel.json", kHud);
  }

  // A replacement for popupSkinOfferCheck has to be in place before this call, as the HUD runs the
  // check while initialising.
  LevelPanel& MakeHud() {
    hud = engine::InstantiateTemplate("LevelPanel", nullptr)->GetComponent<LevelPanel>();
    hud->Initialize(nullptr, nullptr);
    Step();
    // Drops what initialisation logged, so later comparisons see just the calls a level or an
    // event caused.
    log.clear();
    return *hud;
  }
  // Sets the stored index up as the level to play and runs until it is created (not started).
  void CreateLevel(int index, bool isBonusLevel = false) {
    // The scene must exist before SetupLevel asks for it, and the bonus flag is written into the
    // scene itself.
    WriteLevelScene("Level_" + std::to_string(index), isBonusLevel);
    Systems::LevelSystem->SetLevelIndex(index);
    Systems::LevelSystem->SetupLevel(false);
    // Creation takes some frames, so the steps run until the level system reports this index.
    StepUntil([&] { return Saw("created " + std::to_string(index)); });
  }
  // The named object of the HUD, active or not.
  engine::GameObject& Part(std::string_view name) const { return *FindIn(hud->GetGameObject(), name); }
  // Depth-first search below the given object, which is itself not compared. The first match wins,
  // so names in kHud should stay unique; a missing name gives null.
  static engine::GameObject* FindIn(const engine::GameObject& object, std::string_view name) {
    for (const auto& child : object.Children()) {
      if (child->Name() == name) return child.get();
      if (engine::GameObject* found = FindIn(*child, name)) return found;
    }
    return nullptr;
  }
  // Reads the object's own flag, whatever the state of its parents.
  bool Active(const char* name) const { return Part(name).ActiveSelf(); }
  // Compares whole lines, so "daily prepare" does not match "daily prepare delayed".
  bool Logged(const std::string& line) const {
    for (const std::string& l : log)
      if (l == line) return true;
    return false;
  }

  // Null until MakeHud has run, which the table of start-loading cases uses to build the HUD once.
  LevelPanel* hud = nullptr;
  bool skinOfferPrepares = true;
  DailyLogin daily;
  ScreenSeams::Callback bonusVideoWatched;
};

// What one created level prepares, by level, switches, level kind and daily-login state.
struct PrepareCase {
  // Becomes part of the generated test name, so it may hold just letters, digits and underscores
  // and must be unique in the suite.
  const char* name;
  // The stored index, one below the level number the player sees.
  int index;
  testing_support::ScreenSwitches switches;
  bool isBonusLevel;
  DailyLogin daily;
  bool skinOfferPrepares;
  std::vector<std::string> expected;  // the pop-up calls, in order
  bool resetActive, dailyButtonActive, bannerShown;
};

// Adds a parameter to the HUD fixture without burdening the plain tests, which keep using
// LevelPanelTest.
class LevelPanelPrepare : public LevelPanelTest, public ::testing::WithParamInterface<PrepareCase> {};

TEST_P(LevelPanelPrepare, DecidesThePopUpsTheBannerAndTheButtons) {
  const PrepareCase& c = GetParam();
  UseSwitches(c.switches);
  daily = c.daily;
  skinOfferPrepares = c.skinOfferPrepares;
  MakeHud();
  CreateLevel(c.index, c.isBonusLevel);
  std::vector<std::string> calls;
  // The setup call is left out because it is no decision about this level. Everything else is
  // compared as a whole list, so an extra call or a changed order fails too.
  for (const std::string& line : log)
    if (line != "daily setup") calls.push_back(line);
  EXPECT_EQ(calls, c.expected);
  EXPECT_EQ(Active("Reset"), c.resetActive);
  EXPECT_EQ(Active("Daily"), c.dailyButtonActive);
  // The banner shows and hides through its alpha, not its active flag; 0.5 parts the two states.
  EXPECT_EQ(Part("Banner").GetComponent<LevelBanner>()->Alpha() > 0.5f, c.bannerShown);
  // The level is created but not launched, so the pre-run canvas and the owned coins show while
  // the collected coins wait.
  EXPECT_TRUE(Active("PreRun"));
  EXPECT_TRUE(Active("Owned"));
  EXPECT_FALSE(Active("Collected"));
}

// The switches stand in the order bonus levels, bonus video, daily login; an empty {} leaves them
// all off.
const testing_support::ScreenSwitches kBonus{true, false, false}, kBonusVideo{true, true, false}, kDaily{false, false, true};

// The cases sit around each rule's edge. The skin offer belongs to index 10, level number 11, and
// 9 gives nothing. On a first day with activation at 4, index 2 (number 3) shows nothing, index 3
// (number 4) opens the pop-up and shows the button, and index 6 (number 7) shows the button alone.
// A claimed reward stops the pop-up but not the button. A bonus level loses its restart button
// while the bonus switch is on.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelPanelPrepare,
    ::testing::Values(
        PrepareCase{"SkinOfferAtLevelNumberEleven", 10, {}, false, {}, true, {"skin offer prepare", "skin offer open"}, true, false, false},
        PrepareCase{"SkinOfferThatFailsToPrepareStaysShut", 10, {}, false, {}, false, {"skin offer prepare"}, true, false, false},
        PrepareCase{"NoSkinOfferOnOtherLevels", 9, {}, false, {}, true, {}, true, false, false},
        PrepareCase{"BonusLevelWaitsForTheVideoBeforeItsBanner", 5, kBonusVideo, true, {}, true,
                    {"bonus video prepare", "bonus video open"}, false, false, false},
        PrepareCase{"BonusLevelWithoutTheVideoShowsTheBannerAtOnce", 5, kBonus, true, {}, true, {}, false, false, true},
        PrepareCase{"BonusLevelsSwitchedOffKeepTheRestart", 5, {}, true, {}, true, {}, true, false, false},
        PrepareCase{"NormalLevelWithBonusLevelsOn", 5, kBonusVideo, false, {}, true, {}, true, false, false},
        PrepareCase{"FirstDayBeforeTheActivationLevel", 2, kDaily, false, {true, 4, false}, true, {}, true, false, false},
        PrepareCase{"FirstDayAtTheActivationLevelOpensThePopUp", 3, kDaily, false, {true, 4, false}, true,
                    {"daily prepare", "daily open"}, true, true, false},
        PrepareCase{"FirstDayAtTheActivationLevelWithTheRewardClaimed", 3, kDaily, false, {true, 4, true}, true, {}, true, true, false},
        PrepareCase{"FirstDayAfterTheActivationLevel", 6, kDaily, false, {true, 4, false}, true, {}, true, true, false},
        PrepareCase{"LaterDayShowsTheButtonOnly", 0, kDaily, false, {false, 4, false}, true, {}, true, true, false},
        PrepareCase{"DailyLoginSwitchedOffHidesTheButton", 3, {}, false, {true, 4, false}, true, {}, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelPanelTest, TheBonusBannerShowsOnceTheBonusVideoHasBeenWatched) {
  UseSwitches(kBonusVideo);
  MakeHud();
  CreateLevel(5, true);
  auto* banner = Part("Banner").GetComponent<LevelBanner>();
  EXPECT_FLOAT_EQ(banner->Alpha(), 0.0f);
  // Ends the test here if no callback arrived, before an empty one would be called.
  ASSERT_TRUE(bonusVideoWatched);
  bonusVideoWatched();
  // Full alpha without a step in between: the banner appears within the callback.
  EXPECT_FLOAT_EQ(banner->Alpha(), 1.0f);
}

TEST_F(LevelPanelTest, ABrokenSkinOfferIsFoundAtInitialisationAndCannotStopALevelFromStarting) {
  // Installed before MakeHud, since the check runs during initialisation and its exception has to
  // be caught there.
  ScreenSeams::Get().popupSkinOfferCheck = [] { throw std::invalid_argument("Please make sure that the skin is available as a store product!"); };
  std::vector<std::string> errors;
  engine::Log::SetSink([&](engine::LogLevel level, std::string_view message) {
    if (level == engine::LogLevel::Error) errors.emplace_back(message);
  });
  MakeHud();
  // The sink refers to the local errors list, so it is removed as soon as the HUD has been built.
  engine::Log::SetSink(nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("store product"), std::string::npos);
  EXPECT_FALSE(hud->IsSkinOfferUsable());
  bool laterHandlerRan = false;
  // Subscribed after the HUD, this handler shows that level creation still reaches other listeners
  // and is not cut short by an exception from the HUD.
  auto late = LevelEvents::OnLevelCreated.Subscribe([&](int) { laterHandlerRan = true; });
  // Index 10 is the level that would otherwise prepare the skin offer.
  CreateLevel(10);
  EXPECT_FALSE(Logged("skin offer prepare"));
  EXPECT_TRUE(laterHandlerRan);
  // The handler refers to a local variable while the event outlives the test, so it has to be
  // removed before the function ends.
  LevelEvents::OnLevelCreated.Unsubscribe(late);
}

TEST_F(LevelPanelTest, OpensWithTheLevelNumberAndSwapsTheCoinCountersAtLaunchThenClosesOnTheResult) {
  MakeHud();
  CreateLevel(3);
  Systems::LevelSystem->StartLevel();
  StepUntil([&] { return Saw("started 3"); });
  EXPECT_TRUE(hud->IsOpen());
  EXPECT_EQ(Part("Number").GetComponent<engine::Text>()->GetText(), "LEVEL 4");
  // From stored index 3 on (threshold 2) the cross-promotion shows until the launch.
  EXPECT_TRUE(engine::PublisherSdk::CrossPromotionVisible());
  // The launch swaps the owned counter for the collected one and takes the pre-run canvas away,
  // all within the event call.
  vantry::Game::Gameplay::GameplayEvents::TriggerLevelInitiated();
  EXPECT_FALSE(Active("PreRun"));
  EXPECT_FALSE(Active("Owned"));
  EXPECT_TRUE(Active("Collected"));
  EXPECT_FALSE(engine::PublisherSdk::CrossPromotionVisible());
  // The store closes the HUD while it is open.
  StorePanelEvents::OnStorePanelStateUpdated.Raise(true);
  EXPECT_FALSE(hud->IsOpen());
  StorePanelEvents::OnStorePanelStateUpdated.Raise(false);
  EXPECT_TRUE(hud->IsOpen());
  // Reopening brings the cross-promotion back, although the launch had hidden it.
  EXPECT_TRUE(engine::PublisherSdk::CrossPromotionVisible());
  dynamic_cast<vantry::Commons::Player::PlayerEntity*>(vantry::Commons::Player::PlayerEntity::Current())->CompleteLevel();
  // The restart button goes as soon as the level is completed, while the HUD itself stays until
  // the result arrives some steps later.
  EXPECT_FALSE(Active("Reset"));
  StepUntil([&] { return Saw("resulted 3 ok"); });
  EXPECT_FALSE(hud->IsOpen());
}

TEST_F(LevelPanelTest, TheCrossPromotionWaitsForLevelNumberFour) {
  MakeHud();
  // Index 2 is level number 3, one short of the rule. The HUD still opens, so the missing
  // cross-promotion is down to the level alone.
  CreateLevel(2);
  Systems::LevelSystem->StartLevel();
  StepUntil([&] { return Saw("started 2"); });
  EXPECT_TRUE(hud->IsOpen());
  EXPECT_FALSE(engine::PublisherSdk::CrossPromotionVisible());
}

// The daily-login pop-up at the start-loading panel's close, first-day activation level 4.
TEST_F(LevelPanelTest, TheDailyPopUpAtTheStartLoadingCloseFollowsTheFirstDayRule) {
  struct Case {
    const char* name;
    bool switchOn;
    DailyLogin daily;
    int index;
    bool opens;
  };
  // The first-day rule is stricter here than at level creation: level number 4 opens nothing, 5
  // does. On a later day the level does not matter, so even index 0 opens the pop-up, where level
  // creation would show just the button.
  for (const Case& c : {Case{"first day, level number 4", true, {true, 4, false}, 3, false},
                        Case{"first day, level number 5", true, {true, 4, false}, 4, true},
                        Case{"first day, claimed", true, {true, 4, true}, 4, false},
                        Case{"later day", true, {false, 4, false}, 0, true},
                        Case{"switched off", false, {false, 4, false}, 4, false}}) {
    UseSwitches({false, false, c.switchOn});
    daily = c.daily;
    // One HUD serves all the cases; a second would listen to the same event and log its calls as
    // well.
    if (hud == nullptr) MakeHud();
    log.clear();
    // The stored index is enough for this rule, so no level has to be created.
    Systems::LevelSystem->SetLevelIndex(c.index);
    UIEvents::TriggerStartLoadingPanelClosed();
    EXPECT_EQ(Logged("daily prepare delayed") && Logged("daily open"), c.opens) << c.name;
  }
}

TEST_F(LevelPanelTest, TheOwnedCoinCounterCountsUpOverASecondAndDownOverAThirdFromTheNumberShown) {
  MakeHud();
  auto* counter = Part("Owned").GetComponent<CurrencyDisplayUI>();
  const auto* text = Part("OwnedText").GetComponent<engine::Text>();
  EXPECT_EQ(text->GetText(), "125");
  UIEvents::TriggerCurrencyAmountUpdated(1125);
  // At sixty steps a second, 30 steps are half of the one-second count from 125 to 1125. A steady
  // count would show about 625; the wide bounds leave room for easing.
  Step(30);  // half-way through the count
  EXPECT_GT(counter->CurrentCoins(), 400);
  EXPECT_LT(counter->CurrentCoins(), 1125);
  // 62 steps in all, just past the full second, so the exact target must be shown, with its
  // thousands separator.
  Step(32);
  EXPECT_EQ(text->GetText(), "1,125");
  UIEvents::TriggerCurrencyAmountUpdated(1000);
  // Counting down takes a third of a second, which is 20 steps.
  Step(20);
  EXPECT_EQ(text->GetText(), "1,000");
  // A new amount during a count starts from the number shown.
  UIEvents::TriggerCurrencyAmountUpdated(3000);
  Step(30);
  // Taken in the middle of the rise from 1000 to 3000. One step after the new amount, the number
  // must be below this yet above 0, which rules out both a restart from 3000 and a jump straight
  // to the target.
  const int shown = counter->CurrentCoins();
  UIEvents::TriggerCurrencyAmountUpdated(0);
  Step();
  EXPECT_LT(counter->CurrentCoins(), shown);
  EXPECT_GT(counter->CurrentCoins(), 0);
  Step(20);
  EXPECT_EQ(text->GetText(), "0");
  // With false as the second argument the amount is shown at once, without counting or a step.
  counter->UpdateCurrencyAmount(42, false);
  EXPECT_EQ(text->GetText(), "42");
}

TEST_F(LevelPanelTest, TheBannerHidesAfterItsDelayFadesAfterTheNextAndAResetCancelsBoth) {
  MakeHud();
  auto* banner = Part("Banner").GetComponent<LevelBanner>();
  banner->Display();
  Step(90);  // 1.5 s: a reset while the hide is pending, then a new display
  // A reset clears the banner at once and must also drop the pending hide and fade; otherwise they
  // would strike the display that follows.
  banner->ResetBanner();
  EXPECT_FLOAT_EQ(banner->Alpha(), 0.0f);
  banner->Display();
  Step(90);  // 3.0 s: the first display's hide (2 s) and fade (2.6 s) would have begun
  EXPECT_FLOAT_EQ(banner->Alpha(), 1.0f);
  // 170 steps after the second display are about 2.83 s, some 0.23 s into the fade that starts at
  // 2.6 s.
  Step(80);  // the second hide at 3.5 s, its fade from 4.1 s over 1 s
  EXPECT_LT(banner->Alpha(), 1.0f);
  // Brings the clock to 5.5 s, past the end of the fade at 5.1 s.
  Step(70);
  EXPECT_FLOAT_EQ(banner->Alpha(), 0.0f);
}

}  // namespace
