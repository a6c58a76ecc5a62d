// The game's coin-fly animator: the store library's, with the coin sound as each icon lands.
#pragma once
#include "screens/Rewards/GenericRewardAnimator/OldGenericRewardAnimator.h"

namespace vantry::ProjectInitializer::Store {

class PalomirOldGenericRewardAnimator : public Commons::Store::UI::GenericRewardAnimator::OldGenericRewardAnimator {
 public:
  template <class F>
  static void Describe(F& f) {
    OldGenericRewardAnimator::Describe(f);
  }

  void AnimateSingleCurrency(Commons::Store::UI::GenericRewardAnimator::TextAnimatedItem* text,
                             const std::vector<Commons::Store::UI::GenericRewardAnimator::ImageAnimationItem*>& currencyIcons,
                             engine::RectTransform* destination, Callback displayUpdateFunction, Callback finalCallback,
                             float delay) override;
};

}  // namespace vantry::ProjectInitializer::Store
