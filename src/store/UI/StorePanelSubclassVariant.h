// The store screen with one tab per class and subclass (basic and legendary riders, then the
// sticks' subclasses), numbered flat in class, then subclass order. It needs the subclass glider;
// with a plain one it logs why and stays uninitialised. Moving to a tab selects that class and
// subclass in the store, so the random unlock draws from the tab on show.
#pragma once
#include <string>
#include <vector>

#include "store/UI/StorePanel.h"
#include "store/UI/StoreTabGliderSubclassVariant.h"

namespace vantry::Commons::Store::UI {

class StorePanelSubclassVariant : public StorePanel {
 public:
  template <class F>
  static void Describe(F& f) {
    StorePanel::Describe(f);
    f.Field("subclassCountPerProductType", &StorePanelSubclassVariant::subclassCountPerProductType);
  }

  void Initialize(Commons::UI::Panel* previous, Commons::UI::IWindow* window) override;
  void SetTabChange(int tabIndex) override;
  void ResetGliders() override;
  void CreateIcons() override;
  void UpdateSkins() override;
  void UpdateSelection(const std::string& name) override;

  bool IsInitialized() const { return tabGliderScVariant.Get() != nullptr; }

  std::vector<int> subclassCountPerProductType;

 protected:
  // The tabs choose the subclass: the one the store was opened on is kept.
  void ResetStoreSubclass() override {}

 private:
  engine::Ref<StoreTabGliderSubclassVariant> tabGliderScVariant;
};

}  // namespace vantry::Commons::Store::UI
