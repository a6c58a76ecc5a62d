// The success screen's progress bar of the level-progress skin unlock: shows where the bar stood
// before the level, then fills to where it stands now, and reads "SKIN UNLOCKED" at 100 %. Shown
// only while the store has a partial-unlock target.
#pragma once
#include <optional>
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "store/SystemTypes/PartialProductUnlockState.h"

namespace vantry::Game::UI {

class SkinPartialUnlockPanel : public engine::Component {
 public:
  using PartialProductUnlockState = Commons::Store::SystemTypes::PartialProductUnlockState;
  static constexpr const char* kUnlockedSuffix = "% UNLOCKED";

  template <class F>
  static void Describe(F& f) {
    f.Field("visualRoot", &SkinPartialUnlockPanel::visualRoot);
    f.Field("skinUnlockBgImg", &SkinPartialUnlockPanel::skinUnlockBgImg);
    f.Field("skinUnlockFillImg", &SkinPartialUnlockPanel::skinUnlockFillImg);
    f.Field("unlockPercentTxt", &SkinPartialUnlockPanel::unlockPercentTxt);
    f.Field("animationDuration", &SkinPartialUnlockPanel::animationDuration);
    f.Field("animationDefaultDelay", &SkinPartialUnlockPanel::animationDefaultDelay);
    f.Field("unlockText", &SkinPartialUnlockPanel::unlockText);
    f.Field("fullyUnlockedColor", &SkinPartialUnlockPanel::fullyUnlockedColor);
    f.Field("partialUnlockColor", &SkinPartialUnlockPanel::partialUnlockColor);
  }

  // Active, with the store's partial state: both images show its skin, the fill the partial
  // colour, the bar where it stood before the level. Without a state: inactive.
  void PreparePanel();
  // "<p x 100>% UNLOCKED" and the fill amount p.
  void UpdateUnlockPercentVisuals(float percent01);
  // Animate after delay seconds of game time (only the latest request acts).
  void AnimateAfterDelay(float delay);
  // Fills from where the bar stood to where it stands over animationDuration; at 100 % it ends on
  // unlockText in the fully-unlocked colour.
  void Animate();

  bool WillDisplayPartialSkin() const { return willDisplayPartialSkin; }
  float AnimationDefaultDelay() const { return animationDefaultDelay; }
  float FromPct() const { return fromPct; }
  float ToPct() const { return toPct; }

  engine::Ref<engine::RectTransform> visualRoot;
  engine::Ref<engine::Image> skinUnlockBgImg;
  engine::Ref<engine::Image> skinUnlockFillImg;
  engine::Ref<engine::Text> unlockPercentTxt;
  float animationDuration = 0.5f;
  float animationDefaultDelay = 1.0f;
  std::string unlockText = "SKIN UNLOCKED";
  glm::vec4 fullyUnlockedColor{0.0f, 0.0f, 0.0f, 1.0f};
  glm::vec4 partialUnlockColor{0.0f, 0.0f, 0.0f, 1.0f};

 private:
  std::optional<PartialProductUnlockState> partialProductState;
  std::string animationTimerId;
  std::string animationDelayTimerId;
  float fromPct = 0.0f;
  float toPct = 0.0f;
  bool willDisplayPartialSkin = false;
};

}  // namespace vantry::Game::UI
