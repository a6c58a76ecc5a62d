/*
 * Maps each store screen action to a fixed effect and haptic strength, all through the one helper
 * Feedback. The class holds no state, so a new action needs just another call with its own pair.
 */
#include "store/Adapter/StoreFxProviderImpl.h"

#include "framework/Gameplay/Fx/SelectiveHapticTrigger.h"
#include "framework/Init/GameSystems.h"

namespace vantry::Game::Gameplay::Systems {

namespace {

using Fx::FxEventTypes;
using engine::HapticKind;

// The effect and the haptic are independent: without an effects system the pulse is still
// triggered. With HapticKind::None the function ends after the effect, whatever pulses says.
void Feedback(FxEventTypes effect, HapticKind haptic = HapticKind::None, int pulses = 1) {
  if (ProjectInitializer::Init::GameSystems::FxSystem) ProjectInitializer::Init::GameSystems::FxSystem->Invoke(effect);
  if (haptic == HapticKind::None) return;
  for (int i = 0; i < pulses; ++i) SelectiveHapticTrigger::Instance().Trigger(haptic);
}

}  // namespace

void StoreFxProviderImpl::TriggerRandomUnlockButtonClicked() {
  Feedback(FxEventTypes::UI_RandomUnlockButton, HapticKind::ImpactMedium);
}
void StoreFxProviderImpl::TriggerCloseWindow() { Feedback(FxEventTypes::UI_CloseWindow, HapticKind::ImpactMedium); }
void StoreFxProviderImpl::TriggerButtonClicked() { Feedback(FxEventTypes::UINextButton, HapticKind::ImpactMedium); }
// The snap type is ignored, and this is the one action without a haptic.
void StoreFxProviderImpl::TriggerUIScrollSnap(int /*type*/) { Feedback(FxEventTypes::UI_ScrollSnap); }
void StoreFxProviderImpl::TriggerUISelectProduct() { Feedback(FxEventTypes::UI_SelectStoreProduct, HapticKind::ImpactLight); }
void StoreFxProviderImpl::TriggerNewProductUnlocked() {
  // Three triggers follow one another with no delay between them in this code, while the effect is
  // raised once.
  Feedback(FxEventTypes::UI_NewProductUnlocked, HapticKind::ImpactMedium, 3);
}
void StoreFxProviderImpl::TriggerRandomSelectionStep() {
  Feedback(FxEventTypes::UI_RandomSelectionStepSingle, HapticKind::ImpactLight);
}

}  // namespace vantry::Game::Gameplay::Systems
