// The game's panel factory: one instance for the run, and clear errors for a template it cannot
// use.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/reflect/Fields.h"
#include "screens/UI/HomePanel.h"
#include "screens/ScreensFixture.h"

namespace {

using vantry::ProjectInitializer::UI::HomePanel;
using vantry::ProjectInitializer::UI::UIFactory;

// Exercises the factory that the screens fixture provides, through its static instance. One test
// loads a scene holding a second factory and checks that the instance does not change; the other
// requests panels from a good template, from one with the wrong component and from a missing one.
class PanelFactoryTest : public testing_support::ScreensFixture {};

TEST_F(PanelFactoryTest, ASecondFactoryDestroysItsOwnObjectAndTheFirstStaysTheInstance) {
  UIFactory* first = UIFactory::Instance();
  ASSERT_NE(first, nullptr);
  WriteAsset("scenes/Second.json", R"({"objects": [{"id": 1, "name": "Second UI", "components": [{"type": "vantry.ProjectInitializer.UI.UIFactory"}]}]})");
  engine::SceneManager::LoadNow("Second");
  // A frame runs after the load so that the duplicate's object is gone by the time Find looks for
  // it.
  Step();
  EXPECT_EQ(UIFactory::Instance(), first);
  EXPECT_EQ(engine::GameObject::Find("Second UI"), nullptr);
}

TEST_F(PanelFactoryTest, MakesPanelsUnderItsPanelRootAndNamesATemplateItCannotUse) {
  WritePanelTemplate("HomePanel", "vantry.ProjectInitializer.UI.HomePanel");
  // This template loads but carries no HomePanel, so the request ends in a logic_error naming it,
  // whereas a missing template ends in a LoadError.
  WritePanelTemplate("NotAHome", "tests.RecordingPanel");
  HomePanel* home = UIFactory::Instance()->GetPanel<HomePanel>("HomePanel");
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->GetGameObject().Parent(), &UIFactory::Instance()->CanvasPanelRoot()->GetGameObject());
  try {
    UIFactory::Instance()->GetPanel<HomePanel>("NotAHome");
    ADD_FAILURE() << "a template without the panel type was accepted";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("NotAHome"), std::string::npos);
  }
  EXPECT_THROW(UIFactory::Instance()->GetPanel<HomePanel>("NoSuchPanel"), engine::LoadError);
}

}  // namespace
