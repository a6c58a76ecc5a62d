#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/services/PublisherSdk.h"
#include "fakes/EngineFixture.h"

namespace {

class PublisherSdkTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The clock reads now_ through this, so a test can also jump ahead by assigning now_ without
    // running frames.
    engine::Time::SetRealClock([this] { return now_; });
    engine::StandInConfig config;
    // Short times keep the tests small: at 0.1 s a frame, an ad lasts about 10 frames.
    config.adSeconds = 1.0f;
    config.rewardedReloadSeconds = 0.5f;
    config.interstitialCooldown = 10.0f;
    engine::PublisherSdk::Configure(config);
  }
  // The clock moves before the frame runs, so code called in that frame already sees the new time.
  void Frame(double dt = 0.1) {
    now_ += dt;
    engine::Loop::RunFrame(static_cast<float>(dt));
  }
  void Start() {
    engine::PublisherSdk::RunCreationInit();
    engine::PublisherSdk::RunStartInit();
    Frame();
  }
  double now_ = 0;
};

TEST_F(PublisherSdkTest, StartUpResultArrivesOnALaterFrameExactlyOnce) {
  int calls = 0;
  engine::SdkInitResult seen;
  engine::PublisherSdk::AddInitFinishedListener([&](const engine::SdkInitResult& r) {
    ++calls;
    seen = r;
  });
  engine::PublisherSdk::RunCreationInit();
  engine::PublisherSdk::RunStartInit();
  // Both init calls have returned, yet nothing is reported until a frame runs.
  EXPECT_FALSE(engine::PublisherSdk::IsInitialized());
  EXPECT_EQ(calls, 0);
  Frame();
  // A repeated start after the result has arrived must not notify the listener again, which the
  // two further frames confirm.
  engine::PublisherSdk::RunStartInit();
  Frame();
  Frame();
  EXPECT_TRUE(engine::PublisherSdk::IsInitialized());
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(seen.analyticsConsentGranted);
  EXPECT_EQ(seen.countryCode, "US");
}

TEST_F(PublisherSdkTest, RewardedVideoCompletesOnceAfterItsPlayTime) {
  Start();
  Frame();  // loaded
  ASSERT_TRUE(engine::PublisherSdk::IsRewardedVideoAvailable());
  std::vector<bool> results;
  engine::PublisherSdk::ShowRewardedVideo([&](bool ok) { results.push_back(ok); }, "RV_FreePowerUp");
  EXPECT_TRUE(engine::PublisherSdk::AdPlaying());
  EXPECT_FALSE(engine::PublisherSdk::IsRewardedVideoAvailable()) << "one at a time";
  // Five frames are 0.5 s, half of the ad's 1 s. The ten below bring the total to 1.5 s, well past
  // its end.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_TRUE(results.empty());
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(results, std::vector<bool>{true});
}

// While an interstitial plays no rewarded video can be shown; when it ends, listeners hear that
// the loaded one is available again (screens that opened under the interstitial enable their
// video buttons on that notification).
TEST_F(PublisherSdkTest, ARewardedVideoIsReportedAvailableAgainAfterAnInterstitial) {
  Start();
  Frame();  // loaded
  // Jumps beyond the 10 s interstitial cooldown.
  now_ = 20;
  std::vector<bool> loaded;
  // Added after the first video has loaded, so only the notification that follows the interstitial
  // is recorded. The entry is true only if the argument and a query made inside the callback
  // agree.
  engine::PublisherSdk::AddRewardedVideoLoadedListener([&](bool available) {
    loaded.push_back(available && engine::PublisherSdk::IsRewardedVideoAvailable());
  });
  engine::PublisherSdk::ShowInterstitial(nullptr, false, "Level_Succeeded");
  EXPECT_FALSE(engine::PublisherSdk::IsRewardedVideoAvailable());
  for (int i = 0; i < 15; ++i) Frame();
  EXPECT_EQ(loaded, std::vector<bool>{true});
}

// An ads mode with the availability and the callback results it must lead to.
struct ModeCase {
  const char* name;
  engine::SdkAdsMode mode;
  bool available;
  std::vector<bool> results;
  friend void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }
};
class AdsModes : public PublisherSdkTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(AdsModes, DecideAvailabilityAndOutcome) {
  // Starts from the current configuration to keep the short times from SetUp, and applies the mode
  // before Start so that start-up already uses it.
  engine::StandInConfig config = engine::PublisherSdk::Config();
  config.ads = GetParam().mode;
  engine::PublisherSdk::Configure(config);
  Start();
  Frame();
  EXPECT_EQ(engine::PublisherSdk::IsRewardedVideoAvailable(), GetParam().available);
  std::vector<bool> results;
  // Shown even when nothing is available: the callback still has to be called, with false.
  engine::PublisherSdk::ShowRewardedVideo([&](bool ok) { results.push_back(ok); }, "RV_BonusLevelStart");
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(results, GetParam().results);
}

// None and Fail both end in false but differ beforehand: Fail offers a video that then does not
// succeed, while None offers nothing.
INSTANTIATE_TEST_SUITE_P(Modes, AdsModes,
                         ::testing::Values(ModeCase{"Fill", engine::SdkAdsMode::Fill, true, {true}},
                                           ModeCase{"None", engine::SdkAdsMode::None, false, {false}},
                                           ModeCase{"Fail", engine::SdkAdsMode::Fail, true, {false}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PublisherSdkTest, InterstitialsKeepTheirCooldownUnlessTold) {
  Start();
  now_ = 20;
  std::vector<bool> results;
  auto record = [&](bool ok) { results.push_back(ok); };
  EXPECT_TRUE(engine::PublisherSdk::InterstitialConditionsMet());
  engine::PublisherSdk::ShowInterstitial(record, false, "Level_Succeeded");
  for (int i = 0; i < 15; ++i) Frame();
  // The clock is at about 21.5 s, only 1.5 s after the interstitial was requested, so the 10 s
  // cooldown still holds.
  EXPECT_FALSE(engine::PublisherSdk::InterstitialConditionsMet());
  engine::PublisherSdk::ShowInterstitial(record, false, "Level_Failed");
  engine::PublisherSdk::ShowInterstitial(nullptr, false, "Level_Failed");  // no callback is fine
  // The true argument bypasses the cooldown that refused the two requests above.
  engine::PublisherSdk::ShowInterstitial(record, true, "Level_Restarted");
  for (int i = 0; i < 15; ++i) Frame();
  // Four requests give three entries, because the one without a callback has nothing to record.
  // The false belongs to the request refused during the cooldown.
  EXPECT_EQ(results, (std::vector<bool>{true, false, true}));
}

TEST_F(PublisherSdkTest, NothingIsAvailableBeforeStartUp) {
  std::vector<bool> results;
  engine::PublisherSdk::ShowRewardedVideo([&](bool ok) { results.push_back(ok); }, "RV_FreePowerUp");
  // Start is not called and no frame runs, so the refusal has to reach the callback within the
  // call itself.
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_FALSE(engine::PublisherSdk::IsInterstitialAvailable());
}

TEST_F(PublisherSdkTest, SettingsFileAndOverridesCombine) {
  WriteAsset("settings/PublisherSdkStandIn.json", R"({"cohort": "A", "ads": "none", "countryCode": "FR"})");
  // Only the cohort is overridden: "B" replaces the file's "A", while the ads mode and country
  // code still come from the file.
  engine::SdkOverrides overrides;
  overrides.cohort = "B";
  engine::PublisherSdk::Configure(overrides);
  EXPECT_EQ(engine::PublisherSdk::CohortName(), std::optional<std::string>("B"));
  EXPECT_EQ(engine::PublisherSdk::Config().ads, engine::SdkAdsMode::None);
  EXPECT_EQ(engine::PublisherSdk::Config().countryCode, "FR");
  overrides.cohort = "";
  engine::PublisherSdk::Configure(overrides);
  EXPECT_FALSE(engine::PublisherSdk::CohortName().has_value());
}

}  // namespace
