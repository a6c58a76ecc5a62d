// Button clicks bound in a template file to registered component methods.
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/SceneFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiMethods.h"
#include "fakes/LogCapture.h"
#include "ui/UiFixture.h"

namespace {

// Records the calls it receives in one list, so a test sees both which methods ran and in what
// order. The negative entries stand for the methods without an argument.
class SectionTabs : public engine::Component {
 public:
  void OnClickSection(int section) { clicked.push_back(section); }
  void OnClickClose() { clicked.push_back(-1); }
  // Left out of the registration below on purpose, so a binding to it has a real method that must
  // still not be called.
  void NotOffered() { clicked.push_back(-99); }
  std::vector<int> clicked;
};

ENGINE_REGISTER_COMPONENT(SectionTabs, "tests.ui.SectionTabs");
// Initialising this global runs the registrations before the tests start; its value is never read.
[[maybe_unused]] const bool g_methods = [] {
  engine::UiMethods::Register<SectionTabs>("OnClickSection", &SectionTabs::OnClickSection);
  engine::UiMethods::Register<SectionTabs>("OnClickClose", &SectionTabs::OnClickClose);
  return true;
}();

class ButtonBindingTest : public testing_support::UiFixture {
 protected:
  // Splices the given JSON array into the button's click calls. A target of {"ref": 2} points at
  // the SectionTabs component, which has id 2 in the same template. The returned pointer belongs
  // to the instantiated object, so callers must not delete it.
  SectionTabs* Load(const std::string& calls) {
    WriteAsset("templates/Tabs.json", R"({"objects": [
      {"id": 1, "name": "Tabs", "components": [{"type": "tests.ui.SectionTabs", "id": 2}]},
      {"id": 3, "name": "Tab", "parent": 1, "components": [
        {"type": "engine.ui.RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0]}},
        {"type": "engine.ui.Image"},
        {"type": "engine.ui.Button", "fields": {"onClickCalls": )" + calls + R"(}}]}]})");
    engine::GameObject* root = engine::InstantiateTemplate("Tabs", canvasObject_);
    return root->GetComponent<SectionTabs>();
  }
};

TEST_F(ButtonBindingTest, AClickCallsTheBoundMethodsInOrderWithTheirArguments) {
  SectionTabs* tabs = Load(R"([{"target": {"ref": 2}, "method": "OnClickSection", "argument": 2},
                               {"target": {"ref": 2}, "method": "OnClickClose"}])");
  // With anchors and pivot at 0, this point falls on the tab's button.
  Tap({50, 50});
  EXPECT_EQ(tabs->clicked, (std::vector<int>{2, -1}));
}

TEST_F(ButtonBindingTest, AMethodThatIsNotRegisteredIsReportedAndNotCalled) {
  fakes::LogCapture log;
  // The unregistered call comes first, so the 1 in the list proves that a failed binding does not
  // stop the ones after it.
  SectionTabs* tabs = Load(R"([{"target": {"ref": 2}, "method": "NotOffered"},
                               {"target": {"ref": 2}, "method": "OnClickSection", "argument": 1}])");
  Tap({50, 50});
  EXPECT_EQ(tabs->clicked, (std::vector<int>{1}));
  bool reported = false;
  for (const auto& line : log.Lines()) {
    // Accepts the error anywhere in the log, since other lines may be captured too.
    reported = reported || (line.level == engine::LogLevel::Error && line.text.find("NotOffered") != std::string::npos);
  }
  EXPECT_TRUE(reported);
}

TEST_F(ButtonBindingTest, ACallToADestroyedTargetDoesNothing) {
  SectionTabs* tabs = Load(R"([{"target": {"ref": 2}, "method": "OnClickClose"}])");
  // Found before the target goes away; the button sits on the child object and outlives the
  // component.
  engine::Button* button = engine::GameObject::Find("Tab")->GetComponent<engine::Button>();
  engine::Destroy(tabs);
  // Lets a frame pass after Destroy and before the press. From here on tabs must not be used.
  Frames(1);
  button->Press();  // no crash, nothing to call
  SUCCEED();
}

}  // namespace
