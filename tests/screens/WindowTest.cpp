// The panel window over a real level cycle: the screens it makes and their order, the
// screens-ready signal, the first level's start, the stack and the back key; and the start-up
// screens it drives (start loading, level loading, tutorial).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/App.h"
#include "fakes/FakeInputSource.h"
#include "framework/Data/Persistence.h"
#include "framework/Init/GameInitializer.h"
#include "framework/Levels/LevelEvents.h"
#include "framework/UI/UIEvents/UIEvents.h"
#include "screens/UI/HomePanel.h"
#include "screens/UI/LevelLoadingPanel.h"
#include "screens/UI/ScreenSeams.h"
#include "screens/UI/StartLoadingPanel.h"
#include "screens/UI/TutorialPanel.h"
#include "screens/UI/Window.h"
#include "screens/ScreensFixture.h"

// Registered under a string name because panel templates name their components by such strings, as
// the loading template further down does.
ENGINE_REGISTER_COMPONENT(testing_support::RecordingPanel, "tests.RecordingPanel");

namespace {

using vantry::Commons::Levels::LevelEvents;
using vantry::Game::UI::UIEvents;
using vantry::ProjectInitializer::Init::GameInitializer;
using vantry::ProjectInitializer::UI::Panel;
using vantry::ProjectInitializer::UI::StorePanelEvents;
using vantry::ProjectInitializer::UI::UIFactory;
using vantry::ProjectInitializer::UI::Window;

// Runs a real window in the "Main" scene and watches it through two records: log, which holds the
// signals subscribed here and the panels' own calls, and events, which holds the level cycle.
// Tests usually start the window, step one frame so that its screens exist, and only then set up a
// level.
class WindowTest : public testing_support::ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    CaptureTrace();
    // Each token is kept beside the event that issued it, so TearDown can undo the subscriptions
    // in one loop.
    tokens.push_back({&GameInitializer::OnUIInitializationFinished,
                      GameInitializer::OnUIInitializationFinished.Subscribe([this] { log.push_back("screens ready"); })});
    tokens.push_back({&UIEvents::OnStartLoadingPanelClosed,
                      UIEvents::OnStartLoadingPanelClosed.Subscribe([this] { log.push_back("start loading closed"); })});
  }
  void TearDown() override {
    // The events are static and outlive the test, while the handlers capture this; left
    // subscribed, they would write into a destroyed fixture.
    for (auto& [event, token] : tokens) event->Unsubscribe(token);
    // The back-key test installs a source that lives on its own stack, so the pointer is cleared
    // before the teardown goes on.
    engine::Input::SetSource(nullptr);
    ScreensFixture::TearDown();
  }

  // The window in "Main", started on the next frame.
  Window& StartWindow(float loadingDelay = 1.0f, const std::string& tutorialFields = R"({"showTutorials": false})") {
    // The templates are written before the window is created, because the window builds its
    // screens from them on its first frame.
    WriteWindowTemplates(loadingDelay, tutorialFields);
    engine::GameObject* object = engine::GameObject::Create("Window", engine::SceneManager::Find("Main"));
    window = object->AddComponent<Window>();
    return *window;
  }
  // As the start-up does once the screens are ready: the first level, not started.
  void SetUpFirstLevel() { Systems::LevelSystem->SetupLevel(false); }

  // Names in child order, which shows the order in which the window made its screens.
  std::vector<std::string> PanelsUnderRoot() const {
    std::vector<std::string> names;
    const engine::GameObject& root = UIFactory::Instance()->CanvasPanelRoot()->GetGameObject();
    for (const auto& child : root.Children()) names.push_back(child->Name());
    return names;
  }
  // Names from the bottom of the stack to the top, so the last one is the panel that may close and
  // that receives the back key.
  std::vector<std::string> Stack() const {
    std::vector<std::string> names;
    for (const auto& panel : window->PanelStack()) names.push_back(panel->GetGameObject().Name());
    return names;
  }
  int Count(const std::vector<std::string>& lines, const std::string& line) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }

  Window* window = nullptr;
  std::vector<std::pair<vantry::Commons::Events::Event<>*, vantry::Commons::Events::EventToken>> tokens;
};

TEST_F(WindowTest, MakesHomeFirstThenTheOtherScreensAtTheEndOfTheFirstFrameAndSignalsReadyOnce) {
  StartWindow();
  Step();
  EXPECT_EQ(PanelsUnderRoot(), (std::vector<std::string>{"HomePanel", "LevelSuccessPanel", "LevelFailurePanel", "LevelLoadingPanel",
                                                        "LevelPanel", "TutorialPanel", "StartLoadingPanel"}));
  // The start-loading panel is open too, as checked below, yet it is not stacked: being open and
  // being on the stack are separate states.
  EXPECT_EQ(Stack(), std::vector<std::string>{"HomePanel"});
  EXPECT_TRUE(window->Home()->IsOpen());
  EXPECT_TRUE(window->Home()->IsShown());
  ASSERT_NE(window->StartLoading(), nullptr);
  EXPECT_TRUE(window->StartLoading()->IsOpen());
  EXPECT_EQ(Count(log, "screens ready"), 1);
  // The screens without a window stay unstacked and hidden.
  EXPECT_FALSE(window->LevelSuccess()->IsOpen());
  EXPECT_FALSE(window->Level()->IsShown());
  EXPECT_FALSE(window->LevelLoading()->IsShown());
  // Further frames must not raise the signal again.
  Step(5);
  EXPECT_EQ(Count(log, "screens ready"), 1);
}

TEST_F(WindowTest, TheFirstCreatedLevelIsStartedFromInsideItsCreatedDispatchAndOnlyThatOne) {
  StartWindow();
  Step();
  // Subscribed after the window has started, so this handler runs behind the window's own in the
  // same dispatch. A start raised from inside the window's handler is therefore recorded between
  // "created 0" and "late created 0"; one raised after the dispatch would come behind both.
  auto late = LevelEvents::OnLevelCreated.Subscribe([this](int level) { events.push_back("late created " + std::to_string(level)); });
  SetUpFirstLevel();
  StepUntil([&] { return Saw("late created 0"); });
  const auto created = std::find(events.begin(), events.end(), "created 0");
  const auto started = std::find(events.begin(), events.end(), "started 0");
  const auto lateCreated = std::find(events.begin(), events.end(), "late created 0");
  // Asserted first, because the order checks below would mean nothing if the start had never been
  // recorded.
  ASSERT_NE(started, events.end());
  EXPECT_LT(created, started);
  EXPECT_LT(started, lateCreated);  // raised inside the created dispatch
  // The home panel is hidden, not closed: it stays at the bottom of the stack.
  EXPECT_TRUE(window->Home()->IsOpen());
  EXPECT_FALSE(window->Home()->IsShown());
  EXPECT_EQ(Stack(), std::vector<std::string>{"HomePanel"});
  EXPECT_TRUE(window->Level()->IsOpen());

  // A later level is started by the level cycle alone: one start per created level.
  Systems::LevelSystem->RestartLevel(true);
  // The first start is still in the list, so the restarted level's start makes two.
  StepUntil([&] { return Count(events, "started 0") == 2; });
  // Ten more frames give a surplus start, from a window that had not stopped listening, the time
  // to appear.
  Step(10);
  EXPECT_EQ(Count(events, "created 0"), 2);
  EXPECT_EQ(Count(events, "started 0"), 2);
  // This handler is not in tokens, so TearDown would not remove it.
  LevelEvents::OnLevelCreated.Unsubscribe(late);
}

TEST_F(WindowTest, ClosingPopsOnlyTheTopPanelAndTellsTheNewTop) {
  StartWindow();
  Step();
  // Drops the start-up signals, so that the log can be compared as a whole.
  log.clear();
  Panel* success = window->LevelSuccess();
  Panel* failure = window->LevelFailure();
  success->Open();
  failure->Open();
  ASSERT_EQ(Stack(), (std::vector<std::string>{"HomePanel", "LevelSuccessPanel", "LevelFailurePanel"}));
  success->Close();  // not on top: logged, nothing changes
  EXPECT_EQ(Stack(), (std::vector<std::string>{"HomePanel", "LevelSuccessPanel", "LevelFailurePanel"}));
  // A refused close tells no panel anything.
  EXPECT_TRUE(log.empty());
  failure->Close();
  EXPECT_EQ(Stack(), (std::vector<std::string>{"HomePanel", "LevelSuccessPanel"}));
  // The line names the panel that closed. It is written once, by the panel now on top; the home
  // panel further down is not told.
  EXPECT_EQ(log, std::vector<std::string>{"sub-panel closed LevelFailurePanel"});
}

TEST_F(WindowTest, TheBackKeyGoesToTheTopPanelAndSavesAndQuitsOnlyWithAnEmptyStack) {
  fakes::FakeInputSource input;
  // The source is installed before the input is attached to the loop, and the key event is pushed
  // before the step that should deliver it.
  engine::Input::SetSource(&input);
  engine::Input::AttachToLoop();
  StartWindow();
  Step();
  log.clear();
  window->LevelSuccess()->Open();
  input.Push({engine::InputEventType::Back, -1, {}, {}, 0});
  Step();
  // Only the top panel hears the key: the home panel beneath it logs nothing, and the application
  // keeps running.
  EXPECT_EQ(log, std::vector<std::string>{"back LevelSuccessPanel"});
  EXPECT_FALSE(engine::App::QuitRequested());

  // Closed from the top down, since a close below the top is refused.
  window->LevelSuccess()->Close();
  window->Home()->Close();
  ASSERT_TRUE(window->PanelStack().empty());
  const auto saveFile = vantry::Commons::Data::Persistence::FilePath();
  // Removed first, so that finding the file afterwards proves this key press saved it and not
  // something earlier.
  std::filesystem::remove(saveFile);
  input.Push({engine::InputEventType::Back, -1, {}, {}, 0});
  Step();
  EXPECT_TRUE(engine::App::QuitRequested());
  EXPECT_TRUE(std::filesystem::exists(saveFile));
}

// The start-loading panel closes at the later of its delay and the first level's creation.
struct StartLoadingCase {
  // Also used as the suffix of the generated test's name, so it must be a valid identifier part
  // and unique.
  const char* name;
  int createdAtFrame;  // frames after the panel opened
  // First and last frame, both included, on which the close may be seen.
  int closesFrom, closesBy;
};

// Adds the parameter to the window fixture, so each case gets a fresh window and empty records.
class StartLoadingTest : public WindowTest, public ::testing::WithParamInterface<StartLoadingCase> {};

TEST_P(StartLoadingTest, ClosesOnceWhenTheDelayIsOverAndTheLevelExistsThenIsDestroyed) {
  const StartLoadingCase& c = GetParam();
  StartWindow(0.5f);
  Step();  // the panel opens at the end of this frame
  // A reference that reads as null once its object is destroyed; a plain pointer could not be
  // checked after that.
  engine::Ref<vantry::ProjectInitializer::UI::StartLoadingPanel> panel(window->StartLoading());
  int frame = 0;
  // The frame number equals the steps taken since the panel opened. The level is set up before
  // that frame's step, and the close is looked for before stepping again, so the loop ends on the
  // number of frames the close needed. The limit of 120 ends the loop if the panel never closes,
  // and the count below then fails.
  for (; frame < 120; ++frame) {
    if (frame == c.createdAtFrame) SetUpFirstLevel();
    if (Count(log, "start loading closed") > 0) break;
    Step();
  }
  EXPECT_EQ(Count(log, "start loading closed"), 1) << c.name;
  EXPECT_GE(frame, c.closesFrom) << c.name;
  EXPECT_LE(frame, c.closesBy) << c.name;
  // The destruction becomes visible only after one more frame, not at the moment of the closed
  // signal.
  Step();
  EXPECT_EQ(panel.Get(), nullptr);
  EXPECT_EQ(window->StartLoading(), nullptr);
  // Nothing reaches the destroyed panel: a later level changes nothing.
  Systems::LevelSystem->RestartLevel(true);
  // The first level's start is the first of the two; the restarted one follows.
  StepUntil([&] { return Count(events, "started 0") == 2; });
  EXPECT_EQ(Count(log, "start loading closed"), 1);
}

// Frames last 1/60 s, so the delay of 0.5 s is 30 frames. With the level created at frame 2 the
// delay decides, hence 29 to 33; with the level created at frame 45 the delay is long over and the
// creation decides, hence 45 to 48. The few spare frames allow for the level's own creation steps.
INSTANTIATE_TEST_SUITE_P(Cases, StartLoadingTest,
                         ::testing::Values(StartLoadingCase{"CreatedBeforeTheDelayEnds", 2, 29, 33},
                                           StartLoadingCase{"CreatedAfterTheDelay", 45, 45, 48}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, StartLoadingBarsFollowTheSquareOfTheElapsedShareAndEndFull) {
  // The two bars refer to the images with ids 11 and 13, on the child objects L and R that the
  // last argument adds.
  WritePanelTemplate("Loading", "vantry.ProjectInitializer.UI.StartLoadingPanel",
                     R"({"firstLevelLoadingDelay": 1, "leftProgressBar": {"ref": 11}, "rightProgressBar": {"ref": 13}})",
                     R"({"id": 10, "name": "L", "parent": 1, "components": [{"type": "engine.ui.Image", "id": 11}]},
                        {"id": 12, "name": "R", "parent": 1, "components": [{"type": "engine.ui.Image", "id": 13}]})");
  auto* panel = UIFactory::Instance()->GetPanel<vantry::ProjectInitializer::UI::StartLoadingPanel>("Loading");
  // Used without a window, so the panel's progress is tested apart from the level cycle.
  panel->Initialize(nullptr, nullptr);
  panel->Open();
  const auto* left = engine::GameObject::Find("L")->GetComponent<engine::Image>();
  const auto* right = engine::GameObject::Find("R")->GetComponent<engine::Image>();
  EXPECT_FLOAT_EQ(left->FillAmount(), 0.0f);
  Step(31);  // 30 frames of delta time have passed when the 31st sets the fill
  // 30 frames of 1/60 s are half of the one-second delay, and the square of 0.5 is 0.25. A linear
  // bar would stand at 0.5.
  EXPECT_NEAR(left->FillAmount(), 0.25f, 0.01f);
  EXPECT_FLOAT_EQ(right->FillAmount(), left->FillAmount());
  // 71 frames in total, past the 60 of the delay: the fill must stop at exactly 1 and not go on
  // growing.
  Step(40);
  EXPECT_TRUE(panel->IsLoadingDelayOver());
  EXPECT_FLOAT_EQ(left->FillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(right->FillAmount(), 1.0f);
  EXPECT_TRUE(panel->IsOpen());  // no level yet: it waits
}

TEST_F(WindowTest, TheLevelLoadingPanelStaysClosedThroughTheFirstLevelAndCoversEachChange) {
  StartWindow();
  Step();
  SetUpFirstLevel();
  StepUntil([&] { return Saw("started 0"); });
  // It opens on a level's teardown, and nothing is torn down before the first level.
  EXPECT_FALSE(window->LevelLoading()->IsOpen());
  Systems::LevelSystem->RestartLevel(true);
  // Stops at the teardown, while the old level is going and the new one is not created yet; that
  // gap is what the panel covers.
  StepUntil([&] { return Saw("destroying 0"); });
  EXPECT_TRUE(window->LevelLoading()->IsOpen());
  EXPECT_TRUE(window->LevelLoading()->IsShown());
  StepUntil([&] { return Count(events, "created 0") == 2; });
  // Closed by the creation itself, without waiting for the level to start.
  EXPECT_FALSE(window->LevelLoading()->IsOpen());
}

TEST_F(WindowTest, AHiddenPanelKeepsItsObjectsActiveItsRoutinesAndItsSubscriptions) {
  StartWindow();
  Step();
  Panel* home = window->Home();
  bool ran = false;
  // Started before the panel is hidden, so the wait has to continue across the change. 0.1 s is 6
  // frames, well within the 10 stepped below.
  home->StartRoutine(home->DoAfter([&] { ran = true; }, 0.1f));
  home->SetHidden(true);
  // Hiding must not deactivate the object; that it stays active is what lets the routine and the
  // subscriptions go on.
  EXPECT_TRUE(home->GetGameObject().ActiveInHierarchy());
  EXPECT_FALSE(home->IsShown());
  EXPECT_TRUE(home->IsOpen());
  Step(10);
  EXPECT_TRUE(ran);
  // The level-loading panel, hidden from the start, still opens on a level's teardown.
  SetUpFirstLevel();
  StepUntil([&] { return Saw("started 0"); });
  Systems::LevelSystem->RestartLevel(true);
  StepUntil([&] { return Saw("destroying 0"); });
  EXPECT_TRUE(window->LevelLoading()->IsOpen());
}

// Which stored level indices the tutorial belongs to.
TEST(TutorialPanelRule, ShowsOnTheFirstLLevelsOrOnEveryLevelWhenLIsNotPositive) {
  // Here last is a number of levels and index counts from zero, so with 3 the tutorial shows on 0,
  // 1 and 2 but not on 3. Zero and negative values remove the limit.
  struct Case {
    int last, index;
    bool shows;
  };
  for (const Case& c : {Case{3, 0, true}, Case{3, 2, true}, Case{3, 3, false}, Case{1, 1, false}, Case{0, 0, true},
                        Case{0, 40, true}, Case{-1, 7, true}}) {
    // A bare panel without an object or a window is enough, as the rule is asked directly with the
    // field and the index.
    vantry::ProjectInitializer::UI::TutorialPanel panel;
    panel.lastLevelWhereTutorialIsShown = c.last;
    EXPECT_EQ(panel.ShouldShowTutorialUI(c.index), c.shows) << "L " << c.last << ", index " << c.index;
  }
}

TEST_F(WindowTest, TheTutorialStepsAsideForTheStoreHidesAtLaunchAndDropsItsHandAfterRealSeconds) {
  // The hand is the panel's timed object here, with a duration of two seconds.
  StartWindow(1.0f, R"({"showTutorials": true, "lastLevelWhereTutorialIsShown": 3, "timedObjects": [{"ref": 10}], "tutorialDuration": 2})");
  Step();
  auto* tutorial = window->Tutorial();
  engine::GameObject* hand = engine::GameObject::Find("Hand");
  SetUpFirstLevel();
  StepUntil([&] { return Saw("started 0"); });
  EXPECT_TRUE(tutorial->IsOpen());
  EXPECT_TRUE(hand->ActiveSelf());

  // The store's signal closes the tutorial, and the opposite signal brings it back during the same
  // level.
  StorePanelEvents::OnStorePanelStateUpdated.Raise(true);
  EXPECT_FALSE(tutorial->IsOpen());
  StorePanelEvents::OnStorePanelStateUpdated.Raise(false);
  EXPECT_TRUE(tutorial->IsOpen());

  UIEvents::TriggerLevelInitiated();  // the rider is launched
  EXPECT_TRUE(tutorial->IsOpen());
  // Hidden but still open, unlike the close for the store above.
  EXPECT_FALSE(tutorial->IsShown());
  EXPECT_FALSE(hand->ActiveSelf());

  // Opened again, the hand goes after two real seconds even with the game time stopped.
  tutorial->Open();
  // Opening shows the hand again and begins its two seconds anew, although the panel was already
  // open.
  EXPECT_TRUE(hand->ActiveSelf());
  // With the game time stopped, a timer on scaled time would never end, so the hand can go only by
  // the real clock.
  engine::Time::SetTimeScale(0.0f);
  // 115 frames of 1/60 s are about 1.92 s, just short of the two seconds; ten more make about 2.08
  // s.
  Step(115);
  EXPECT_TRUE(hand->ActiveSelf());
  Step(10);
  EXPECT_FALSE(hand->ActiveSelf());
  // Put back to normal before the rest of the test runs.
  engine::Time::SetTimeScale(1.0f);

  // A level started while the store is open shows nothing.
  tutorial->Close();
  StorePanelEvents::OnStorePanelStateUpdated.Raise(true);
  // Raised directly, without creating a level. The index 0 is within the tutorial's three levels,
  // so only the open store can keep it closed.
  LevelEvents::TriggerLevelStarted(0);
  EXPECT_FALSE(tutorial->IsOpen());
}

}  // namespace
