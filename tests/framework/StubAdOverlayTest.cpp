// The editor stub's overlay as a tester sees it in the window: the panels' places, texts and
// buttons, and presses on them reporting how the ad ended.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Advertisements/EditorStub/StubAdSystemTester.h"
#include "framework/Advertisements/EditorStub/StubAdSystemView.h"
#include "ui/UiFixture.h"

namespace {

using vantry::Commons::Advertisements::EditorStub::StubAdSystemView;
using Button = StubAdSystemView::ButtonTypes;
using Panel = StubAdSystemView::PanelType;

// Holds a view whose button callback appends to clicks, so a test can compare exactly which
// presses were reported and for which panel.
class StubAdOverlayTest : public testing_support::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    engine::GameObject* object = engine::GameObject::Create("view");
    view = object->AddComponent<StubAdSystemView>();
    // Setup also renames the object it is given, so after this it is no longer found as "view".
    view->Setup(*object, [this](Button b, Panel p) { clicks.emplace_back(b, p); });
  }
  static engine::ScreenRect PixelRectOf(const engine::Component& c) {
    return c.GetGameObject().GetComponent<engine::RectTransform>()->PixelRect();
  }
  // Half the size added to the lower corner: a strip at x = 340 with width 400 has its centre at x
  // = 540.
  static glm::vec2 Centre(const engine::ScreenRect& r) { return r.Min() + glm::vec2(r.width, r.height) * 0.5f; }
  // The texts under a panel in sibling order: its title, then its buttons' labels.
  static std::vector<std::string> Texts(const engine::GameObject& panel) {
    std::vector<std::string> out;
    for (const engine::Text* text : panel.GetComponentsInChildren<engine::Text>()) out.push_back(text->GetText());
    return out;
  }
  engine::GameObject& PanelObject(const char* name) {
    engine::Transform* found = view->GetTransform().Find(name);
    EXPECT_NE(found, nullptr) << name;
    return found->Owner();
  }

  StubAdSystemView* view = nullptr;
  std::vector<std::pair<Button, Panel>> clicks;
};

TEST_F(StubAdOverlayTest, StartsHiddenUnderItsNameAndAboveEverything) {
  EXPECT_EQ(view->GetGameObject().Name(), "[Advertisement Stub]");
  EXPECT_FALSE(view->CanvasEnabled());
  for (Panel p : {Panel::Rewarded, Panel::Banner, Panel::Interstitial}) EXPECT_FALSE(view->PanelShown(p));
}

TEST_F(StubAdOverlayTest, FullPanelsCoverTheScreenLessTheMarginAndTheirButtonsReportThePress) {
  struct Case {
    Panel panel;
    const char* name;
    std::vector<std::string> texts;
    std::vector<Button> buttons;
  };
  const Case cases[] = {
      {Panel::Rewarded, "Rewarded", {"Rewarded Video", "Watched", "Timeout", "Skipped"},
       {Button::Watched, Button::Timeout, Button::Skipped}},
      {Panel::Interstitial, "Interstitial", {"Interstitial", "Watched", "Skipped"}, {Button::Watched, Button::Skipped}},
  };
  for (const Case& c : cases) {
    // The overlay is shown afresh for each button, because a press hides it.
    for (Button button : c.buttons) {
      // Leaves only this round's press in the list, so the comparison below also catches a press
      // reported twice.
      clicks.clear();
      view->Show(c.panel);
      // The rectangles are read after a frame, once the newly shown panel has been laid out.
      Frames(1);
      ASSERT_TRUE(view->CanvasEnabled());
      // Show is exclusive: the panel asked for is visible and the other two are not.
      for (Panel p : {Panel::Rewarded, Panel::Banner, Panel::Interstitial}) {
        EXPECT_EQ(view->PanelShown(p), p == c.panel) << c.name;
      }
      const engine::GameObject& panel = PanelObject(c.name);
      EXPECT_EQ(Texts(panel), c.texts) << c.name;
      const engine::ScreenRect area = panel.GetComponent<engine::RectTransform>()->PixelRect();
      // A margin of 10 on each side of a 1080 by 1920 screen leaves 1060 by 1900.
      EXPECT_FLOAT_EQ(area.x, 10.0f);
      EXPECT_FLOAT_EQ(area.y, 10.0f);
      EXPECT_FLOAT_EQ(area.width, 1060.0f);
      EXPECT_FLOAT_EQ(area.height, 1900.0f);
      const engine::ScreenRect cell = PixelRectOf(*view->PanelButton(c.panel, button));
      EXPECT_FLOAT_EQ(cell.width, area.width) << c.name;
      // A button is a fifth of the panel's height, 1900 / 5 = 380, on both panels, though one has
      // three buttons and the other two.
      EXPECT_FLOAT_EQ(cell.height, area.height / 5.0f) << c.name;
      // Pressing at a screen position, instead of calling the handler, also checks that the button
      // can be reached there.
      Tap(Centre(cell));
      EXPECT_EQ(clicks, (std::vector<std::pair<Button, Panel>>{{button, c.panel}})) << c.name;
      EXPECT_FALSE(view->CanvasEnabled()) << "a press hides the overlay";
    }
  }
  // Asking for a button that a panel does not have gives null.
  EXPECT_EQ(view->PanelButton(Panel::Interstitial, Button::Timeout), nullptr);
}

TEST_F(StubAdOverlayTest, BannerIsAStripAtTheTopCentreThatHidesAlone) {
  view->Show(Panel::Banner);
  Frames(1);
  const engine::GameObject& banner = PanelObject("Banner");
  const engine::ScreenRect strip = banner.GetComponent<engine::RectTransform>()->PixelRect();
  EXPECT_FLOAT_EQ(strip.width, 400.0f);
  EXPECT_FLOAT_EQ(strip.height, 75.0f);
  // Centred across the screen: (1080 - 400) / 2 = 340.
  EXPECT_FLOAT_EQ(strip.x, 340.0f);
  // Positions grow upwards, so the top edge is y plus the height, and it touches the top of the
  // screen.
  EXPECT_FLOAT_EQ(strip.y + strip.height, 1920.0f);
  EXPECT_EQ(Texts(banner), std::vector<std::string>{"Banner Test"});
  view->HideBanner();
  EXPECT_FALSE(view->PanelShown(Panel::Banner));
  // Hiding the banner leaves the canvas on, while a button press switches it off.
  EXPECT_TRUE(view->CanvasEnabled());
}

TEST_F(StubAdOverlayTest, WithNoEventSystemRunningTheOverlayBringsOneSoItsButtonsWork) {
  // Removed at once, so that no event system is left when Show runs; a deferred removal could
  // leave the old one in place.
  engine::DestroyImmediate(&events_->GetGameObject());
  view->Show(Panel::Rewarded);
  Frames(1);
  // The tap can reach the button only if Show supplied an event system of its own.
  Tap(Centre(PixelRectOf(*view->PanelButton(Panel::Rewarded, Button::Skipped))));
  EXPECT_EQ(clicks, (std::vector<std::pair<Button, Panel>>{{Button::Skipped, Panel::Rewarded}}));
}

TEST_F(StubAdOverlayTest, ShowRefusesAnUnknownPanel) {
  // The cast makes a value outside the three panels, which must raise an error and not show an
  // empty overlay.
  EXPECT_THROW(view->Show(static_cast<Panel>(7)), std::out_of_range);
}

// The tester scene shipped in assets/, pressed as a person would in the window.
class StubAdTesterSceneTest : public testing_support::UiFixture {};

TEST_F(StubAdTesterSceneTest, ShowsARewardedVideoThatTheOverlayAnswersAndLeavesNothingBehind) {
  using vantry::Commons::Advertisements::EditorStub::StubAdSystemTester;
  // Points at the real assets, so this test depends on the AdStub scene and on the names and
  // buttons in it.
  engine::Assets::SetRoot(PALOMIR_ASSETS_DIR);
  engine::SceneManager::LoadNow("AdStub");
  Frames(1);
  auto* tester = engine::GameObject::Find("Tester")->GetComponent<StubAdSystemTester>();
  ASSERT_NE(tester, nullptr);
  const auto centreOf = [](const engine::Component& c) {
    const engine::ScreenRect r = c.GetGameObject().GetComponent<engine::RectTransform>()->PixelRect();
    return r.Min() + glm::vec2(r.width, r.height) * 0.5f;
  };
  Tap(centreOf(*tester->ActionButton(StubAdSystemTester::ShowRewarded)));
  // Forty frames are about 0.67 s. Looking for the overlay sooner than 0.5 s would find no
  // rewarded panel.
  Frames(40);  // the stub shows it after 0.5 s
  engine::GameObject* overlay = engine::GameObject::Find("[Advertisement Stub]");
  ASSERT_NE(overlay, nullptr);
  auto* view = overlay->GetComponent<StubAdSystemView>();
  ASSERT_TRUE(view->PanelShown(Panel::Rewarded));
  Tap(centreOf(*view->PanelButton(Panel::Rewarded, Button::Watched)));
  const std::deque<std::string>& events = tester->Events();
  // Checked first because the range below starts three entries before the end, which would be
  // invalid in a shorter list.
  ASSERT_GE(events.size(), 3u);
  // Only the last three entries are compared, as others may come before them. The reward has to be
  // reported before the ad counts as closed.
  EXPECT_EQ(std::vector<std::string>(events.end() - 3, events.end()),
            (std::vector<std::string>{"reward Test Reward 5.1", "idle", "rewarded closed"}));
  ASSERT_TRUE(engine::SceneManager::Unload("AdStub"));
  // Lets the removals that follow the unload finish before the overlay is searched for by name.
  Frames(2);
  EXPECT_EQ(engine::GameObject::Find("[Advertisement Stub]"), nullptr) << "the overlay goes with its ad system";
}

}  // namespace
