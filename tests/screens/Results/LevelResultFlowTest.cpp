// The level result screens over a real level cycle: a stand-in rider completes or fails the level,
// the screens answer the result with their reward widgets from the shipped template, and the
// pieces that are not built yet are recorded through their stand-in slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/SceneFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"
#include "framework/Player/PlayerEntity.h"
#include "framework/Shop/CurrencySystem.h"
#include "framework/UI/UIEvents/UIEvents.h"
#include "screens/Results/LevelFailurePanel.h"
#include "screens/Results/LevelResultSeams.h"
#include "screens/Results/LevelSuccessPanel.h"
#include "screens/Results/PopupPanelSkinUnlocked.h"
#include "screens/GamifiedRVMultiplier/GamifiedRvMultiplier.h"
#include "screens/Rewards/MultiplyOwnedCurrencyRV.h"
#include "gameplay/Systems/EnvironmentVisualChangerSystem.h"
#include "gameplay/Systems/ZoneSystem.h"
#include "screens/UI/IWindow.h"
#include "screens/ScreensFixture.h"

namespace {

using testing_support::ScreenSwitches;
using vantry::Commons::Player::PlayerEntity;
using vantry::Game::UI::GamifiedRvMultiplier;
using vantry::Game::UI::GamifiedRvRewardType;
using vantry::Game::UI::MultiplyOwnedCurrencyRV;
using vantry::Game::UI::LevelFailurePanel;
using vantry::Game::UI::LevelResultSeams;
using vantry::Game::UI::LevelSuccessPanel;
using vantry::Game::UI::LockedSkin;
using vantry::Game::UI::PopupPanelSkinUnlocked;
using vantry::Game::UI::UIEvents;
using vantry::ProjectInitializer::Init::GameSystems;
using vantry::ProjectInitializer::UI::IWindow;
using vantry::ProjectInitializer::UI::Panel;

// Records what the panels report to their window.
class RecordingWindow : public IWindow {
 public:
  // The window writes into the caller's log by reference, so lines from both panels and from the
  // seams land in one list and their order can be compared. The log has to outlive the window.
  explicit RecordingWindow(std::vector<std::string>& log) : log(log) {}
  // The line carries the name of the panel's own object, so the success screen gives "stacked
  // LevelSuccessPanel" on opening and "unstacked LevelSuccessPanel" on closing.
  void PanelOpened(Panel* panel) override { log.push_back("stacked " + panel->GetGameObject().Name()); }
  void PanelClosed(Panel* panel) override { log.push_back("unstacked " + panel->GetGameObject().Name()); }

 private:
  std::vector<std::string>& log;
};

// A test calls StartScreens, ends the level through CompleteLevel or FailLevel, then presses
// buttons or raises video events by hand and lets game time run. What happened is read back from
// three lists: log for panels, banks and seams, events for the level cycle, and traces for the
// interstitials.
class LevelResultFlowTest : public testing_support::ScreensFixture {
 public:  // the case tables act on the fixture
  // Table tests call TearDown and SetUp between their cases on one fixture object, so members are
  // not constructed anew and have to be put back here by hand. A test that changes partialPerc or
  // enoughKeys does so after this has run.
  void SetUp() override {
    log.clear();
    events.clear();
    traces.clear();
    partialPerc.reset();
    lockedRiderSkin = lockedStickSkin = true;
    enoughKeys = false;
    chestRoomClose = {};
    ScreensFixture::SetUp();
    CaptureTrace();
    // Each payout becomes a line such as "bank x3", the form that Banks() filters for. The token
    // is kept because the event is static and would otherwise go on calling a handler that
    // captures this fixture.
    bankTokens.push_back(UIEvents::OnCollectCoinButtonPressed.Subscribe([this](int m) { log.push_back("bank x" + std::to_string(m)); }));
    RecordSeams();
  }
  void TearDown() override {
    // Without this a second case would record every payout twice. The list is emptied afterwards,
    // so a later TearDown does not give the same tokens back again.
    for (auto token : bankTokens) UIEvents::OnCollectCoinButtonPressed.Unsubscribe(token);
    bankTokens.clear();
    ScreensFixture::TearDown();
  }

  // Both screens from the shipped templates under a canvas root, initialised in the window's
  // order; then the first level runs.
  void StartScreens(const ScreenSwitches& switches = {}) {
    UseSwitches(switches);
    const std::filesystem::path shipped(PALOMIR_ASSETS_DIR);
    for (const char* name : {"LevelSuccessPanel", "LevelFailurePanel", "CurrencyCollectImage", "MultiplierBarItem", "ZoneLevelElement"}) {
      // The shipped template is copied under the same relative path, so the tests run on the real
      // object names and component wiring; renaming a part in the template shows up here.
      WriteAsset(std::string("templates/") + name + ".json", ReadFile(shipped / "templates" / (std::string(name) + ".json")));
    }
    std::filesystem::copy(shipped / "sprites", root_ / "sprites", std::filesystem::copy_options::recursive);
    std::filesystem::copy(shipped / "fonts", root_ / "fonts", std::filesystem::copy_options::recursive);
    // A recursive copy creates the target directory itself but not its parents, so "settings" must
    // exist before "WorldRank" is copied into it.
    std::filesystem::create_directories(root_ / "settings");
    std::filesystem::copy(shipped / "settings" / "WorldRank", root_ / "settings" / "WorldRank", std::filesystem::copy_options::recursive);
    engine::GameObject* root = engine::GameObject::Create("Panels", engine::SceneManager::Find("Main"));
    success = engine::InstantiateTemplate("LevelSuccessPanel", root)->GetComponent<LevelSuccessPanel>();
    failure = engine::InstantiateTemplate("LevelFailurePanel", root)->GetComponent<LevelFailurePanel>();
    ASSERT_NE(success, nullptr);
    ASSERT_NE(failure, nullptr);
    popup = success->GetGameObject().GetComponentInChildren<PopupPanelSkinUnlocked>(true);
    bar = success->GetGameObject().GetComponentInChildren<GamifiedRvMultiplier>(true);
    offer = success->GetGameObject().GetComponentInChildren<MultiplyOwnedCurrencyRV>(true);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(offer, nullptr);
    // Both panels get the same recording window, which is why a single log can show that one
    // opened and the other did not.
    success->Initialize(nullptr, &window);
    failure->Initialize(nullptr, &window);
    GameSystems::LevelSystem->SetupLevel(true);
    // Completing or failing acts on a running level, so the helper returns only after level 0 has
    // reported its start.
    StepUntil([&] { return Saw("started 0"); });
  }
  static std::string ReadFile(const std::filesystem::path& path) {
    // Stream buffer iterators copy the text unchanged, whitespace included. A path that cannot be
    // opened yields an empty string.
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The named object of a screen's template.
  static engine::GameObject* Part(const engine::GameObject& object, std::string_view name) {
    // The search goes depth first and tests a child before its descendants, so the first match in
    // tree order wins. Hidden objects are found too, the starting object itself is not, and null
    // means that no descendant has the name.
    for (const auto& child : object.Children()) {
      if (child->Name() == name) return child.get();
      if (engine::GameObject* found = Part(*child, name)) return found;
    }
    return nullptr;
  }

  // A zone system of one city zone, n levels a zone.
  void UseZones(int levelsPerZone) {
    namespace Env = vantry::Game::Gameplay::Systems::EnvironmentVisualChanger;
    namespace Zoning = vantry::Game::Gameplay::Systems::Zoning;
    // Tests call UseZones before StartScreens, so the zone system is in place before the panels
    // are created and the first level is set up. The zone's template is a bare object, since just
    // the level count matters here.
    WriteAsset("templates/ZoneCity.json", R"({"objects": [{"id": 1, "name": "ZoneCity"}]})");
    zoneSettings.zoneLevelCount = levelsPerZone;
    // Assigning one fresh element drops whatever an earlier call left, so the array holds exactly
    // one zone.
    zoneSettings.zoneDataArray.assign(1, {});
    zoneSettings.zoneDataArray[0].zoneTemplate = "ZoneCity";
    zoneSettings.zoneDataArray[0].environmentVisualSettings.asset = std::make_shared<Env::EnvironmentVisualSettings>();
    // The zone system receives a raw pointer to the environment system and the address of the
    // settings, which is why both are kept as fixture members and not as locals.
    environment = Env::EnvironmentVisualChangerSystem::Create(&environmentSettings);
    GameSystems::ZoneSystem = Zoning::ZoneSystem::Create(&zoneSettings, environment.get());
  }
  // The bar is built and sweeping, with the special-offer border or not.
  bool BarShown(bool special) const {
    // Passing false requires the special offer to be off; it does not merely skip that check.
    return bar->GetGameObject().ActiveSelf() && bar->CursorTween().IsPlaying() && bar->SpecialOfferForCurrentLevelEnabled() == special;
  }
  std::string MiddleCell() const {
    // Index size / 2 is the centre of an odd number of cells, for example index 2 of 5. An empty
    // bar answers "no cells", so it cannot pass for a cell whose text is empty.
    const auto& cells = bar->BarItems();
    if (cells.empty()) return "no cells";
    const auto* text = cells[cells.size() / 2]->GetGameObject().GetComponentInChildren<engine::Text>();
    return text != nullptr ? text->GetText() : "";
  }
  // Past the 2 s until the bar's no-thanks (the collect) shows.
  void PressCollect() {
    // 2.05 s is 123 frames, three more than the 120 that make up the 2 s wait.
    Run(2.05f);
    // The press goes through the template's button, so the link from the button to the panel is
    // covered as well, unlike in tests that call CoinCollectButtonPressed directly.
    Part(success->GetGameObject(), "CollectButton")->GetComponent<engine::Button>()->Press();
  }

  void RecordSeams() {
    // The seams are reached through one shared object, and the handlers capture this, so they read
    // the fixture's members at the moment of the call. A test can therefore change an answer after
    // the screens are up.
    LevelResultSeams& seams = LevelResultSeams::Get();
    // An empty optional, the value after SetUp, stands for no partial unlock; the pop-up tests set
    // 1.0.
    seams.storePartialProductStatePerc = [this] { return partialPerc; };
    seams.partialUnlockPopUpOpen = [this](float) { log.push_back("partial pop-up open"); };
    seams.storeSetToAutoOpenStoreOnNewLevelLoad = [this] { log.push_back("store opens on next level"); };
    seams.storeGetRandomLockedProductDataOfType = [this](int productClass, bool, int) -> std::optional<LockedSkin> {
      // Class 0 is the rider skin and any other class is answered as the stick skin. The two flags
      // let a case take either one away, or both, in which case there is no skin to offer.
      if (productClass == 0 ? !lockedRiderSkin : !lockedStickSkin) return std::nullopt;
      return LockedSkin{productClass == 0 ? "RiderSkin" : "StickSkin", productClass, ""};
    };
    seams.storeUnlockSkin = [this](const std::string& id, const std::string& type, bool bypass, bool unclaimed) {
      // The flags add words only when they are set, so "unlock RiderSkin GamifiedRvReward" also
      // proves that neither bypass nor unclaimed was passed.
      log.push_back("unlock " + id + " " + type + (bypass ? " bypass" : "") + (unclaimed ? " unclaimed" : ""));
    };
    seams.storeActivateProductRequest = [this](const std::string& name, bool) { log.push_back("equip " + name); };
    seams.chestRoomTryOpenChestRoom = [this](LevelResultSeams::Callback onClose) {
      log.push_back("chest room");
      // With enough keys the close callback is held back, and the test plays the player leaving
      // the room by calling chestRoomClose. With too few it runs inside the request, so the level
      // flow goes on without a frame in between.
      if (enoughKeys) {
        chestRoomClose = std::move(onClose);
      } else {
        onClose();
      }
    };
    seams.playerMovementStopRequest = [this] { log.push_back("rider stop"); };
  }

  static PlayerEntity& Rider() { return *dynamic_cast<PlayerEntity*>(PlayerEntity::Current()); }
  void CompleteLevel() {
    Rider().CompleteLevel();
    // The wait ends as soon as the panel is open, so timings in a test are counted from the
    // opening of the screen and not from the end of the level.
    StepUntil([&] { return success->IsOpen(); });
  }
  void FailLevel() {
    Rider().FailLevel();
    StepUntil([&] { return failure->IsOpen(); });
  }
  // Runs game time (frames of 1/60 s).
  void Run(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

  using GameFixture::events;
  using GameFixture::StepUntil;
  using ScreensFixture::log;
  using ScreensFixture::Saw;
  int Count(const std::vector<std::string>& lines, const std::string& line) const {
    // Lines are compared whole, so "destroying 1" does not count "destroying 10".
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  std::vector<std::string> Banks() const {
    std::vector<std::string> banks;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. The order of the payouts is kept.
    std::copy_if(log.begin(), log.end(), std::back_inserter(banks), [](const std::string& l) { return l.rfind("bank", 0) == 0; });
    return banks;
  }
  std::vector<std::string> Interstitials() const {
    std::vector<std::string> shown;
    for (const std::string& t : traces) {
      // The cut drops the leading "ad " and everything from " refused" on, so "ad interstitial
      // Level_Failed for level 1 refused" becomes "interstitial Level_Failed for level 1". Without
      // " refused" the length is still far beyond the text, and substr stops at its end.
      if (t.rfind("ad interstitial", 0) == 0) shown.push_back(t.substr(3, t.find(" refused") - 3));
    }
    return shown;
  }

  // The log belongs to a base class and is constructed before this member, so the reference is
  // valid from the start.
  RecordingWindow window{log};
  LevelSuccessPanel* success = nullptr;
  LevelFailurePanel* failure = nullptr;
  PopupPanelSkinUnlocked* popup = nullptr;
  GamifiedRvMultiplier* bar = nullptr;
  MultiplyOwnedCurrencyRV* offer = nullptr;
  vantry::Game::Gameplay::Systems::Zoning::ZoneSystemSettings zoneSettings;
  vantry::Game::Gameplay::Systems::EnvironmentVisualChanger::EnvironmentalVisualChangerSystemSettings environmentSettings;
  std::unique_ptr<vantry::Game::Gameplay::Systems::EnvironmentVisualChanger::EnvironmentVisualChangerSystem> environment;
  std::optional<float> partialPerc;
  bool lockedRiderSkin = true;
  bool lockedStickSkin = true;
  bool enoughKeys = false;
  LevelResultSeams::Callback chestRoomClose;
  std::vector<vantry::Commons::Events::EventToken> bankTokens;
};

// The plain path in full: one payout, the drain, the end delay, the close, and only then the
// change from level 0 to level 1.
TEST_F(LevelResultFlowTest, CollectBanksOnceDrainsThenClosesAfterTheEndDelayAndStartsTheNextLevel) {
  StartScreens();
  CompleteLevel();
  EXPECT_EQ(log, (std::vector<std::string>{"stacked LevelSuccessPanel"}));
  EXPECT_TRUE(success->IsShown());
  EXPECT_TRUE(BarShown(false));
  log.clear();

  engine::Button* collect = Part(success->GetGameObject(), "CollectButton")->GetComponent<engine::Button>();
  PressCollect();
  // The second press comes while the first collect is still running and must leave no second "bank
  // x1".
  collect->Press();
  EXPECT_EQ(log, (std::vector<std::string>{"bank x1"}));
  EXPECT_TRUE(success->IsCoinCollectionHappening());
  EXPECT_FALSE(bar->CursorTween().IsPlaying());  // no bar video can pay on top of the collect
  // 1.45 s is 87 frames, just short of the 90 that the drain and the delay take together. The next
  // 0.15 s adds 9 and passes that point, so the two checks pin the closing time from both sides.
  Run(1.45f);
  EXPECT_TRUE(success->IsOpen());  // the 1 s drain and the end delay of 0.5 s have not run out
  Run(0.15f);
  EXPECT_FALSE(success->IsOpen());
  EXPECT_FALSE(success->IsShown());
  EXPECT_EQ(log, (std::vector<std::string>{"bank x1", "unstacked LevelSuccessPanel"}));
  EXPECT_TRUE(Saw("destroying 0"));
  StepUntil([&] { return Saw("started 1"); });
  EXPECT_TRUE(Saw("started 1"));
}

// On a success the level number is the stored index + 1 (the finished level's number + 1); on a
// failure the failed level's number. With "fsAfterNoThanks" it comes when the player leaves.
TEST_F(LevelResultFlowTest, InterstitialComesAtOpenOrWhenThePlayerLeaves) {
  const struct {
    bool success;
    bool fsAfterNoThanks;
    std::vector<std::string> atOpen;
    std::vector<std::string> atExit;
  } cases[] = {
      {true, false, {"interstitial Level_Succeeded for level 2"}, {}},
      {true, true, {}, {"interstitial Level_Succeeded for level 2"}},
      {false, false, {"interstitial Level_Failed for level 1"}, {}},
      {false, true, {}, {"interstitial Level_Failed for level 1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.success ? "success" : "failure") + (c.fsAfterNoThanks ? " fsAfterNoThanks" : ""));
    // The framework has already run SetUp once before the body, so a case first tears down and
    // then builds a fresh fixture. The last case is left standing for the framework's own
    // TearDown.
    TearDown();
    SetUp();
    StartScreens({.fsAfterNoThanks = c.fsAfterNoThanks});
    if (c.success) {
      CompleteLevel();
    } else {
      FailLevel();
    }
    EXPECT_EQ(Interstitials(), c.atOpen);
    // Emptying the traces here leaves only what comes after the opening for the exit check, so an
    // interstitial shown at both moments would fail.
    traces.clear();
    if (c.success) {
      success->CoinCollectButtonPressed();
      // The success screen needs the 1 s drain and the 0.5 s delay before it leaves. The failure
      // screen leaves within the press itself, so its branch runs no time.
      Run(1.6f);
    } else {
      failure->RestartButtonPressed();
    }
    EXPECT_EQ(Interstitials(), c.atExit);
    EXPECT_TRUE(Saw("destroying 0"));
  }
}

// Every bank path of one success screen pays once, whatever else arrives after it.
TEST_F(LevelResultFlowTest, EachSuccessScreenBanksOnce) {
  // The actions take the fixture as a parameter, so the table can be built from lambdas without
  // captures. They raise the video events directly, which lets a result arrive at moments when the
  // buttons might not be reachable.
  const struct {
    const char* name;
    ScreenSwitches switches;
    std::function<void(LevelResultFlowTest&)> act;
    std::vector<std::string> banks;
  } cases[] = {
      {"bar video then collect", {},
       [](LevelResultFlowTest& t) {
         t.bar->OnRvWatched.Raise(true, 3, GamifiedRvRewardType::Multiplier);
         // The video has already claimed the payout although nothing is banked yet, so this
         // collect must not add an x1.
         t.success->CoinCollectButtonPressed();
         t.Run(0.25f);
         EXPECT_TRUE(t.Banks().empty());  // paid when the 0.3 s count-up delay has run out
         t.Run(1.0f);
       },
       {"bank x3"}},
      {"collect then a bar video", {},
       [](LevelResultFlowTest& t) {
         t.success->CoinCollectButtonPressed();
         // The reverse order: the collect has paid, so the late multiplier of 3 is ignored.
         t.bar->OnRvWatched.Raise(true, 3, GamifiedRvRewardType::Multiplier);
         t.Run(1.0f);
       },
       {"bank x1"}},
      {"a bar video arriving after the screen closed", {},
       [](LevelResultFlowTest& t) {
         t.success->CoinCollectButtonPressed();
         t.StepUntil([&] { return t.Saw("started 1"); });
         t.bar->OnRvWatched.Raise(true, 5, GamifiedRvRewardType::Multiplier);
         t.Run(1.0f);
         EXPECT_EQ(t.Count(t.events, "destroying 1"), 0);  // no stray next level
       },
       {"bank x1"}},
      {"collect then an owned-coins video", {.meaningfulLevelEndRvEnabled = true},
       [](LevelResultFlowTest& t) {
         t.success->CoinCollectButtonPressed();
         // Accepting this result would double the 125 owned coins to 250; the amount has to stay
         // as it was.
         t.offer->OnRvWatched.Raise(true, 2.0f);
         t.Run(1.0f);
         EXPECT_EQ(GameSystems::CurrencySystem->SoftCurrencyAmount(), 125);
       },
       {"bank x1"}},
      {"collect under the partial-unlock pop-up", {.skinPartialUnlockEnabled = true},
       [](LevelResultFlowTest& t) {
         t.partialPerc = 1.0f;
         t.success->CoinCollectButtonPressed();
         // By 1.6 s the screen would normally have closed. The pop-up holds it open, a second
         // collect under it must not pay, and the refused close event at the end lets the flow
         // finish.
         t.Run(1.6f);
         EXPECT_EQ(t.Count(t.log, "partial pop-up open"), 1);
         EXPECT_TRUE(t.success->IsOpen());
         t.success->CoinCollectButtonPressed();
         t.Run(1.0f);
         LevelResultSeams::OnPartialSkinPopupClosed.Raise(false);
       },
       {"bank x1"}},
      {"an unfinished video, then collect", {},
       [](LevelResultFlowTest& t) {
         // A video that was not completed must not use up the screen's single payout, so the
         // collect after it still banks.
         t.bar->OnRvWatched.Raise(false, 3, GamifiedRvRewardType::Multiplier);
         t.success->CoinCollectButtonPressed();
         t.Run(1.0f);
       },
       {"bank x1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    StartScreens(c.switches);
    CompleteLevel();
    c.act(*this);
    Run(2.0f);  // past the drain and the end delay
    EXPECT_EQ(Banks(), c.banks);
    // Exactly one level change is required along with the payouts, since two paths that both
    // finish the flow could bank once and still skip a level.
    EXPECT_EQ(Count(events, "destroying 0"), 1);
  }
}

TEST_F(LevelResultFlowTest, PartialUnlockPopUpLeadsToTheStoreOnTheNextLevelClaimedOrRefused) {
  for (const bool claimed : {true, false}) {
    SCOPED_TRACE(claimed ? "claimed" : "refused");
    TearDown();
    SetUp();
    // Set after SetUp, which clears it, and before the screens start.
    partialPerc = 1.0f;
    StartScreens({.fsAfterNoThanks = true, .skinPartialUnlockEnabled = true});
    CompleteLevel();
    success->CoinCollectButtonPressed();
    Run(1.6f);
    EXPECT_TRUE(success->IsOpen());
    EXPECT_TRUE(Interstitials().empty());
    EXPECT_FALSE(Saw("destroying 0"));
    // After this the log holds only what the close event causes. No frame runs between the raise
    // and the checks, so the whole exit has to happen inside the event.
    log.clear();
    LevelResultSeams::OnPartialSkinPopupClosed.Raise(claimed);
    // The store request comes before the screen closes, and both answers of the pop-up lead to the
    // same lines. The interstitial, held back by "fsAfterNoThanks", also waits for this moment.
    EXPECT_EQ(log, (std::vector<std::string>{"store opens on next level", "unstacked LevelSuccessPanel"}));
    EXPECT_EQ(Interstitials(), (std::vector<std::string>{"interstitial Level_Succeeded for level 2"}));
    EXPECT_TRUE(Saw("destroying 0"));
  }
}

// f is the finished level's index; the owned-coins offer comes after every 12th level, the special
// offer after a zone's last level (5 levels a zone here), with a locked skin when there is one.
TEST_F(LevelResultFlowTest, OpenedActionsChooseTheOwnedCoinsOfferOrTheBar) {
  // Index 11 is the 12th level and, with 12 % 5 = 2, not the end of a zone, so only the
  // owned-coins rule applies. Index 4 is the 5th level and ends a zone; index 3 meets neither
  // rule. The first row shows that level 12 gets the bar when the switch is off.
  const struct {
    bool meaningful;
    int finished;
    bool riderSkin, stickSkin;
    bool offerShown;
    bool special;
    std::string middleCell;  // of the bar, when it is shown
    std::optional<std::string> selectedSkin;
  } cases[] = {
      {false, 11, true, true, false, false, "x5", std::nullopt},
      {true, 11, true, true, true, false, "", std::nullopt},
      {true, 3, true, true, false, false, "x5", std::nullopt},
      {true, 4, true, true, false, true, "FREE SKIN", "RiderSkin"},
      {true, 4, false, true, false, true, "FREE SKIN", "StickSkin"},
      {true, 4, false, false, false, true, "x6", std::nullopt},
  };
  UseZones(5);
  StartScreens();
  engine::GameObject* caption = Part(success->GetGameObject(), "SpecialOfferCaption");
  ASSERT_NE(caption, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE("f " + std::to_string(c.finished) + (c.meaningful ? " meaningful" : ""));
    UseSwitches({.meaningfulLevelEndRvEnabled = c.meaningful});
    lockedRiderSkin = c.riderSkin;
    lockedStickSkin = c.stickSkin;
    // When the screen opens the stored index has already moved past the finished level, hence the
    // + 1. Setting it directly avoids playing up to twelve levels for a row.
    GameSystems::LevelSystem->SetLevelIndex(c.finished + 1);
    // Caption and skin are put into a known state before the call: the caption off, so that seeing
    // it on is the work of this row, and a "Stale" skin, so that an empty selection proves the old
    // one was cleared.
    caption->SetActive(false);
    popup->Setup(LockedSkin{"Stale", 0, ""});
    success->HandlePanelOpenedActions();
    EXPECT_EQ(offer->GetGameObject().ActiveSelf(), c.offerShown);
    EXPECT_EQ(bar->GetGameObject().ActiveSelf(), !c.offerShown);
    if (!c.offerShown) {
      EXPECT_TRUE(BarShown(c.special));
      EXPECT_EQ(MiddleCell(), c.middleCell);
    }
    if (c.meaningful) {
      EXPECT_EQ(caption->ActiveSelf(), c.special);
      // The selection is compared only in rows that show the bar, the place where the skin is
      // offered.
      if (!c.offerShown) {
        EXPECT_EQ(popup->SelectedSkinData() ? std::optional(popup->SelectedSkinData()->productName) : std::nullopt, c.selectedSkin);
      }
    }
  }
}

TEST_F(LevelResultFlowTest, OwnedCoinsVideoAddsTheOwnedCoinsTimesTheExtraMultiplierAndBanksTheLevel) {
  const struct {
    int owned;
    float multiplier;
    // The video adds owned x (multiplier - 1), with halves rounded to even: 125 x 0.5 = 62.5 adds
    // 62 and gives 187, while 127 x 0.5 = 63.5 adds 64 and gives 191. A multiplier of 1 adds
    // nothing but still banks the level. The last row would pass the largest int and has to stop
    // there.
    int bank;
  } cases[] = {{125, 2.0f, 250}, {125, 1.5f, 187}, {127, 1.5f, 191}, {125, 1.0f, 125},
               {std::numeric_limits<int>::max() - 5, 2.0f, std::numeric_limits<int>::max()}};  // the bank never wraps
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.owned) + " x" + std::to_string(c.multiplier));
    TearDown();
    SetUp();
    StartScreens({.meaningfulLevelEndRvEnabled = true});
    // The fixture starts with 125 coins, so only the difference is added; 127 owned means adding
    // 2, and 125 adds 0.
    GameSystems::CurrencySystem->AddSoftCurrency(c.owned - 125);
    CompleteLevel();
    offer->OnRvWatched.Raise(false, c.multiplier);
    EXPECT_EQ(GameSystems::CurrencySystem->SoftCurrencyAmount(), c.owned);  // not completed: nothing
    offer->OnRvWatched.Raise(true, c.multiplier);
    EXPECT_EQ(GameSystems::CurrencySystem->SoftCurrencyAmount(), c.bank);  // 62.5 -> 62, 63.5 -> 64
    // The level's own coins are banked at x1 whatever the video's multiplier was, and the
    // unfinished video before it left no line.
    EXPECT_EQ(Banks(), (std::vector<std::string>{"bank x1"}));
    Run(1.3f);  // the coin images, then the end delay
    EXPECT_TRUE(Saw("destroying 0"));
  }
}

TEST_F(LevelResultFlowTest, FreeSkinOnTheBarUnlocksAndEquipsItAndLeavesTheCollectToBankOnce) {
  // The counter is declared before the subscription that writes to it, so it is destroyed after
  // it.
  int refreshes = 0;
  auto refresh = vantry::Game::Gameplay::GameplayEvents::OnFeverWingPoolRefreshRequest.SubscribeScoped([&] { ++refreshes; });
  UseZones(1);  // every level ends a zone: a special offer
  StartScreens({.meaningfulLevelEndRvEnabled = true});
  CompleteLevel();
  ASSERT_TRUE(BarShown(true));
  ASSERT_EQ(MiddleCell(), "FREE SKIN");
  log.clear();
  bar->OnRvWatched.Raise(true, 0, GamifiedRvRewardType::FreeSkin);
  // The unlock has to come before the equip request. There is no bank line, because the skin takes
  // the place of a multiplier and the level's coins are still open for the collect below.
  EXPECT_EQ(log, (std::vector<std::string>{"unlock RiderSkin GamifiedRvReward", "equip RiderSkin"}));
  EXPECT_EQ(refreshes, 1);
  EXPECT_TRUE(popup->IsOpen());
  EXPECT_TRUE(popup->GetGameObject().ActiveSelf());
  EXPECT_FALSE(success->IsCoinCollectionHappening());
  // Closing the pop-up must give the player back a success screen that can still collect.
  Part(popup->GetGameObject(), "PopupButton")->GetComponent<engine::Button>()->Press();
  EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
  success->CoinCollectButtonPressed();
  EXPECT_EQ(Banks(), (std::vector<std::string>{"bank x1"}));
}

// On the first levels the video button stops the bar for free; the screen counts up and banks the
// cell's multiple once, and nothing pressed after it pays again.
TEST_F(LevelResultFlowTest, FreeBarStopBanksTheCellUnderTheCursorOnce) {
  StartScreens();
  CompleteLevel();
  Run(0.7f);
  engine::Button* video = Part(success->GetGameObject(), "RvButton")->GetComponent<engine::Button>();
  // The index is limited to the last cell, so a cursor at the far end of its sweep cannot lead to
  // a read past the list. Cell and multiplier are read before the press, while the bar is still as
  // the player sees it.
  const int cell = std::min(bar->CurrentBarItemIndex(), static_cast<int>(bar->BarItems().size()) - 1);
  const int multiplier = bar->BarItems()[static_cast<size_t>(cell)]->GetBarItemInfo().m_Multiplier;
  video->Press();
  EXPECT_FALSE(video->GetGameObject().ActiveSelf());
  EXPECT_TRUE(Part(success->GetGameObject(), "ContinueButton")->ActiveSelf());
  // Time for the free stop to count up and bank; the collect after it then tests that a second
  // payout is refused.
  Run(1.0f);
  success->CoinCollectButtonPressed();
  Run(2.0f);
  EXPECT_EQ(Banks(), (std::vector<std::string>{"bank x" + std::to_string(multiplier)}));
  EXPECT_EQ(Count(events, "destroying 0"), 1);
}

TEST_F(LevelResultFlowTest, FreeSkinWithoutASelectedSkinPaysAsAMultiplier) {
  StartScreens();
  CompleteLevel();
  // No skin has been selected, so the reward falls back to its number and 4 is paid as a
  // multiplier. The pop-up stays closed because there is nothing to show in it.
  bar->OnRvWatched.Raise(true, 4, GamifiedRvRewardType::FreeSkin);
  Run(0.85f);
  EXPECT_EQ(Banks(), (std::vector<std::string>{"bank x4"}));
  EXPECT_FALSE(popup->IsOpen());
}

// With "chestroomEnabled" the chest room comes after the screen has closed and the level follows
// when it closes; with too few keys the level follows at once.
TEST_F(LevelResultFlowTest, ChestRoomStandsBetweenTheResultScreenAndTheNextLevel) {
  for (const bool keys : {true, false}) {
    for (const bool won : {true, false}) {
      SCOPED_TRACE(std::string(won ? "success" : "failure") + (keys ? " enough keys" : " too few keys"));
      TearDown();
      SetUp();
      // The choice has to follow SetUp, which sets it back to false.
      enoughKeys = keys;
      StartScreens({.chestroomEnabled = true});
      if (won) {
        CompleteLevel();
        success->CoinCollectButtonPressed();
        Run(1.6f);
      } else {
        FailLevel();
        failure->RestartButtonPressed();
      }
      EXPECT_EQ(Count(log, "chest room"), 1);
      EXPECT_EQ(Count(log, "rider stop"), won ? 0 : 1);
      // With too few keys the close callback has already run, so level 0 is gone by now; with
      // enough keys nothing may move until the room closes.
      EXPECT_EQ(Saw("destroying 0"), !keys);
      if (keys) {
        // The two screens differ here: the success screen is closed before the room opens, while
        // the failure screen stays open beneath it until the room is left.
        EXPECT_EQ(won ? success->IsOpen() : failure->IsOpen(), !won);  // the success screen closes first
        chestRoomClose();
        EXPECT_TRUE(Saw("destroying 0"));
      }
      EXPECT_FALSE(won ? success->IsOpen() : failure->IsOpen());
    }
  }
}

TEST_F(LevelResultFlowTest, FailureScreenRestartsTheSameLevel) {
  StartScreens();
  FailLevel();
  EXPECT_FALSE(success->IsOpen());
  EXPECT_EQ(log, (std::vector<std::string>{"stacked LevelFailurePanel"}));
  Part(failure->GetGameObject(), "RestartButton")->GetComponent<engine::Button>()->Press();
  EXPECT_EQ(log, (std::vector<std::string>{"stacked LevelFailurePanel", "unstacked LevelFailurePanel"}));
  // The first "started 0" comes from StartScreens, so the restart shows as a second one. The
  // unchanged index afterwards confirms that a failure does not advance the level.
  StepUntil([&] { return Count(events, "started 0") == 2; });
  EXPECT_EQ(Count(events, "started 0"), 2);
  EXPECT_EQ(GameSystems::LevelSystem->LevelIndex(), 0);
}

// Close empties the timer ids, so a delay that runs out after it does nothing.
TEST_F(LevelResultFlowTest, NextButtonDuringTheEndDelayStartsTheNextLevelOnce) {
  StartScreens();
  CompleteLevel();
  success->CoinCollectButtonPressed();
  // 1.1 s is 66 frames, past the 60 of the drain and well before the end delay runs out at about
  // 90. The assertion below makes sure the press really falls within the delay.
  Run(1.1f);  // the drain
  ASSERT_FALSE(success->FlowEndDelayId().empty());
  Run(0.2f);
  success->NextButtonPressed();
  EXPECT_TRUE(success->FlowEndDelayId().empty());
  StepUntil([&] { return Saw("started 1"); });
  // This passes the moment at which the cancelled delay would have ended. If it still fired, level
  // 1 would be destroyed as well.
  Run(1.0f);
  EXPECT_EQ(Count(events, "destroying 0"), 1);
  EXPECT_EQ(Count(events, "destroying 1"), 0);
}

}  // namespace
