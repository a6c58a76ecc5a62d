// The first screen of the run: two bars fill over the loading delay, and the panel closes, asks
// for the banner, reports its close and destroys itself once the delay is over and the first
// level exists. It exists once per run and is never stacked.
#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/UI/Panel.h"

namespace vantry::ProjectInitializer::UI {

class StartLoadingPanel : public Panel {
 public:
  template <class F>
  static void Describe(F& f) {
    f.Field("firstLevelLoadingDelay", &StartLoadingPanel::firstLevelLoadingDelay);
    f.Field("leftProgressBar", &StartLoadingPanel::leftProgressBar);
    f.Field("rightProgressBar", &StartLoadingPanel::rightProgressBar);
    f.Field("versionNumberTxt", &StartLoadingPanel::versionNumberTxt);
  }

  // Base initialisation, the version text, both flags false, listens for the level created.
  void Initialize(Panel* previous, IWindow* window) override;
  // Open with empty bars, drawn above every other panel, and starts the loading delay.
  void Open() override;
  void OnDestroyed() override;

  float firstLevelLoadingDelay = 1.0f;
  bool IsLoadingDelayOver() const { return isLoadingDelayOver; }
  bool IsLevelCreated() const { return isLevelCreated; }

 private:
  void LevelCreated(int level);
  engine::Routine WaitForLoadingDelay();
  void SetFills(float amount);
  void CheckConditionsAndClose();

  engine::Ref<engine::Image> leftProgressBar;
  engine::Ref<engine::Image> rightProgressBar;
  engine::Ref<engine::Text> versionNumberTxt;
  bool isLoadingDelayOver = false;
  bool isLevelCreated = false;
  bool subscribed = false;
  bool closedForGood = false;
};

}  // namespace vantry::ProjectInitializer::UI
