// The jobs test panel: where its eight buttons sit, and what pressing them (with the pointer, as
// a tester would) does to its job, seen through the log lines the jobs write.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fakes/LogCapture.h"
#include "framework/Utility/Routines/JobManagerGUI.h"
#include "ui/UiFixture.h"

namespace {

using vantry::Commons::Utility::Routines::JobManagerGUI;
using Lines = std::vector<std::string>;

// The height also converts between the table's y-down positions and the engine's y-up pixels.
constexpr float kScreenW = 1080, kScreenH = 1920;

// Each button's top-left corner, y down from the top of the screen.
struct Place {
  const char* label;
  float left, top;
};
// Indexed by the same button constants that are passed to Press, so the order here must match
// theirs. The last button is placed from the right edge: 1080 - 205 = 875, which leaves 5 pixels
// beyond its width of 200.
const Place kPlaces[JobManagerGUI::kButtonCount] = {
    {"Make ans Start 5 iteration job", 5, 5}, {"Make Job Paused", 5, 100},
    {"Start Made Job", 5, 160},               {"Pause", 5, 220},
    {"Unpause", 5, 280},                      {"Kill Immediately", 5, 340},
    {"Kill After 3s Delay", 5, 400},          {"Run Job With 5 Children", kScreenW - 205, 5},
};

class JobManagerGUITest : public testing_support::UiFixture {
 protected:
  // Also called by hand between the cases of the table test, so it has to put every field back to
  // a fresh state and cannot rely on a newly built fixture.
  void SetUp() override {
    UiFixture::SetUp();
    realNow = 0;
    // The clock reads the field at each call, so advancing realNow is enough to move real time.
    engine::Time::SetRealClock([this] { return realNow; });
    log.reset();  // its sink goes before the new capture takes over
    log = std::make_unique<fakes::LogCapture>();
    gui = engine::GameObject::Create("Jobs Panel")->AddComponent<JobManagerGUI>();
  }
  // A tap in the middle of the button, in the pointer's bottom-left, y-up pixels.
  void Press(int index) {
    const Place& p = kPlaces[index];
    // Half of the 200 by 60 button is added to its corner. The first button is tapped at x = 5 +
    // 100 = 105 and y = 1920 - 35 = 1885.
    Tap({p.left + 100, kScreenH - (p.top + 30)});
  }
  void RunFor(double seconds) {
    // Adding 0.5 rounds to the nearest frame; plain truncation could lose one when the product
    // falls just under a whole number. 2.9 s becomes 174 frames.
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) {
      // Real time moves before the frame and by the same amount as frame time, so waits on either
      // clock stay in step.
      realNow += 1.0 / 60.0;
      engine::Loop::RunFrame(1.0f / 60.0f);
    }
  }
  // The jobs' own lines, without anything else the engine logs.
  Lines JobLines() const {
    Lines out;
    for (const auto& line : log->Lines()) {
      // Warnings are left out here because the table test counts them separately.
      if (line.level == engine::LogLevel::Info) out.push_back(line.text);
    }
    return out;
  }

  double realNow = 0;
  std::unique_ptr<fakes::LogCapture> log;  // fresh for each case
  JobManagerGUI* gui = nullptr;
};

TEST_F(JobManagerGUITest, ButtonsSitAtTheirPlacesWithTheirLabels) {
  for (int i = 0; i < JobManagerGUI::kButtonCount; ++i) {
    const Place& p = kPlaces[i];
    SCOPED_TRACE(p.label);
    engine::Button* button = gui->PanelButton(i);
    ASSERT_NE(button, nullptr);
    // The rectangle's y is its bottom edge measured upwards, so both the top offset and the height
    // come off the screen height: 1920 - 5 - 60 = 1855 for the first button.
    const engine::ScreenRect rect = button->GetGameObject().GetComponent<engine::RectTransform>()->PixelRect();
    EXPECT_FLOAT_EQ(rect.x, p.left);
    EXPECT_FLOAT_EQ(rect.y, kScreenH - p.top - 60);
    EXPECT_FLOAT_EQ(rect.width, 200);
    EXPECT_FLOAT_EQ(rect.height, 60);
    auto* text = button->GetGameObject().GetComponentInChildren<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), p.label);
  }
}

TEST_F(JobManagerGUITest, PressesActOnTheJobAsLabelled) {
  // A type of its own keeps a duration apart from a button index inside the variant.
  struct Run {
    double seconds;
  };
  using Step = std::variant<int, Run>;  // a button press, or frames for that long
  struct Case {
    const char* name;
    std::vector<Step> steps;
    // Compared whole and in order, so a line too many fails as surely as a missing one.
    Lines expectedLog;
    size_t expectedWarnings = 0;
  };
  const Case cases[] = {
      {"make and start writes steps 0 to 5, then completes unkilled",
       {JobManagerGUI::MakeAndStart, Run{7}},
       {"writing log 0 of 5", "writing log 1 of 5", "writing log 2 of 5", "writing log 3 of 5", "writing log 4 of 5",
        "writing log 5 of 5", "job done. was it killed? False"}},
      {"a job made paused does nothing until started",
       {JobManagerGUI::MakePaused, Run{2}, JobManagerGUI::StartMade, Run{2.5}},
       {"writing endless log: 0", "writing endless log: 1", "writing endless log: 2"}},
      {"pause holds the job, unpause resumes where it stopped",
       {JobManagerGUI::MakePaused, JobManagerGUI::StartMade, Run{1.5}, JobManagerGUI::PauseMade, Run{3},
        JobManagerGUI::UnpauseMade, Run{0.5}},
       {"writing endless log: 0", "writing endless log: 1", "writing endless log: 2"}},
      {"kill immediately completes the job killed",
       {JobManagerGUI::MakePaused, JobManagerGUI::StartMade, Run{1.5}, JobManagerGUI::KillMade, Run{2}},
       {"writing endless log: 0", "writing endless log: 1", "endless job done. was it killed? True"}},
      {"kill after 3 s waits three seconds",
       {JobManagerGUI::MakePaused, JobManagerGUI::StartMade, Run{0.5}, JobManagerGUI::KillMadeAfterDelay, Run{2.9}},
       {"writing endless log: 0", "writing endless log: 1", "writing endless log: 2", "writing endless log: 3"}},
      {"... and then kills",
       {JobManagerGUI::MakePaused, JobManagerGUI::StartMade, Run{0.5}, JobManagerGUI::KillMadeAfterDelay, Run{4}},
       {"writing endless log: 0", "writing endless log: 1", "writing endless log: 2", "writing endless log: 3",
        "endless job done. was it killed? True"}},
      {"children run after the parent, the last added first",
       {JobManagerGUI::RunWithChildren, Run{9}},
       {"print after delay: in the parent job", "print after delay: Job number 5", "print after delay: Job number 4",
        "print after delay: Job number 3", "print after delay: Job number 2", "print after delay: Job number 1",
        "print after delay: Job number 0", "parent job done"}},
      {"buttons for the made job only warn before it is made",
       {JobManagerGUI::StartMade, JobManagerGUI::PauseMade, JobManagerGUI::UnpauseMade, JobManagerGUI::KillMade,
        JobManagerGUI::KillMadeAfterDelay, Run{1}},
       {},
       5},
      {"starting the made job twice runs it once",
       {JobManagerGUI::MakePaused, JobManagerGUI::StartMade, JobManagerGUI::StartMade, Run{1.5}, JobManagerGUI::KillMade,
        Run{1}},
       {"writing endless log: 0", "writing endless log: 1", "endless job done. was it killed? True"},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one test, so the fixture is rebuilt by hand to keep jobs and log lines from
    // leaking into the next case. The calls stay paired: gtest's own SetUp precedes the first
    // TearDown here, and its TearDown follows the last SetUp.
    TearDown();
    SetUp();
    for (const Step& step : c.steps) {
      // get_if gives null when the step holds a duration, which sends it to the other branch.
      if (const int* press = std::get_if<int>(&step)) {
        Press(*press);
      } else {
        RunFor(std::get<Run>(step).seconds);
      }
    }
    EXPECT_EQ(JobLines(), c.expectedLog);
    EXPECT_EQ(log->Warnings().size(), c.expectedWarnings);
  }
}

TEST_F(JobManagerGUITest, DisabledPanelTakesNoPresses) {
  gui->SetEnabled(false);
  Press(JobManagerGUI::MakeAndStart);
  RunFor(2);
  EXPECT_EQ(JobLines(), Lines{});
  // The earlier press must be dropped, not held back until the panel is enabled. This time half a
  // second is enough for the first line but not for the second.
  gui->SetEnabled(true);
  Press(JobManagerGUI::MakeAndStart);
  RunFor(0.5);
  EXPECT_EQ(JobLines(), Lines{"writing log 0 of 5"});
}

TEST_F(JobManagerGUITest, DestroyingTheComponentTakesItsPanelAway) {
  // Taken before the component is destroyed, because gui must not be used afterwards while its
  // object lives on.
  engine::GameObject& holder = gui->GetGameObject();
  engine::Destroy(gui);
  // A few frames give a deferred removal time to take effect before the search.
  RunFor(0.1);
  EXPECT_EQ(holder.GetComponentInChildren<engine::Button>(true), nullptr);
  // Taps the place where the button used to be, to show that nothing there still answers.
  Press(JobManagerGUI::MakeAndStart);
  RunFor(1);
  EXPECT_EQ(JobLines(), Lines{});
}

}  // namespace
