// The magnet video button's visibility: from its level number on, while no magnet runs, with the
// video icon or the loading icon by the video's availability.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/SceneFile.h"
#include "framework/UI/UIEvents/UIEvents.h"
#include "screens/UI/MagnetRvButton.h"
#include "screens/ScreensFixture.h"

namespace {

using vantry::Game::UI::MagnetRvButton;

// Each case builds the template, initialises the component, then feeds it a level index, a magnet
// event and a video availability before reading the resulting active flags. The level index and
// the magnet state travel through the shared level system and the static UI events, while the
// video state is passed directly. UpdateButton runs last, so the checks see the outcome of all
// three inputs together.
constexpr const char* kMagnet = R"({"objects": [
  {"id": 1, "name": "Magnet", "components": [{"type": "vantry.Game.UI.MagnetRvButton", "id": 2,
    "fields": {"magnetRvButton": {"ref": 11}, "freeRvAdIcon": {"ref": 12}, "freeRvLoadingIcon": {"ref": 13}}}]},
  {"id": 10, "name": "Button", "parent": 1, "components": [{"type": "engine.ui.Button", "id": 11}]},
  {"id": 12, "name": "AdIcon", "parent": 10},
  {"id": 13, "name": "LoadingIcon", "parent": 10}]})";

struct VisibilityCase {
  const char* name;
  int index;  // stored level index; the button shows from level number 2
  bool magnetActive, videoAvailable, deactivateWithoutVideo;
  // A case with shown false never has its interactable and adIcon values read, so there they are
  // only filler.
  bool shown, interactable, adIcon;
};

class MagnetRvButtonVisibility : public testing_support::ScreensFixture,
                                 public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(MagnetRvButtonVisibility, FollowsTheLevelTheMagnetAndTheVideo) {
  const VisibilityCase& c = GetParam();
  WriteAsset("templates/Magnet.json", kMagnet);
  engine::GameObject* root = engine::InstantiateTemplate("Magnet", nullptr);
  auto* magnet = root->GetComponent<MagnetRvButton>();
  magnet->Initialize();
  Systems::LevelSystem->SetLevelIndex(c.index);
  vantry::Game::UI::UIEvents::TriggerMagnetActiveStateChanged(c.magnetActive);
  magnet->UpdateButton(c.videoAvailable, c.deactivateWithoutVideo);
  // The children are taken by position: Button is the only child of Magnet, and AdIcon comes
  // before LoadingIcon under it. Reordering the template would swap the two icon checks.
  const engine::GameObject& button = *root->Children()[0];
  EXPECT_EQ(button.ActiveSelf(), c.shown);
  if (!c.shown) return;
  EXPECT_EQ(button.GetComponent<engine::Button>()->interactable, c.interactable);
  EXPECT_EQ(button.Children()[0]->ActiveSelf(), c.adIcon);
  EXPECT_EQ(button.Children()[1]->ActiveSelf(), !c.adIcon);
}

// Index 0 is level number 1 and index 1 is level number 2, so these cases stand on both sides of
// the threshold. The last one uses index 4 with a video available, which leaves the running magnet
// as the one reason to hide.
INSTANTIATE_TEST_SUITE_P(
    Cases, MagnetRvButtonVisibility,
    ::testing::Values(VisibilityCase{"HiddenOnLevelNumberOne", 0, false, true, false, false, false, false},
                      VisibilityCase{"ShownOnLevelNumberTwoWithAVideo", 1, false, true, true, true, true, true},
                      VisibilityCase{"LoadingIconWithoutAVideo", 1, false, false, false, true, false, false},
                      VisibilityCase{"HiddenWithoutAVideoAtLevelPreparation", 1, false, false, true, false, false, false},
                      VisibilityCase{"HiddenWhileAMagnetRuns", 4, true, true, false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
