// The store's rewarded-video widgets: the availability display and its button, the forced-on
// state, and the free-coins button's label, reward and report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fakes/StoreFakes.h"
#include "framework/Analytics/Analytics.h"
#include "framework/Analytics/GameAnalyticsParameter.h"
#include "framework/Data/Persistence.h"
#include "framework/Init/GameSystems.h"
#include "framework/UI/UIEvents/UIEvents.h"
#include "store/StoreFixture.h"
#include "store/UI/PalomirStoreRVButton.h"
#include "store/UI/RewardedVideoCoins/RVLoadingSprite.h"

namespace {

using vantry::Commons::Store::UI::RewardedVideoCoins::RVLoadingSprite;
using vantry::ProjectInitializer::Store::PalomirStoreRVButton;
using State = RVLoadingSprite::State;

// Availability the test sets.
class SwitchableAds : public fakes::ScriptedRewardedAds {
 public:
  // Reads the field on each call, so a test can flip availability before or after Initialize
  // without a new fake.
  bool IsRewardedVideoAvailable() override { return available; }
  bool available = true;
};

// The widget keeps a pointer to `videos` through Initialize, so a test drives it by changing
// `available` and raising `ready` on the same object.
class RVWidgetsTest : public testing_support::StoreFixture {
 protected:
  // Builds the widget without initialising it, so the caller can set availability first. A part
  // that isn't asked for leaves `image` or `button` as an earlier call set it, so check just the
  // parts requested in the latest call.
  RVLoadingSprite& MakeWidget(bool withImage, bool withButton) {
    engine::GameObject* object = engine::GameObject::Create("Video");
    widget = object->AddComponent<RVLoadingSprite>();
    if (withImage) {
      image = object->AddComponent<engine::Image>();
      // Deliberately not white: the widget turns its image white while no video is available, so a
      // white start could not show whether the original colour comes back.
      image->color = {0.5f, 0.6f, 0.7f, 1.0f};
      widget->DefaultImage.Reset(image);
    }
    if (withButton) {
      button = object->AddComponent<engine::Button>();
      widget->RVButton.Reset(button);
    }
    return *widget;
  }
  SwitchableAds videos;
  RVLoadingSprite* widget = nullptr;
  engine::Image* image = nullptr;
  engine::Button* button = nullptr;
};

TEST_F(RVWidgetsTest, TheWidgetFollowsAvailabilityOnItsImageAndButton) {
  struct Case {
    bool image, button, available;
    State state;
  };
  // The state must follow availability alone. Leaving out the image or the button changes what can
  // be displayed, not the state, and must not break Initialize.
  for (const Case c : {Case{true, true, true, State::Active}, Case{true, true, false, State::Deactive},
                       Case{false, true, false, State::Deactive}, Case{true, false, false, State::Deactive},
                       Case{false, true, true, State::Active}}) {
    MakeWidget(c.image, c.button);
    // Set before Initialize because no event is raised here: the widget has to ask for the
    // availability itself.
    videos.available = c.available;
    widget->Initialize(&videos);
    EXPECT_EQ(widget->CurrentState(), c.state);
    if (c.button) {
      EXPECT_EQ(button->interactable, c.available);
    }
    // Guarded because `image` may still point at an earlier case's component. Spinning is expected
    // with an image and no video, and the image is then plain white instead of its own 0.5, 0.6,
    // 0.7.
    if (c.image) {
      EXPECT_EQ(widget->IsSpinning(), !c.available);
      if (!c.available) {
        EXPECT_EQ(image->color, glm::vec4(1.0f));
      }
    }
  }
}

TEST_F(RVWidgetsTest, AvailabilityEventsSwitchTheWidgetBothWays) {
  MakeWidget(true, true);
  // Starting unavailable makes the first event a real change, with a white, spinning image to
  // restore.
  videos.available = false;
  widget->Initialize(&videos);
  videos.available = true;
  // The field and the event's value are changed together, so the check holds whether the widget
  // uses the value it is sent or asks the ads again.
  videos.ready.Raise(true);
  EXPECT_EQ(widget->CurrentState(), State::Active);
  EXPECT_TRUE(button->interactable);
  EXPECT_EQ(image->color, glm::vec4(0.5f, 0.6f, 0.7f, 1.0f));  // its own colour back
  EXPECT_FALSE(widget->IsSpinning());
  videos.available = false;
  videos.ready.Raise(false);
  EXPECT_EQ(widget->CurrentState(), State::Deactive);
  EXPECT_FALSE(button->interactable);
}

TEST_F(RVWidgetsTest, AForcedOnWidgetKeepsItsButtonButItsImageFollowsAgainAfterAnEvent) {
  MakeWidget(true, true);
  videos.available = false;
  widget->Initialize(&videos);
  // Forcing happens while no video is available, so an enabled button can't be explained by
  // availability.
  widget->ForceEnableButton();
  EXPECT_EQ(widget->CurrentState(), State::ButtonStateHandlingDisabled);
  EXPECT_TRUE(button->interactable);
  // A request for interactivity must not pull the widget out of the forced state.
  widget->RequestInteractivity();
  EXPECT_EQ(widget->CurrentState(), State::ButtonStateHandlingDisabled);
  // The event takes the state back to Deactive and the image spins again, but the button stays
  // pressable, because HandlesInteractivity remains false after forcing. State and button
  // therefore disagree here on purpose.
  videos.ready.Raise(false);
  EXPECT_EQ(widget->CurrentState(), State::Deactive);
  EXPECT_TRUE(widget->IsSpinning());
  EXPECT_TRUE(button->interactable);
  EXPECT_FALSE(widget->HandlesInteractivity());
}

TEST_F(RVWidgetsTest, LargeAmountsAreShortenedToThousandsRoundedHalfToEven) {
  // Amounts below 10000 are written in full. From there on they are divided by 1000, and an exact
  // half goes to the even neighbour: 12.5 gives 12 and 13.5 gives 14, while 12.501 is past the
  // half and gives 13.
  const std::vector<std::pair<int, std::string>> cases = {
      {150, "+150"}, {9999, "+9999"}, {10000, "+10K"}, {12500, "+12K"}, {13500, "+14K"}, {12501, "+13K"}};
  for (const auto& [amount, text] : cases) EXPECT_EQ(PalomirStoreRVButton::QuantityText(amount), text) << amount;
}

TEST_F(RVWidgetsTest, AVideoGrantsCoinsOnlyWithARewardAndIsReportedEitherWay) {
  using vantry::ProjectInitializer::Init::GameSystems;
  // Replaces the global analytics before any click, so that the reports made by the button reach
  // the trace read at the end.
  GameSystems::AnalyticsSystem = std::make_unique<vantry::Game::Support::Analytics>(std::vector<std::string>{}, nullptr);
  CaptureTrace();
  engine::GameObject* object = engine::GameObject::Create("Free Coins");
  auto* rv = object->AddComponent<PalomirStoreRVButton>();
  auto* quantity = engine::GameObject::CreateChild(*object, "Quantity")->AddComponent<engine::Text>();
  rv->quantityText.Reset(quantity);
  // Set before Initialize, which writes the label. This amount also separates label from reward:
  // the text is rounded to +12K, but the full 12500 must be granted.
  rv->amount = 12500;
  int refreshed = 0;
  std::vector<int> shown;
  // Declared after `shown`, which it captures by reference, so the subscription ends before the
  // vector is destroyed.
  auto display = vantry::Game::UI::UIEvents::OnCurrencyAmountUpdated.SubscribeScoped([&](int coins) { shown.push_back(coins); });
  rv->Initialize(nullptr, &videos, [&] { refreshed++; });
  EXPECT_EQ(quantity->GetText(), "+12K");

  rv->OnFreeCoinsClicked();
  EXPECT_EQ(videos.shown, std::vector<std::string>{"RV_Store_Additional_Coin"});
  // A video ended without a reward leaves the balance and the refresh callback untouched, yet it
  // still has to appear in the report checked below.
  videos.Finish(false);
  EXPECT_EQ(Bank().SoftCurrencyAmount(), 0);
  EXPECT_EQ(refreshed, 0);
  rv->OnFreeCoinsClicked();
  videos.Finish(true);
  EXPECT_EQ(Bank().SoftCurrencyAmount(), 12500);
  // Checked once after both videos, so it also proves that the unrewarded one announced no
  // currency change.
  EXPECT_EQ(shown, std::vector<int>{12500});
  EXPECT_EQ(refreshed, 1);
  std::vector<std::string> reported;
  for (const auto& line : traces) {
    // `rfind` with position 0 matches at the start of the line only, which leaves other trace
    // output out of the comparison.
    if (line.rfind("analytics REWARDED_VIDEO_FINISHED", 0) == 0) reported.push_back(line);
  }
  using vantry::Game::Support::AnalyticsParametersGameSpecific;
  // Builds the expected line from the parameters' own ToString, so the test fixes the event, its
  // class and the order of the two parameters, not how a parameter is printed.
  const auto line = [](bool watched) {
    return "analytics REWARDED_VIDEO_FINISHED class 0 [" +
           AnalyticsParametersGameSpecific::Parse("Rewarded_Type", std::string("RV_Store_Additional_Coin"))->ToString() + "] [" +
           AnalyticsParametersGameSpecific::Parse("Has_Finished_Watching", watched)->ToString() + "]";
  };
  EXPECT_EQ(reported, (std::vector<std::string>{line(false), line(true)}));
}

}  // namespace
