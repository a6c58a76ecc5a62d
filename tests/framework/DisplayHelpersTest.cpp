/*
 * Runs the frame-rate display and GameUtility both as plain objects and as components of loaded
 * scenes. The plain tests feed Update with frame times and read the label that BuildLabel makes
 * for a given screen size. The scene tests write a small JSON scene, load it, and then read the
 * outcome from engine state: the target frame rate, the text component and the canvas layers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fakes/EngineFixture.h"
#include "framework/Utility/FPSDisplay.h"
#include "framework/Utility/GameUtility.h"

using vantry::Commons::Utility::FPSDisplay;
using vantry::Commons::Utility::ScreenSize;

TEST(FPSDisplay, SmoothsFromZeroSoTheFirstLabelsShowAVeryHighRate) {
  FPSDisplay display;
  display.Update(0.02f);
  const FPSDisplay::Label first = display.BuildLabel({1080, 1920});
  EXPECT_EQ(first.Text(), "2.0 ms (500 fps)");
  // One 20 ms frame from zero gave 2.0 ms, a tenth of the way. At that pace the rest of the gap
  // after 201 updates is far below the one decimal shown.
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
  // CurrentLabel takes its size from the ScreenSize query and throws while none is set. With the
  // query below, a height of 500 gives 500 * 2 / 100 = 10.
  EXPECT_THROW(display.CurrentLabel(), std::logic_error);
  ScreenSize::SetQuery([] { return ScreenSize{100, 500}; });
  EXPECT_EQ(display.CurrentLabel().fontSize, 10);
  // The query is static and would outlive this test.
  ScreenSize::SetQuery(nullptr);
}

class DisplayComponentsTest : public testing_support::EngineFixture {};

TEST_F(DisplayComponentsTest, GameUtilityInASceneAsksForSixtyFramesOnlyWhenTicked) {
  WriteAsset("scenes/Plain.json", R"({"objects": [
    {"id": 1, "name": "Utility", "components": [{"type": "vantry.Commons.Utility.GameUtility"}]}]})");
  engine::SceneManager::LoadNow("Plain");
  EXPECT_EQ(engine::Time::TargetFrameRate(), -1);
  WriteAsset("scenes/Ticked.json", R"({"objects": [
    {"id": 1, "name": "Utility", "components": [
      {"type": "vantry.Commons.Utility.GameUtility", "fields": {"target60Fps": true}}]}]})");
  engine::SceneManager::LoadNow("Ticked");
  EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
}

TEST_F(DisplayComponentsTest, FPSDisplayInASceneShowsTheSmoothedFrameTimeInTheUpperLeft) {
  engine::Canvas::SetScreenSize({1080, 1920});
  WriteAsset("scenes/Debug.json", R"({"objects": [
    {"id": 1, "name": "Fps", "components": [{"type": "vantry.Commons.Utility.FPSDisplay"}]}]})");
  engine::SceneManager::LoadNow("Debug");
  auto* display = engine::GameObject::Find("Fps")->GetComponent<FPSDisplay>();
  ASSERT_NE(display, nullptr);
  ASSERT_NE(display->LabelText(), nullptr);
  Frames(1, 0.02f);
  engine::Text& label = *display->LabelText();
  EXPECT_EQ(label.GetText(), "2.0 ms (500 fps)");
  EXPECT_FLOAT_EQ(label.fontSize, 38.0f);  // 1920 * 2 / 100, whole pixels
  const engine::ScreenRect rect = label.GetGameObject().GetComponent<engine::RectTransform>()->PixelRect();
  EXPECT_FLOAT_EQ(rect.x, 0.0f);
  // The rectangle is measured from the bottom of the screen, so its top edge is y + height: 1820
  // of 1920.
  EXPECT_FLOAT_EQ(rect.y + rect.height, 1920.0f - 100.0f) << "100 px below the top edge";
  EXPECT_FLOAT_EQ(rect.width, 1080.0f);
  display->SetEnabled(false);
  // The display's canvas is recognised by its sorting order alone.
  const auto layers = engine::Canvas::Layers();
  EXPECT_TRUE(std::find_if(layers.begin(), layers.end(), [](const engine::Canvas* c) {
                return c->sortingOrder == FPSDisplay::kSortingOrder;
              }) == layers.end())
      << "a disabled display draws nothing";
}
