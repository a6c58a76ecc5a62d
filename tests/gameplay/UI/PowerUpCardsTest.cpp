// The power-up cards: their value and price texts, the button's three states (maximum, free
// video, purchase) and what refreshes them.
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/SceneFile.h"
#include "engine/services/PublisherSdk.h"
#include "framework/ABTest/PalomirTestParameters.h"
#include "framework/UI/UIEvents/UIEvents.h"
#include "gameplay/UI/PowerUps/PowerUpsPanelUI.h"
#include "screens/ScreensFixture.h"

namespace {

using vantry::Game::Gameplay::Systems::PowerUp;
using vantry::Game::UI::PowerUpContainerUI;
using vantry::Game::UI::PowerUpsPanelUI;
using Modifier = PowerUp::PowerUpValueModifier;

// The smallest card that works. The numbers in "ref" point at the ids of components or objects
// further down. The button's click is wired in the data to TryBuyUpgrade on component 2, so
// pressing it takes the same path as in a real card. The overlay hangs under the button and holds
// both icons.
constexpr const char* kCard = R"({"objects": [
  {"id": 1, "name": "Card", "components": [{"type": "engine.ui.RectTransform"}, {"type": "vantry.Game.UI.PowerUpContainerUI", "id": 2,
    "fields": {"purchaseUpgradeButton": {"ref": 11}, "nameText": {"ref": 21}, "valueText": {"ref": 31}, "costText": {"ref": 41},
      "freeRvOverlay": {"ref": 50}, "freeRvAdIcon": {"ref": 51}, "freeRvLoadingIcon": {"ref": 52}}}]},
  {"id": 10, "name": "Button", "parent": 1, "components": [{"type": "engine.ui.Button", "id": 11,
    "fields": {"onClickCalls": [{"target": {"ref": 2}, "method": "TryBuyUpgrade"}]}}]},
  {"id": 20, "name": "Name", "parent": 1, "components": [{"type": "engine.ui.Text", "id": 21}]},
  {"id": 30, "name": "Value", "parent": 1, "components": [{"type": "engine.ui.Text", "id": 31}]},
  {"id": 40, "name": "Cost", "parent": 1, "components": [{"type": "engine.ui.Text", "id": 41}]},
  {"id": 50, "name": "Overlay", "parent": 10},
  {"id": 51, "name": "AdIcon", "parent": 50},
  {"id": 52, "name": "Loading", "parent": 50}]})";

// The panel knows its card only by template name, so "Card" has to match the file that SetUp
// writes.
constexpr const char* kPanel = R"({"objects": [{"id": 1, "name": "Cards", "components": [{"type": "engine.ui.RectTransform"},
  {"type": "vantry.Game.UI.PowerUpsPanelUI", "fields": {"powerUpContainerTemplate": "Card"}}]}]})";

// A value flagged as a percentage is multiplied by 100, so 0.15 with Plus reads "+15%". Other
// values are shown as they are, without trailing zeros: 2.0 becomes "2".
TEST(PowerUpCardText, ValuesCarryTheirSignAndPercentagesAreShownTimesAHundred) {
  struct Case {
    Modifier modifier;
    float value;
    bool percentage;
    const char* text;
  };
  // The divide text is split into two literals because a hex escape takes in every hex digit that
  // follows, and the "2" would become part of it. The cast to 9 matches no modifier, and the value
  // is then shown without a sign.
  for (const Case& c : {Case{Modifier::Plus, 0.15f, true, "+15%"}, Case{Modifier::Multiply, 1.5f, false, "x1.5"},
                        Case{Modifier::Divide, 2.0f, false, "\xC3\xB7" "2"}, Case{Modifier::Minus, 3.0f, false, "-3"},
                        Case{Modifier::Plus, 0.0f, true, "+0%"}, Case{static_cast<Modifier>(9), 4.0f, false, "4"}}) {
    EXPECT_EQ(PowerUpContainerUI::ValueText(c.modifier, c.value, c.percentage), c.text);
  }
}

// Fixture for cards inside a real panel. Tests first make the power-ups, then the panel, which
// builds its cards from the list at that moment. After that they read texts and button state from
// the card's objects by name.
class PowerUpCardsTest : public testing_support::ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    WriteAsset("templates/Card.json", kCard);
    WriteAsset("templates/Cards.json", kPanel);
  }
  // The price runs from 100 at level 1 to 1234 at level 10, which is 126 more per level, and the
  // value from 0 at level 0 to 1 at level 10. A card shows the value of the current level but the
  // price of the next: level 9 gives 0.9 and 1234. The fixture's list keeps the power-up alive, as
  // the panel is handed raw pointers.
  std::shared_ptr<PowerUp> Make(const std::string& guid, int level, int maxLevel = 10) {
    auto p = std::make_shared<PowerUp>();
    p->guid = guid;
    p->name = guid;
    p->maxLevel = maxLevel;
    p->valueDecimalDigits = 2;
    p->valueIsPercentage = true;
    p->costFunction = engine::Curve::Linear(1, 100, 10, 1234);
    p->valueFunction = engine::Curve::Linear(0, 0, 10, 1);
    p->SetCurrentLevel(level);
    powerUps.push_back(p);
    return p;
  }
  // Builds a test configuration whose default cohort switches the free videos on or off. Systems
  // is given only a raw pointer, so the fixture's config member has to keep the object alive.
  void PowerUpVideos(bool on) {
    auto parameters = std::make_shared<vantry::Game::ABTest::PalomirTestParameters>();
    parameters->powerUpRvEnabled = on;
    config = std::make_shared<vantry::Game::ABTest::ABTestConfig>();
    config->defaultParameters.asset = parameters;
    config->Initialize(vantry::Game::ABTest::ABTestConfig::DefaultCohortName);
    Systems::ABTestSystem->abTestConfig = config.get();
  }
  // Call this after the last Make. The list is copied from the power-ups that exist now, and a
  // later one would get no card.
  PowerUpsPanelUI& MakePanel() {
    panel = engine::InstantiateTemplate("Cards", nullptr)->GetComponent<PowerUpsPanelUI>();
    std::vector<PowerUp*> list;
    for (auto& p : powerUps) list.push_back(p.get());
    panel->Initialize(list);
    return *panel;
  }
  PowerUpContainerUI& Card(int i) const { return *panel->PowerUpContainers().at(static_cast<std::size_t>(i)).Get(); }
  // A card without any children gives an empty text. If it has children but the named part is
  // missing, Find throws and the test fails with that name.
  static std::string TextOf(const PowerUpContainerUI& card, const char* part) {
    return card.GetGameObject().Children().size() > 0 ? Find(card, part).GetComponent<engine::Text>()->GetText() : "";
  }
  static engine::GameObject& Find(const PowerUpContainerUI& card, std::string_view name) {
    engine::GameObject* found = FindIn(card.GetGameObject(), name);
    if (found == nullptr) throw std::runtime_error("no part " + std::string(name));
    return *found;
  }
  // Searches depth first through all levels, not only the direct children, because the overlay
  // lies under the button and the icons lie under the overlay. The first match wins, so part names
  // must be unique within a card.
  static engine::GameObject* FindIn(const engine::GameObject& object, std::string_view name) {
    for (const auto& child : object.Children()) {
      if (child->Name() == name) return child.get();
      if (engine::GameObject* found = FindIn(*child, name)) return found;
    }
    return nullptr;
  }
  static bool Interactable(const PowerUpContainerUI& card) { return Find(card, "Button").GetComponent<engine::Button>()->interactable; }

  std::vector<std::shared_ptr<PowerUp>> powerUps;
  PowerUpsPanelUI* panel = nullptr;
};

// Levels 0, 9 and 10 cover the first price, the last price and the maximum. Level 0 costs 100 and
// shows 0%, level 9 costs 1234, written with a thousands comma, and shows 90%. Level 10 has no
// next price.
TEST_F(PowerUpCardsTest, OneCardPerPowerUpInListOrderWithNameValueAndNextPrice) {
  Make("Stick", 0);
  Make("Boost", 9);
  Make("Coins", 10);
  MakePanel();
  ASSERT_EQ(panel->PowerUpContainers().size(), 3u);
  EXPECT_EQ(TextOf(Card(0), "Name"), "Stick");
  EXPECT_EQ(TextOf(Card(0), "Value"), "+0%");
  EXPECT_EQ(TextOf(Card(0), "Cost"), "100");
  EXPECT_EQ(TextOf(Card(1), "Cost"), "1,234");
  EXPECT_EQ(TextOf(Card(1), "Value"), "+90%");
  // At the maximum: "MAX" and no button, even with coins enough.
  EXPECT_EQ(TextOf(Card(2), "Cost"), "MAX");
  EXPECT_FALSE(Interactable(Card(2)));
  EXPECT_FALSE(Find(Card(2), "Overlay").ActiveSelf());
  EXPECT_TRUE(Interactable(Card(0)));   // 100 of 125 coins
  EXPECT_FALSE(Interactable(Card(1)));  // 1,234 of 125
}

TEST_F(PowerUpCardsTest, AnEmptyListMakesNoCard) {
  MakePanel();
  EXPECT_TRUE(panel->PowerUpContainers().empty());
  EXPECT_TRUE(panel->GetGameObject().Children().empty());
}

// While no video is ready, the card shows the loading icon and its button is off. Once one has
// loaded, the icons swap and the button turns on. At level 3 the next price would be 100 + 3 * 126
// = 478, more than the 125 coins, so it is the video that enables the button.
TEST_F(PowerUpCardsTest, AFreeVideoCardWaitsForAVideoThenTurnsOn) {
  engine::StandInConfig sdk;
  sdk.rewardedReloadSeconds = 0;
  // The SDK is configured before the ads system is created and before its start is run, so the
  // reload time of 0 already applies to the first video.
  engine::PublisherSdk::Configure(sdk);
  Systems::AdsControllerSystem = vantry::Game::Gameplay::Systems::AdsControllerSystem::Create();
  PowerUpVideos(true);
  auto p = Make("Stick", 3);
  // Guards the rest of the test: without the free video offer the overlay would have no reason to
  // show.
  ASSERT_TRUE(p->FreeRvEnabled());
  MakePanel();  // before the SDK has loaded its first video
  EXPECT_TRUE(Find(Card(0), "Overlay").ActiveSelf());
  EXPECT_TRUE(Find(Card(0), "Loading").ActiveSelf());
  EXPECT_FALSE(Find(Card(0), "AdIcon").ActiveSelf());
  EXPECT_FALSE(Interactable(Card(0)));
  engine::PublisherSdk::RunStartInit();
  Step(3);  // the first video loads
  EXPECT_TRUE(Find(Card(0), "AdIcon").ActiveSelf());
  EXPECT_FALSE(Find(Card(0), "Loading").ActiveSelf());
  EXPECT_TRUE(Interactable(Card(0)));
}

// A level-up event carries its power-up, and only the matching card renews its texts. Buttons
// follow a separate event on each power-up, so the second card can switch on and off without a
// level change.
TEST_F(PowerUpCardsTest, ALevelUpRefreshesThatCardsTextsAndAffordabilityTheOtherButtons) {
  auto stick = Make("Stick", 0);
  auto boost = Make("Boost", 0);
  MakePanel();
  // Tracing starts before the purchase attempt, so the line about the upgrade is caught.
  CaptureTrace();
  Card(0).TryBuyUpgrade();  // nothing buys it here: the card only asks
  // The level is raised by hand in place of the system that would sell it, and the event then
  // tells the cards. The trace must give the 100 that was asked, not the next price of 226.
  stick->SetCurrentLevel(1);
  vantry::Game::UI::UIEvents::TriggerPowerUpLeveledUp(stick.get());
  EXPECT_EQ(TextOf(Card(0), "Value"), "+10%");
  EXPECT_EQ(TextOf(Card(1), "Value"), "+0%");
  EXPECT_EQ(traces, std::vector<std::string>{"card Stick upgraded to level 1 for 100"});
  // The other card's button follows the power-up's affordability refresh.
  boost->OnRefreshedAffordability.Raise(false);
  EXPECT_FALSE(Interactable(Card(1)));
  boost->OnRefreshedAffordability.Raise(true);
  EXPECT_TRUE(Interactable(Card(1)));
}

// Presses the button itself instead of calling the card, so the click wiring in the card template
// is covered too. The request must arrive once and name the card's own power-up.
TEST_F(PowerUpCardsTest, TheButtonAsksThePowerUpSystemForAnUpgrade) {
  Make("Stick", 0);
  MakePanel();
  std::vector<std::string> asked;
  auto token = vantry::Game::UI::UIEvents::OnPowerUpUpgradePurchaseAttempted.Subscribe(
      [&](PowerUp* p) { asked.push_back(p->Name()); });
  Find(Card(0), "Button").GetComponent<engine::Button>()->Press();
  // The handler writes to a local list, so it has to leave the static event before the test ends.
  vantry::Game::UI::UIEvents::OnPowerUpUpgradePurchaseAttempted.Unsubscribe(token);
  EXPECT_EQ(asked, std::vector<std::string>{"Stick"});
}

}  // namespace
