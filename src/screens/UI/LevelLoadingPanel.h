// Covers the screen from a level's destruction to the next level's creation. Never stacked.
#pragma once
#include "screens/UI/Panel.h"

namespace vantry::ProjectInitializer::UI {

class LevelLoadingPanel : public Panel {
 public:
  template <class F>
  static void Describe(F&) {}

  void Initialize(Panel* previous, IWindow* window) override;
  // Open, drawn above every other panel.
  void Open() override;
  void OnDestroyed() override;

 private:
  void LevelCreated(int level);
  void LevelDestroying(int level);
  bool subscribed = false;
};

}  // namespace vantry::ProjectInitializer::UI
