// The in-level feedback widgets: the flip counter's words, the jump, fever, boost and gravity
// pop-ins, and the level-end distance tracker with its chest markers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/assets/SceneFile.h"
#include "framework/ABTest/PalomirTestParameters.h"
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"
#include "framework/UI/UIEvents/UIEvents.h"
#include "gameplay/LevelEnd/LevelEndMultiplierZone.h"
#include "gameplay/LevelEnd/LevelEndRoad.h"
#include "screens/Feedback/GravityChangeUI.h"
#include "screens/Feedback/JumpFeedbackUI.h"
#include "screens/Feedback/LevelEndBoostUI.h"
#include "screens/Feedback/LevelEndDistanceTrackerUI.h"
#include "screens/Feedback/PlayerFlipCounterUI.h"
#include "screens/Popups/PopupsFixture.h"

namespace {

using vantry::Game::UI::ChestIcon;
using vantry::Game::UI::GravityChangeUI;
using vantry::Game::UI::LevelEndBoostUI;
using vantry::Game::UI::LevelEndDistanceTrackerUI;
using vantry::Game::UI::PlayerFlipCounterUI;
using vantry::Game::UI::UIEvents;
using Words = std::vector<PlayerFlipCounterUI::WordFeedback>;

// The index found is that of the last threshold at or below the count, which needs the list sorted
// by rising threshold. With thresholds 2, 5 and 10, a count of 7 passes 5 but not 10 and gives
// index 1. A count on the threshold itself already earns the word, and below the first one the
// result is -1.
TEST(FlipCounterWords, TheWordIsTheLastEntryWhoseThresholdTheCountReaches) {
  const Words ordered{{"NICE", 2}, {"GREAT", 5}, {"INSANE", 10}};
  const struct {
    int count, index;
  } cases[] = {{0, -1}, {1, -1}, {2, 0}, {4, 0}, {7, 1}, {10, 2}, {11, 2}};
  for (const auto& c : cases) EXPECT_EQ(PlayerFlipCounterUI::WordFeedbackIndex(ordered, c.count), c.index) << c.count;
  // An empty list gives -1 even for a count of 5, so code that indexes the list has to treat -1 as
  // "no word" first.
  EXPECT_EQ(PlayerFlipCounterUI::WordFeedbackIndex({}, 5), -1);
}

// 0.125 and 0.375 are exact in binary, so they become true halves: 12.5 goes down to the even 12
// and 37.5 up to the even 38. Rounding halves up would give 13 for the first. Marker texts are
// padded to at least two digits, which still lets 100 take three.
TEST(FeedbackTexts, BoostPercentRoundsHalvesToEvenAndMarkersShowTwoDigits) {
  const struct {
    float boost;
    const char* text;
  } boosts[] = {{0.125f, "+12%"}, {0.375f, "+38%"}, {0.15f, "+15%"}, {0.0f, "+0%"}, {1.0f, "+100%"}};
  for (const auto& c : boosts) EXPECT_EQ(LevelEndBoostUI::BoostText(c.boost), c.text) << c.boost;
  const struct {
    float pass;
    const char* text;
  } markers[] = {{0.0f, "00%"}, {0.05f, "05%"}, {0.25f, "25%"}, {1.0f, "100%"}};
  for (const auto& c : markers) EXPECT_EQ(ChestIcon::PercentageText(c.pass), c.text) << c.pass;
}

// The first vector is the gravity before the change and the second the one after. Lengths are
// compared, not directions: going from 20 to 10 is lowered, while turning -10 into +10 keeps the
// length and so is not.
TEST(GravityWidget, ShorterGravityIsLoweredAndEqualCountsAsIncreased) {
  EXPECT_TRUE(GravityChangeUI::IsLowered({0, -20, 0}, {0, -10, 0}));
  EXPECT_FALSE(GravityChangeUI::IsLowered({0, -10, 0}, {0, -20, 0}));
  EXPECT_FALSE(GravityChangeUI::IsLowered({0, -10, 0}, {0, 10, 0}));
}

// RoadFraction takes the road's start, its end and the point to place, and returns an optional
// share of the way. MarkerY then turns such a share into a height between the tracker's bottom and
// top.
TEST(DistanceTrackerMarkers, PlacedByHorizontalDistanceAndHeldInsideTheTracker) {
  // The road runs 100 units along z and climbs; heights do not count.
  EXPECT_FLOAT_EQ(*LevelEndDistanceTrackerUI::RoadFraction({0, 0, 0}, {0, 30, 100}, {0, 90, 50}), 0.5f);
  // A diagonal road shows that x and z both count: (60, 80) is 100 long and (30, 40) lies 50 along
  // it.
  EXPECT_FLOAT_EQ(*LevelEndDistanceTrackerUI::RoadFraction({0, 0, 0}, {60, 0, 80}, {30, 0, 40}), 0.5f);
  // A point past the end, 130 on a road of 100, is held at 1.
  EXPECT_FLOAT_EQ(*LevelEndDistanceTrackerUI::RoadFraction({0, 0, 0}, {0, 0, 100}, {0, 0, 130}), 1.0f);
  // Start and end differ in height alone, so the horizontal length is zero. There is no fraction
  // to give, and the result is empty instead of a division by zero.
  EXPECT_FALSE(LevelEndDistanceTrackerUI::RoadFraction({0, 0, 0}, {0, 50, 0}, {0, 0, 0}).has_value());
  // A marker keeps half its height away from both ends. At t 0.02 the plain position is -400 +
  // 0.02 * 800 = -384, which a height of 100 holds at -350. With a height of 1000 the limits
  // cross, 100 from below and -100 from above, and the lower limit wins.
  const struct {
    float t, height, y;
  } cases[] = {{0.5f, 100, 0}, {0.0f, 100, -350}, {0.02f, 100, -350}, {1.0f, 100, 350}, {0.5f, 1000, 100}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(LevelEndDistanceTrackerUI::MarkerY(c.t, -400, 400, c.height), c.y) << c.t;
}

// The HUD's widgets in a template: flip counter, jump feedback, boost, tracker (with its
// marker template) and gravity.
constexpr const char* kWidgets = R"({"objects": [
  {"id": 1, "name": "Widgets", "components": [{"type": "engine.ui.RectTransform"}]},
  {"id": 10, "name": "Flips", "parent": 1, "components": [{"type": "vantry.Game.UI.PlayerFlipCounterUI", "id": 11,
    "fields": {"flipCountTxt": {"ref": 13}, "wordFeedbackTxt": {"ref": 15},
      "settings": {"wordFeedbacks": [{"wordFeedback": "GREAT", "minComboCount": 5}, {"wordFeedback": "NICE", "minComboCount": 2}]}}}]},
  {"id": 12, "name": "Count", "parent": 10, "components": [{"type": "engine.ui.Text", "id": 13}]},
  {"id": 14, "name": "Word", "parent": 10, "components": [{"type": "engine.ui.Text", "id": 15}]},
  {"id": 20, "name": "Jump", "parent": 1, "components": [{"type": "vantry.Game.UI.JumpFeedbackUI", "id": 21,
    "fields": {"perfectJumpFeedbackUI": {"ref": 23}, "goodJumpFeedbackUI": {"ref": 26}}}]},
  {"id": 22, "name": "Perfect", "parent": 20, "components": [{"type": "engine.ui.Text", "id": 24},
    {"type": "vantry.Game.UI.PopUpSingleTextFeedbackUI", "id": 23, "fields": {"feedbackTxt": {"ref": 24}}}]},
  {"id": 25, "name": "Good", "parent": 20, "components": [{"type": "engine.ui.Text", "id": 27},
    {"type": "vantry.Game.UI.PopUpSingleTextFeedbackUI", "id": 26, "fields": {"feedbackTxt": {"ref": 27}}}]},
  {"id": 30, "name": "Tracker", "parent": 1, "components": [{"type": "engine.ui.RectTransform"},
    {"type": "vantry.Game.UI.LevelEndDistanceTrackerUI", "id": 31, "fields": {"fillImage": {"ref": 33}, "chestIconRoot": {"ref": 35},
      "bottom": {"ref": 37}, "top": {"ref": 39}, "chestIconTemplate": "Marker"}}]},
  {"id": 32, "name": "Fill", "parent": 30, "components": [{"type": "engine.ui.Image", "id": 33}]},
  {"id": 34, "name": "Markers", "parent": 30, "components": [{"type": "engine.ui.RectTransform", "id": 35}]},
  {"id": 36, "name": "Bottom", "parent": 30, "components": [{"type": "engine.ui.RectTransform", "id": 37, "fields": {"anchoredPosition": [0, -400]}}]},
  {"id": 38, "name": "Top", "parent": 30, "components": [{"type": "engine.ui.RectTransform", "id": 39, "fields": {"anchoredPosition": [0, 400]}}]},
  {"id": 40, "name": "Gravity", "parent": 1, "components": [{"type": "vantry.Game.UI.GravityChangeUI", "id": 41,
    "fields": {"gravityChangeFeedbackUI": {"ref": 43}, "gravityText": {"ref": 44}}}]},
  {"id": 42, "name": "GravityText", "parent": 40, "components": [{"type": "engine.ui.Text", "id": 44},
    {"type": "vantry.Game.UI.PopUpSingleTextFeedbackUI", "id": 43, "fields": {"feedbackTxt": {"ref": 44}}}]}]})";

// The tracker refers to this template by the name "Marker" in its chestIconTemplate field. The
// height of 100 gives the margin of 50 behind the positions -350 and 350 expected of the outer
// markers below.
constexpr const char* kMarker = R"({"objects": [{"id": 1, "name": "Marker", "components": [
  {"type": "engine.ui.RectTransform", "fields": {"sizeDelta": [100, 100]}}, {"type": "vantry.Game.UI.ChestIcon", "fields": {"percentageText": {"ref": 3}}}]},
  {"id": 2, "name": "Pct", "parent": 1, "components": [{"type": "engine.ui.Text", "id": 3}]}]})";

// The widgets come from one shared template but are left unprepared, so a test can first put a
// road, parameters or switches in place and then call PrepareForLevel.
class FeedbackWidgetsTest : public testing_support::PopupsFixture {
 protected:
  // Both templates are written before anything is instantiated. The marker template must be there
  // too, because the tracker holds just its name and needs it when it builds its markers.
  void SetUp() override {
    PopupsFixture::SetUp();
    WriteAsset("templates/Widgets.json", kWidgets);
    WriteAsset("templates/Marker.json", kMarker);
    root = engine::InstantiateTemplate("Widgets", nullptr);
  }
  // The name must belong to an object in kWidgets that carries a T, since the result is a plain
  // reference.
  template <class T>
  T& Widget(const char* name) const {
    return *FindIn(*root, name)->GetComponent<T>();
  }
  engine::Text& TextOf(const char* name) const { return *FindIn(*root, name)->GetComponent<engine::Text>(); }
  // Call this before the widget under test is prepared. It starts from default parameters, lets
  // the test change them and installs them as the default set of a new config.
  void Parameters(const std::function<void(vantry::Game::ABTest::PalomirTestParameters&)>& set) {
    auto parameters = std::make_shared<vantry::Game::ABTest::PalomirTestParameters>();
    set(*parameters);
    config = std::make_shared<vantry::Game::ABTest::ABTestConfig>();
    config->defaultParameters.asset = parameters;
    config->Initialize(vantry::Game::ABTest::ABTestConfig::DefaultCohortName);
    // The system gets a raw pointer, so the fixture's config member has to keep the object alive
    // for as long as the system may read it.
    Systems::ABTestSystem->abTestConfig = config.get();
  }
  // A level-end road of three zones along z (0, 50, 100) with chest zones at the given z.
  void MakeRoad(const std::vector<float>& chestZ, const std::vector<float>& passPercentages) {
    using vantry::Game::Gameplay::LevelEndMultiplierZone;
    // Chest zones and multiplier zones are the same component type here; what tells them apart is
    // the list of the road that holds them.
    auto zoneAt = [this](float z) {
      engine::GameObject* object = engine::GameObject::Create("Zone", scene);
      object->GetTransform().SetPosition({0, 0, z});
      return engine::Ref<LevelEndMultiplierZone>(object->AddComponent<LevelEndMultiplierZone>());
    };
    engine::GameObject* roadObject = engine::GameObject::Create("Road", scene);
    // The road stays inactive until its lists are filled, so its activation at the end finds the
    // zones and percentages complete.
    roadObject->SetActive(false);
    auto* road = roadObject->AddComponent<vantry::Game::Gameplay::LevelEndRoad>();
    // With the ends at 0 and 100, a chest's z reads directly as a percentage of the road: z 50 is
    // the fraction 0.5.
    for (float z : {0.0f, 50.0f, 100.0f}) road->multiplierZonesOrdered.push_back(zoneAt(z));
    for (float z : chestZ) road->chestZones.push_back(zoneAt(z));
    // Percentages belong to chest zones by index, and this list may be the shorter one.
    road->chestZonePlayerPassPercentages = passPercentages;
    roadObject->SetActive(true);
  }
  // MakeRoad and Parameters have to come before this call, because the markers are built during
  // the preparation.
  LevelEndDistanceTrackerUI& PreparedTracker() {
    auto& tracker = Widget<LevelEndDistanceTrackerUI>("Tracker");
    tracker.Initialize();
    tracker.PrepareForLevel();
    return tracker;
  }

  engine::GameObject* root = nullptr;
};

TEST_F(FeedbackWidgetsTest, FlipCounterShowsTheCountAndPopsTheWordInOnlyWhenItChanges) {
  auto& flips = Widget<PlayerFlipCounterUI>("Flips");
  flips.Initialize();
  flips.PrepareForLevel();
  // The template lists GREAT (5) before NICE (2), so NICE in front shows that the widget sorts its
  // words by threshold, as WordFeedbackIndex needs.
  ASSERT_EQ(flips.WordFeedbacksOrdered().front().wordFeedback, "NICE");
  engine::Transform& word = TextOf("Word").GetTransform();
  UIEvents::TriggerPlayerJumpFlipCountUpdated(1);
  EXPECT_EQ(TextOf("Count").GetText(), "x1");
  EXPECT_EQ(TextOf("Word").GetText(), "");
  // Lets the pop-in finish, so a scale of 0 seen after the next update must come from a new one.
  StepSeconds(0.5f);
  UIEvents::TriggerPlayerJumpFlipCountUpdated(2);
  EXPECT_EQ(TextOf("Word").GetText(), "NICE");
  EXPECT_FLOAT_EQ(word.LocalScale().x, 0.0f);  // pops in
  StepSeconds(0.5f);
  UIEvents::TriggerPlayerJumpFlipCountUpdated(3);
  EXPECT_FLOAT_EQ(word.LocalScale().x, 1.0f);  // same word: no new pop-in
  // The count starts a new pop-in although the word keeps its full scale: the number changed from
  // 2 to 3, while both counts map to NICE.
  EXPECT_FLOAT_EQ(TextOf("Count").GetTransform().LocalScale().x, 0.0f);
  UIEvents::TriggerPlayerJumpFlipCountUpdated(7);
  EXPECT_EQ(TextOf("Word").GetText(), "GREAT");
  EXPECT_EQ(Count(traces, "feedback flips x7 word GREAT"), 1);
}

TEST_F(FeedbackWidgetsTest, FlipTextsFadeAfterThePopInWhenTheRiderStopsFlippingDuringIt) {
  auto& flips = Widget<PlayerFlipCounterUI>("Flips");
  flips.Initialize();
  flips.PrepareForLevel();
  UIEvents::TriggerPlayerJumpFlipCountUpdated(2);
  // The stop has to land while the pop-in is running; after it had ended, the test would not show
  // that the fade waits.
  Step(3);
  UIEvents::TriggerPlayerStoppedFlipping();
  StepSeconds(0.25f);  // still popping in (0.35 s): not fading yet
  EXPECT_FLOAT_EQ(TextOf("Count").color.a, 1.0f);
  // The 0.35 s pop-in is over by now and the fade has begun. Asking just for less than full alpha
  // leaves the exact fade curve open.
  StepSeconds(0.6f);
  EXPECT_LT(TextOf("Count").color.a, 1.0f);
  StepSeconds(1.5f);
  EXPECT_FLOAT_EQ(TextOf("Count").color.a, 0.0f);
  EXPECT_FLOAT_EQ(TextOf("Word").color.a, 0.0f);
}

TEST_F(FeedbackWidgetsTest, JumpFeedbackPlaysForGoodAndPerfectJumpsAndFeverHidesItAtOnce) {
  using vantry::Game::Gameplay::Player::JumpType;
  auto& jump = Widget<vantry::Game::UI::JumpFeedbackUI>("Jump");
  jump.Initialize();
  jump.PrepareForLevel();
  EXPECT_FLOAT_EQ(TextOf("Perfect").color.a, 0.0f);
  // A normal jump earns no feedback, so both texts stay clear.
  UIEvents::TriggerPlayerJumpedOffRail(JumpType::Normal);
  EXPECT_FLOAT_EQ(TextOf("Perfect").color.a, 0.0f);
  EXPECT_FLOAT_EQ(TextOf("Good").color.a, 0.0f);
  UIEvents::TriggerPlayerJumpedOffRail(JumpType::Perfect);
  // There is no step between the event and this check: the text turns opaque within the event call
  // itself.
  EXPECT_FLOAT_EQ(TextOf("Perfect").color.a, 1.0f);
  EXPECT_FLOAT_EQ(TextOf("Good").color.a, 0.0f);
  // Stops in the middle of the animation, so that fever has something running to cut off.
  StepSeconds(0.2f);
  UIEvents::TriggerFeverModeStarted(5.0f);
  EXPECT_FLOAT_EQ(TextOf("Perfect").color.a, 0.0f);
  EXPECT_FLOAT_EQ(TextOf("Perfect").GetTransform().LocalScale().x, 0.0f);
  // A tween that outlived the hiding would raise the alpha again during this second.
  StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(TextOf("Perfect").color.a, 0.0f);  // nothing left running
  // Fever clears what is showing when it starts, but a later jump still gets its feedback.
  UIEvents::TriggerPlayerJumpedOffRail(JumpType::Good);
  EXPECT_FLOAT_EQ(TextOf("Good").color.a, 1.0f);
  StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(TextOf("Good").color.a, 0.0f);  // popped in, then faded
}

TEST_F(FeedbackWidgetsTest, GravityWidgetNamesTheChangeAndStaysHiddenWithoutBonusLevels) {
  auto& gravity = Widget<GravityChangeUI>("Gravity");
  gravity.PrepareForLevel();  // bonus levels are off
  EXPECT_FALSE(FindIn(*root, "Gravity")->ActiveSelf());
  // The first switch turns bonus levels on. PrepareForLevel reads it afresh, so a widget hidden
  // for one level can come back for the next.
  UseSwitches({true});
  gravity.PrepareForLevel();
  EXPECT_TRUE(FindIn(*root, "Gravity")->ActiveSelf());
  UIEvents::OnDefaultGravityUiUpdateRequest.Raise({0, -20, 0}, {0, -10, 0});
  EXPECT_EQ(TextOf("GravityText").GetText(), "GRAVITY LOWERED");
  EXPECT_FLOAT_EQ(TextOf("GravityText").color.a, 1.0f);
  // Two equal vectors take the "increased" branch, as IsLowered asks for a strictly shorter
  // gravity.
  UIEvents::OnDefaultGravityUiUpdateRequest.Raise({0, -10, 0}, {0, -10, 0});
  EXPECT_EQ(TextOf("GravityText").GetText(), "GRAVITY INCREASED");
}

TEST_F(FeedbackWidgetsTest, TrackerMarksEachChestZoneAlongTheRoad) {
  // Three chests but two percentages: the third marker is still built and placed, yet stays hidden
  // with the text "00%". The outer chests lie close enough to the ends to be held: z 2 would be at
  // -384 and z 97 at 376.
  MakeRoad({2.0f, 50.0f, 97.0f}, {0.25f, 0.5f});
  auto& tracker = PreparedTracker();
  EXPECT_FALSE(tracker.GetGameObject().ActiveSelf());  // until the rider reaches the level end
  const auto& icons = tracker.ChestIcons();
  ASSERT_EQ(icons.size(), 3u);
  const struct {
    float y;
    const char* text;
    bool shown;
  } expected[] = {{-350, "25%", true}, {0, "50%", true}, {350, "00%", false}};
  for (std::size_t i = 0; i < icons.size(); ++i) {
    SCOPED_TRACE(i);
    const engine::GameObject& marker = icons[i]->GetGameObject();
    EXPECT_FLOAT_EQ(marker.GetComponent<engine::RectTransform>()->anchoredPosition.y, expected[i].y);
    EXPECT_EQ(icons[i]->percentageText->GetText(), expected[i].text);
    EXPECT_EQ(marker.ActiveSelf(), expected[i].shown);
  }
  // The fill follows the rider's progress even while the tracker is still inactive.
  UIEvents::TriggerPlayerLevelEndDistancePercentUpdated(0.4f);
  EXPECT_FLOAT_EQ(FindIn(*root, "Fill")->GetComponent<engine::Image>()->FillAmount(), 0.4f);
  vantry::Game::Gameplay::GameplayEvents::TriggerPlayerTriggeredLevelEndInitiator();
  EXPECT_TRUE(tracker.GetGameObject().ActiveSelf());
  // The next level rebuilds the markers.
  tracker.PrepareForLevel();
  // The step gives the removal of the old markers time to take effect. Three children then mean
  // they were replaced, where adding to them would leave six.
  Step();
  EXPECT_EQ(FindIn(*root, "Markers")->Children().size(), 3u);
}

// A bonus level has no level-end road: its preparation goes through and the tracker stays hidden.
TEST_F(FeedbackWidgetsTest, TrackerStaysHiddenOnALevelWithoutARoad) {
  // No MakeRoad call comes first, which is the whole setup of this case.
  auto& tracker = PreparedTracker();
  EXPECT_TRUE(tracker.ChestIcons().empty());
  vantry::Game::Gameplay::GameplayEvents::TriggerPlayerTriggeredLevelEndInitiator();
  EXPECT_FALSE(tracker.GetGameObject().ActiveSelf());
}

TEST_F(FeedbackWidgetsTest, TrackerSwitchedOffNeverShows) {
  // Set before the preparation, and with a road and a chest in place, so that the switch alone
  // explains the missing markers.
  Parameters([](auto& p) { p.levelEndDistanceTrackerEnabled = false; });
  MakeRoad({50.0f}, {0.5f});
  auto& tracker = PreparedTracker();
  vantry::Game::Gameplay::GameplayEvents::TriggerPlayerTriggeredLevelEndInitiator();
  EXPECT_FALSE(tracker.GetGameObject().ActiveSelf());
  EXPECT_TRUE(tracker.ChestIcons().empty());
}

}  // namespace
