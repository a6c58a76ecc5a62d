// The small pop-up of the success screen that shows the skin won on the multiplier bar and
// unlocks and equips it. It sits inactive in the success screen's template. Until the pop-up base
// with its scale animations is built, opening activates its object and closing deactivates it.
#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "screens/Results/LevelResultSeams.h"

namespace vantry::Game::UI {

class PopupPanelSkinUnlocked : public engine::Component {
 public:
  template <class F>
  static void Describe(F& f) {
    f.Field("openAnimDuration", &PopupPanelSkinUnlocked::openAnimDuration);
    f.Field("closeAnimDuration", &PopupPanelSkinUnlocked::closeAnimDuration);
    f.Field("skinIcon", &PopupPanelSkinUnlocked::skinIcon);
  }

  // Keeps the skin (or none); with one, the icon shows it.
  void Setup(std::optional<LockedSkin> selectedSkin);
  // false without a selected skin; otherwise unlocks it as the bar's reward, equips it and asks
  // the fever wings to refresh; true.
  bool TryUnlockSelectedSkin();

  void Open(float delay);
  // Bound to the pop-up's close button (argument 1: animated).
  void Close(int isAnimated);
  bool IsOpen() const { return isOpen; }
  const std::optional<LockedSkin>& SelectedSkinData() const { return selectedSkinData; }

  float openAnimDuration = 0.6f;
  float closeAnimDuration = 0.25f;

 private:
  engine::Ref<engine::Image> skinIcon;
  std::optional<LockedSkin> selectedSkinData;
  bool isOpen = false;
};

}  // namespace vantry::Game::UI
