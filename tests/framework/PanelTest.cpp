// The framework panel base and its loader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "fakes/EngineFixture.h"
#include "framework/UI/IWindow.h"
#include "framework/UI/Panel.h"
#include "framework/UI/UIFactory.h"

namespace {

using vantry::Commons::UI::IWindow;
using vantry::Commons::UI::Panel;
using vantry::Commons::UI::UIFactory;

// Notes the panel's state at the moment of each callback. Reading it after Open or Close has
// returned could not show which step came first.
class RecordingWindow : public IWindow {
 public:
  void PanelClosed(Panel* panel) override {
    log.push_back(std::string("closed active=") + (panel->GetGameObject().ActiveSelf() ? "1" : "0") +
                  " open=" + (panel->IsOpen() ? "1" : "0"));
  }
  void PanelOpened(Panel* panel) override {
    log.push_back(std::string("opened active=") + (panel->GetGameObject().ActiveSelf() ? "1" : "0") +
                  " open=" + (panel->IsOpen() ? "1" : "0"));
  }
  std::vector<std::string> log;
};

// A subclass the way screens extend the base: records its Close override.
class TracingPanel : public Panel {
 public:
  void Close() override {
    // The entry is added before the base runs, so the trace shows when the override was entered,
    // and the panel still really closes.
    trace.push_back("close");
    Panel::Close();
  }
  std::vector<std::string> trace;
};

class PanelTest : public testing_support::EngineFixture {
 protected:
  template <class P = Panel>
  P* MakePanel() {
    engine::GameObject* o = engine::GameObject::Create("Panel");
    // Added before the panel so that the object already has the RectTransform that rectTM() is
    // expected to return.
    o->AddComponent<engine::RectTransform>();
    return o->AddComponent<P>();
  }
};

TEST_F(PanelTest, WithoutAWindowOpenAndCloseOnlySwitchTheObjectAndTheOpenFlag) {
  Panel* panel = MakePanel();
  // Null for both arguments means no previous panel and no window to notify. Initialize itself
  // leaves the object inactive and the panel closed.
  panel->Initialize(nullptr, nullptr);
  EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
  EXPECT_FALSE(panel->IsOpen());
  EXPECT_EQ(panel->rectTM(), panel->GetGameObject().GetComponent<engine::RectTransform>());
  EXPECT_EQ(panel->Previous(), nullptr);
  panel->Open();
  EXPECT_TRUE(panel->GetGameObject().ActiveSelf());
  EXPECT_TRUE(panel->IsOpen());
  panel->Close();
  EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
  EXPECT_FALSE(panel->IsOpen());
}

TEST_F(PanelTest, TheWindowHearsAfterTheObjectSwitchedAndBeforeTheCloseIsRecorded) {
  RecordingWindow window;
  Panel* root = MakePanel();
  Panel* panel = MakePanel();
  panel->Initialize(root, &window);
  EXPECT_EQ(panel->Previous(), root);
  panel->Open();
  panel->Close();
  // In the second entry the object is already inactive while IsOpen still answers true. The flag
  // drops only after PanelClosed has returned, so a window must not read IsOpen there to learn
  // whether the panel is closing.
  EXPECT_EQ(window.log, (std::vector<std::string>{"opened active=1 open=1", "closed active=0 open=1"}));
  EXPECT_FALSE(panel->IsOpen());
}

TEST_F(PanelTest, HiddenSwitchesTheObjectButLeavesThePanelOpen) {
  Panel* panel = MakePanel();
  panel->Initialize(nullptr, nullptr);
  panel->Open();
  // Hiding touches only the active state. IsOpen therefore cannot be derived from ActiveSelf: a
  // hidden panel is inactive and open at once.
  panel->SetHidden(true);
  EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
  EXPECT_TRUE(panel->IsOpen());
  panel->SetHidden(false);
  EXPECT_TRUE(panel->GetGameObject().ActiveSelf());
  EXPECT_TRUE(panel->IsOpen());
}

TEST_F(PanelTest, ReturnToRootPanelClosesThroughTheOverrideThenRaises) {
  // The subclass is needed to see that ReturnToRootPanel goes through the virtual Close and does
  // not call the base version directly.
  auto* panel = MakePanel<TracingPanel>();
  panel->Initialize(nullptr, nullptr);
  panel->Open();
  panel->ReturnToRootPanel();  // no subscribers: just closes
  auto token = panel->OnReturnToRootPanel.Subscribe([&] {
    panel->trace.push_back(std::string("raised open=") + (panel->IsOpen() ? "1" : "0"));
  });
  panel->Open();
  panel->ReturnToRootPanel();
  // One close per call. The event comes after the second close and already sees the panel closed,
  // so a subscriber may open another panel without finding this one open.
  EXPECT_EQ(panel->trace, (std::vector<std::string>{"close", "close", "raised open=0"}));
  panel->OnReturnToRootPanel.Unsubscribe(token);
}

TEST_F(PanelTest, DoAfterCallsItsActionOnceAfterTheDelayOfGameTime) {
  Panel* panel = MakePanel();
  int calls = 0;
  engine::RoutineHandle handle = panel->StartRoutine(panel->DoAfter([&] { ++calls; }, 0.5f));
  Frames(20);  // 0.33 s
  EXPECT_EQ(calls, 0);
  // Forty frames make about 0.67 s, past the 0.5 s delay, so the action has run and the routine
  // has ended.
  Frames(20);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(handle.IsRunning());
  // A further second of frames would expose an action that repeats.
  Frames(60);
  EXPECT_EQ(calls, 1);

  // A null action is accepted: the routine still waits out its 0.1 s, then ends without calling
  // anything. Ten frames are about 0.17 s.
  engine::RoutineHandle empty = panel->StartRoutine(panel->DoAfter(nullptr, 0.1f));
  EXPECT_TRUE(empty.IsRunning());
  Frames(10);
  EXPECT_FALSE(empty.IsRunning());
}

class UIFactoryTest : public testing_support::EngineFixture {
 protected:
  UIFactory* MakeFactory(const char* name) {
    // Adding the component is enough to settle who is the instance; a second factory is pending
    // destruction as soon as this returns.
    return engine::GameObject::Create(name)->AddComponent<UIFactory>();
  }
};

TEST_F(UIFactoryTest, ASecondFactoryDestroysItsOwnObjectAndTheFirstStaysTheInstance) {
  UIFactory* first = MakeFactory("First");
  EXPECT_EQ(UIFactory::Instance(), first);
  EXPECT_EQ(first->GetGameObject().GetScene(), &engine::SceneManager::KeptScene()) << "survives scene loads";
  UIFactory* second = MakeFactory("Second");
  EXPECT_TRUE(second->GetGameObject().IsDestroyPending());
  // Destruction is only marked at first. The object can no longer be found once a frame has run.
  Frames(1);
  EXPECT_EQ(engine::GameObject::Find("Second"), nullptr);
  EXPECT_EQ(UIFactory::Instance(), first);
}

TEST_F(UIFactoryTest, GetPanelMakesTheTemplateUnderTheCanvasAndReturnsItsPanel) {
  // The factory's canvas reference is 2, the id of the Canvas component, not 1, the id of the
  // object that carries it.
  WriteAsset("scenes/UI.json", R"({"objects": [
    {"id": 1, "name": "Canvas", "components": [
      {"type": "engine.ui.RectTransform"}, {"type": "engine.ui.Canvas", "id": 2}]},
    {"id": 3, "name": "Factory", "components": [
      {"type": "vantry.Commons.UI.UIFactory", "fields": {"canvas": {"ref": 2}}}]}]})");
  // GetPanel's argument is this path without the templates folder and the extension.
  WriteAsset("templates/Panels/StorePanel.json", R"({"objects": [
    {"id": 1, "name": "StorePanel", "components": [
      {"type": "engine.ui.RectTransform"}, {"type": "vantry.Commons.UI.Panel"}]}]})");
  engine::SceneManager::LoadNow("UI");
  UIFactory* factory = UIFactory::Instance();
  ASSERT_NE(factory, nullptr);
  ASSERT_NE(factory->Canvas(), nullptr);
  Panel* panel = factory->GetPanel<Panel>("Panels/StorePanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetGameObject().Parent(), &factory->Canvas()->GetGameObject());
  // A missing template is reported by an exception, so callers get no null panel to check for.
  EXPECT_THROW(factory->GetPanel<Panel>("Panels/Missing"), engine::LoadError);
}

TEST_F(UIFactoryTest, GetPanelWithoutACanvasSaysSo) {
  UIFactory* factory = MakeFactory("Factory");
  // This test writes no template, so the missing canvas has to be noticed before the template is
  // looked for.
  EXPECT_THROW(factory->GetPanel<Panel>("Panels/StorePanel"), std::logic_error);
}

}  // namespace
