#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <ostream>
#include <string>

#include "app/AdCard.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/services/PublisherSdk.h"
#include "fakes/CaseNames.h"
#include "fakes/EngineFixture.h"
#include "PalomirBuildInfo.h"

namespace {

using palomir::AdCard;

struct CountdownCase {
  double secondsLeft;
  const char* text;
};
void PrintTo(const CountdownCase& c, std::ostream* os) { *os << c.secondsLeft << " s left"; }


class AdCountdown : public ::testing::TestWithParam<CountdownCase> {};

TEST_P(AdCountdown, ShowsWholeSecondsRoundedUp) {
  char buffer[16];
  // The string is built from the returned length, so that length is checked along with the
  // characters.
  const int n = AdCard::CountdownText(GetParam().secondsLeft, buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer, n), GetParam().text);
}

// Values at or below zero and NaN show 1 s, and huge ones stop at 9999 s. 1.01 tells rounding up
// from rounding to nearest, which would give 1 s.
INSTANTIATE_TEST_SUITE_P(AdCard, AdCountdown,
                         ::testing::Values(CountdownCase{2.0, "2 s"}, CountdownCase{1.01, "2 s"},
                                           CountdownCase{0.3, "1 s"}, CountdownCase{0.0, "1 s"},
                                           CountdownCase{-4.0, "1 s"}, CountdownCase{1e12, "9999 s"},
                                           CountdownCase{std::numeric_limits<double>::quiet_NaN(), "1 s"}),
                         fakes::NameFromPrint());

class AdCardTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The clock reads now_ through this, so it has to be installed before the frames below start
    // moving time.
    engine::Time::SetRealClock([this] { return now_; });
    engine::StandInConfig config;
    config.adSeconds = 3.0f;
    engine::PublisherSdk::Configure(config);
    engine::PublisherSdk::RunCreationInit();
    engine::PublisherSdk::RunStartInit();
    for (int i = 0; i < 3; ++i) Frame();
  }
  void Frame() {
    // The clock and the frame's delta advance by the same 0.1 s, which keeps both views of time in
    // step.
    now_ += 0.1;
    engine::Loop::RunFrame(0.1f);
  }
  std::shared_ptr<engine::Font> font_ =
      engine::Font::Load(std::filesystem::path(PALOMIR_ASSETS_DIR) / "fonts" / "DejaVuSans.ttf");
  double now_ = 0;
};

TEST_F(AdCardTest, CoversTheScreenOnlyWhileAnAdPlays) {
  engine::DrawList list;
  AdCard::Draw(list, {540, 960}, *font_);
  EXPECT_TRUE(list.Ui().empty());

  ASSERT_TRUE(engine::PublisherSdk::IsInterstitialAvailable());
  engine::PublisherSdk::ShowInterstitial({}, true, "test");
  AdCard::Draw(list, {540, 960}, *font_);
  // An assertion rather than an expectation, because the entries are indexed next. No frame has
  // run since the ad began, so the countdown still shows all 3 seconds.
  ASSERT_EQ(list.Ui().size(), 3u);
  const auto& card = list.Ui()[0];
  EXPECT_EQ(card.rect.width, 540.0f);
  EXPECT_EQ(card.rect.height, 960.0f);
  EXPECT_EQ(list.Text(list.Ui()[1].text), "Ad");
  EXPECT_EQ(list.Text(list.Ui()[2].text), "3 s");

  // 35 frames make 3.5 s, past the 3 s ad with room for rounding in the repeated 0.1 steps.
  for (int i = 0; i < 35; ++i) Frame();
  list.Clear();
  AdCard::Draw(list, {540, 960}, *font_);
  EXPECT_TRUE(list.Ui().empty()) << "the ad is over";
}

}  // namespace
