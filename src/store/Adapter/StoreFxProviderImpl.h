// The store screen's feedback: each call raises one effect event (no arguments) and, for most, a
// haptic pulse.
#pragma once
#include "store/UI/Interfaces/IStoreFxProvider.h"

namespace vantry::Game::Gameplay::Systems {

class StoreFxProviderImpl : public Commons::Store::UI::Interfaces::IStoreFxProvider {
 public:
  void TriggerRandomUnlockButtonClicked() override;
  void TriggerCloseWindow() override;
  void TriggerButtonClicked() override;
  void TriggerUIScrollSnap(int type) override;
  void TriggerUISelectProduct() override;
  void TriggerNewProductUnlocked() override;
  void TriggerRandomSelectionStep() override;
};

}  // namespace vantry::Game::Gameplay::Systems
