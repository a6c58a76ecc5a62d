#include <gtest/gtest.h>

#include <vector>

#include "framework/Utility/FPSDisplay.h"
#include "framework/Utility/GameUtility.h"

using vantry::Commons::Utility::FPSDisplay;
using vantry::Commons::Utility::GameUtility;
using vantry::Commons::Utility::ScreenSize;

TEST(FPSDisplay, SmoothsFromZeroSoTheFirstLabelsShowAVeryHighRate) {
  FPSDisplay display;
  display.Update(0.02f);
  const FPSDisplay::Label first = display.BuildLabel({1080, 1920});
  EXPECT_EQ(first.Text(), "2.0 ms (500 fps)");
  for (int i = 0; i < 200; ++i) display.Update(0.02f);
  EXPECT_EQ(display.BuildLabel({1080, 1920}).Text(), "20.0 ms (50 fps)");
}

TEST(FPSDisplay, LabelScalesWithTheScreen) {
  FPSDisplay display;
  const FPSDisplay::Label label = display.BuildLabel({720, 1299});
  EXPECT_EQ(label.fontSize, 25);  // 1299 * 2 / 100, whole pixels
  EXPECT_EQ(label.y, 100);
  EXPECT_EQ(label.width, 720);
  EXPECT_EQ(label.height, 25);
  EXPECT_EQ(label.Text(), "0.0 ms (\xE2\x88\x9E fps)");  // nothing measured yet
  EXPECT_THROW(display.CurrentLabel(), std::logic_error);
  ScreenSize::SetQuery([] { return ScreenSize{100, 500}; });
  EXPECT_EQ(display.CurrentLabel().fontSize, 10);
  ScreenSize::SetQuery(nullptr);
}

TEST(GameUtility, AsksForSixtyFramesOnlyWhenTicked) {
  std::vector<int> requested;
  GameUtility utility;
  utility.OnCreated([&](int fps) { requested.push_back(fps); });
  utility.target60Fps = true;
  utility.OnCreated([&](int fps) { requested.push_back(fps); });
  EXPECT_EQ(requested, (std::vector<int>{60}));
}
