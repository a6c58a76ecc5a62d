// The home screen: the bottom of the panel stack for the whole run. Its play button (and the
// window, on the first created level) hides it and starts the level.
#pragma once
#include "screens/UI/Panel.h"

namespace vantry::ProjectInitializer::UI {

class HomePanel : public Panel {
 public:
  template <class F>
  static void Describe(F&) {}

  // Hides the panel (it stays open and stacked) and starts the level.
  void StartLevelButtonPressed();
};

}  // namespace vantry::ProjectInitializer::UI
