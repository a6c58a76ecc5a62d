/*
 * Changes one step of the base animator: each icon's landing also triggers the coin-up effect,
 * while pooling, timing and clean-up stay with the base class.
 */
#include "screens/Rewards/GenericRewardAnimator/PalomirOldGenericRewardAnimator.h"

#include "screens/Results/LevelResultSeams.h"

ENGINE_REGISTER_COMPONENT(vantry::ProjectInitializer::Store::PalomirOldGenericRewardAnimator,
                          "vantry.ProjectInitializer.Store.PalomirOldGenericRewardAnimator");

namespace vantry::ProjectInitializer::Store {

void PalomirOldGenericRewardAnimator::AnimateSingleCurrency(
    Commons::Store::UI::GenericRewardAnimator::TextAnimatedItem* text,
    const std::vector<Commons::Store::UI::GenericRewardAnimator::ImageAnimationItem*>& currencyIcons,
    engine::RectTransform* destination, Callback displayUpdateFunction, Callback finalCallback, float delay) {
  // The lambda captures nothing, so it does not depend on this object's lifetime. It runs at
  // landing, 0.2 s before that icon's displayUpdateFunction.
  BuildSequence(text, currencyIcons, destination, std::move(displayUpdateFunction), std::move(finalCallback), delay,
                [] { Game::UI::LevelResults::InvokeFx(Game::Gameplay::Fx::FxEventTypes::UI_LevelEnd_Coin_Up); });
}

}  // namespace vantry::ProjectInitializer::Store
