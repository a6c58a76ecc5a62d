// A test panel for jobs: eight buttons (200 x 60, placed from the screen's top-left corner, one
// from its top-right) on a canvas of its own, built as a child of its object when it is created,
// shown while the component is enabled. Presses need an EventSystem in a loaded scene, as any UI.
#pragma once
#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/Utility/Routines/Job.h"

namespace engine {
class Button;
class Canvas;
}  // namespace engine

namespace vantry::Commons::Utility::Routines {

class JobManagerGUI : public engine::Component {
 public:
  static constexpr int kButtonCount = 8;
  enum ButtonIndex : int {
    MakeAndStart = 0,
    MakePaused = 1,
    StartMade = 2,
    PauseMade = 3,
    UnpauseMade = 4,
    KillMade = 5,
    KillMadeAfterDelay = 6,
    RunWithChildren = 7,
  };

  // The job that the buttons StartMade to KillMadeAfterDelay act on; set by MakePaused.
  std::shared_ptr<Job> job;

  template <class F>
  static void Describe(F&) {}

  // Builds the panel (hidden until enabled).
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  // Takes the panel with it, so no button calls into a destroyed component.
  void OnDestroyed() override;

  // The button's action, as a press runs it (inside the event system's frame callback).
  void Act(int index);
  engine::Button* PanelButton(int index) const;

 private:
  void SetPanelVisible(bool visible);
  // The buttons that act on `job` warn and do nothing until it is made.
  bool HaveJob(const char* action) const;

  engine::Ref<engine::Canvas> panel;
  std::array<engine::Ref<engine::Button>, kButtonCount> buttons;
};

}  // namespace vantry::Commons::Utility::Routines
