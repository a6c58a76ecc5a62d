// The success screen's pop-up once the level-progress unlock of a skin has reached 100 %: watch a
// rewarded video to claim the skin, or refuse it (it goes back to the claimable products).
#pragma once
#include <optional>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "framework/Events/Event.h"
#include "screens/Popups/RvPopupPanel.h"
#include "store/SystemTypes/PartialProductUnlockState.h"

namespace vantry::Game::UI {

class SkinPartialUnlockPopUp : public RvPopupPanel {
 public:
  using PartialProductUnlockState = Commons::Store::SystemTypes::PartialProductUnlockState;
  static constexpr const char* kRewardedType = "RV_PartialSkinUnlock";

  template <class F>
  static void Describe(F& f) {
    RvPopupPanel::Describe(f);
    f.Field("skinIcon", &SkinPartialUnlockPopUp::skinIcon);
  }

  // Keeps the state (or none); no-thanks hidden, video button on; the icon shows the state's skin.
  void Setup(std::optional<PartialProductUnlockState> partialProductState);

  void OnRvButtonPressed() override;
  void OnNoThanksButtonPressed() override;

  // Raised after the pop-up closes: whether the skin was claimed.
  Commons::Events::Event<bool> OnPartialSkinPopupClosed;

  engine::Ref<engine::Image> skinIcon;

 private:
  void OnRewardedVideoResult(bool watched);

  std::optional<PartialProductUnlockState> partialProductState;
};

}  // namespace vantry::Game::UI
