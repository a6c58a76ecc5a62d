/*
 * Drives the ads controller against a configurable publisher SDK and checks which requests reach
 * the SDK, what the callbacks receive and what is logged. The controller gets two functions, one
 * returning the tracker and one the minimum level for interstitials, so tests can see or forbid
 * their use. Time comes from a clock that the fixture moves by hand, one second per frame. The SDK
 * counts as started only after StartSdk has run its frames, and tests that need a refusal act
 * before that.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/Trace.h"
#include "engine/services/PublisherSdk.h"
#include "fakes/EngineFixture.h"
#include "framework/Gameplay/Systems/AdsControllerSystem.h"

namespace {

using vantry::Game::Gameplay::Systems::AdsControllerSystem;

// Keeps each event as its id followed by the first parameter's text, if there is one; the numeric
// argument is ignored.
class RecordingTracker : public vantry::Commons::Analytics::IAnalyticsTracker {
 public:
  void LogEvent(const std::string& id, uint16_t) override { events.push_back(id); }
  void LogEvent(const std::string& id, uint16_t, const vantry::Commons::Analytics::AnalyticsParameters& p) override {
    events.push_back(id + (p.empty() ? "" : " " + p[0]->ToString()));
  }
  std::vector<std::string> events;
};

class AdsControllerTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The clock reads now_ at each call, so raising now_ is enough to move time.
    engine::Time::SetRealClock([this] { return now_; });
    engine::StandInConfig config;
    // With zero ad length and reload time, a shown ad can finish within a few frames.
    config.adSeconds = 0;
    config.rewardedReloadSeconds = 0;
    // Far longer than the few one-second frames a test runs, so a cooldown once started is still
    // running when the test ends.
    config.interstitialCooldown = 100;
    engine::PublisherSdk::Configure(config);
    // The minimum level is 3, which the level rows of InterstitialRules are built around.
    controller_ = AdsControllerSystem::Create({[this] { return &tracker_; }, [] { return 3; }});
  }
  // RunStartInit only begins the start-up; the frames carry it through to where the controller
  // reports itself initialized.
  void StartSdk() {
    engine::PublisherSdk::RunStartInit();
    Frame();
    Frame();
  }
  // The real clock jumps a whole second while the loop advances by only 1/60 s.
  void Frame() {
    now_ += 1;
    engine::Loop::RunFrame(1.0f / 60);
  }
  double now_ = 200;
  RecordingTracker tracker_;
  std::unique_ptr<AdsControllerSystem> controller_;
};

TEST_F(AdsControllerTest, RewardedBeforeSdkStartUpFailsAtOnceAndLogsNothing) {
  std::vector<bool> results;
  controller_->ShowRewardedVideo([&](bool ok) { results.push_back(ok); }, "RV_FreePowerUp");
  // No frame has run, so the false result must have been delivered inside the call. Comparing the
  // whole vector also rules out a second callback.
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_TRUE(tracker_.events.empty());
}

TEST_F(AdsControllerTest, RewardedAfterStartUpLogsAndCompletesOnce) {
  StartSdk();
  ASSERT_TRUE(controller_->IsInitialized());
  std::vector<bool> results;
  controller_->ShowRewardedVideo([&](bool ok) { results.push_back(ok); }, "RV_FreePowerUp");
  // The result arrives during later frames; the second frame would expose a repeated callback.
  Frame();
  Frame();
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(tracker_.events, std::vector<std::string>{"REWARDED_VIDEO_STARTED Rewarded_Type :: RV_FreePowerUp"});
}

// Reaching the SDK and being logged are separate expectations, because a request during the
// cooldown is still passed on but leaves no event.
struct InterstitialCase {
  const char* name;
  bool sdkStarted;
  int level;
  bool conditionsMet;
  bool ignoreConditions;
  bool reachesSdk;
  bool logged;
  // GoogleTest finds this through the argument type and prints the row's name instead of its raw
  // bytes.
  friend void PrintTo(const InterstitialCase& c, std::ostream* os) { *os << c.name; }
};
class InterstitialRules : public AdsControllerTest, public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(InterstitialRules, DecideWhatReachesTheSdk) {
  const auto& c = GetParam();
  if (c.sdkStarted) StartSdk();
  if (!c.conditionsMet) {
    // Goes straight to the SDK, past the controller, so neither the tracker nor the results below
    // contain it. Later frames add only seconds to a 100-second cooldown.
    engine::PublisherSdk::ShowInterstitial(nullptr, true, "warm-up");  // starts the SDK's cooldown
    Frame();
  }
  // Switched on after the warm-up, so the warm-up ad's own lines cannot count as the request
  // reaching the SDK.
  engine::Trace::SetEnabled(true);
  std::vector<std::string> trace;
  engine::Trace::SetSink([&](std::string_view cat, std::string_view text) {
    // Lines from the SDK itself; the controller's own refusals do not reach it.
    if (cat == "ad" && text.find("refused by the ads controller") == std::string_view::npos) trace.emplace_back(text);
  });
  std::vector<bool> results;
  controller_->ShowInterstitialAd(c.level, [&](bool ok) { results.push_back(ok); }, c.ignoreConditions, "Level_Failed");
  Frame();
  // The sink refers to the local trace vector, so it has to be removed before the test returns.
  engine::Trace::SetSink(nullptr);
  engine::Trace::SetEnabled(false);
  EXPECT_EQ(!trace.empty(), c.reachesSdk);
  // Whether refused or passed on, a request must be answered exactly once; the value of the answer
  // is not checked here.
  EXPECT_EQ(results.size(), 1u);
  EXPECT_EQ(!tracker_.events.empty(), c.logged);
}

// With a minimum of 3, level 2 is refused and level 3 passes, so the limit is inclusive. The row
// names become test names and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rules, InterstitialRules,
                         ::testing::Values(InterstitialCase{"BeforeStartUp", false, 5, true, false, false, false},
                                           InterstitialCase{"BelowMinimumLevel", true, 2, true, false, false, false},
                                           InterstitialCase{"AtMinimumLevel", true, 3, true, false, true, true},
                                           InterstitialCase{"ConditionsUnmetStillReachesSdk", true, 3, false, false,
                                                            true, false},
                                           InterstitialCase{"IgnoreConditionsLogs", true, 3, false, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsControllerTest, InterstitialRefusedBeforeTheMinimumLevelIsReadReportsFalseWithoutReadingIt) {
  const struct {
    const char* label;
    bool sdkStarted;
    // The order matters: the first row needs an SDK that has not started, and the second row
    // starts it.
    engine::SdkAdsMode ads;
  } cases[] = {{"before the SDK's start-up", false, engine::SdkAdsMode::Fill},
               {"no interstitial available", true, engine::SdkAdsMode::None}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // A fresh config replaces the one from SetUp, so its zero durations and cooldown do not carry
    // over.
    engine::StandInConfig config;
    config.ads = c.ads;
    engine::PublisherSdk::Configure(config);
    // Before the start-up tail the A/B configuration is not initialised, and reading it throws.
    int reads = 0;
    // Counts and then throws, so a read is noticed even if the controller were to swallow the
    // exception.
    auto controller = AdsControllerSystem::Create({[this] { return &tracker_; }, [&]() -> int32_t {
                                                     ++reads;
                                                     throw std::runtime_error("not initialised");
                                                   }});
    if (c.sdkStarted) StartSdk();
    std::vector<bool> results;
    // Level 5 is above the usual minimum, so the level itself gives no reason for the refusal.
    EXPECT_NO_THROW(controller->ShowInterstitialAd(5, [&](bool ok) { results.push_back(ok); }, false, "Level_Failed"));
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(reads, 0);
  }
}

TEST_F(AdsControllerTest, BannerIsShownOnceAndOnlyAfterStartUp) {
  // Refused before the start-up and not remembered as shown, or the call after StartSdk would do
  // nothing.
  controller_->ShowBannerAd();
  EXPECT_FALSE(engine::PublisherSdk::BannerVisible());
  StartSdk();
  controller_->ShowBannerAd();
  EXPECT_TRUE(controller_->IsBannerAdActive());
  // Hides the banner behind the controller's back; a second call to the SDK would then make it
  // visible again and be noticed.
  engine::PublisherSdk::HideBanner();
  controller_->ShowBannerAd();  // the controller already showed it: no second call
  EXPECT_FALSE(engine::PublisherSdk::BannerVisible());
  controller_->HideBannerAd();
  EXPECT_FALSE(controller_->IsBannerAdActive());
}

}  // namespace
