// The store screen's sounds and haptics, one call per moment; the game's adapter implements it.
#pragma once

namespace vantry::Commons::Store::UI::Interfaces {

class IStoreFxProvider {
 public:
  virtual ~IStoreFxProvider() = default;
  virtual void TriggerRandomUnlockButtonClicked() = 0;
  virtual void TriggerCloseWindow() = 0;
  virtual void TriggerButtonClicked() = 0;
  virtual void TriggerUIScrollSnap(int type) = 0;
  virtual void TriggerUISelectProduct() = 0;
  virtual void TriggerNewProductUnlocked() = 0;
  virtual void TriggerRandomSelectionStep() = 0;
};

}  // namespace vantry::Commons::Store::UI::Interfaces
