/*
 * Maps each pair of product class and subclass to one flat tab number and files the store's tiles
 * under those numbers. subclassCountPerProductType sets the numbering for panel and glider alike,
 * so both must work from the same counts. CreateIcons fills tabs and iconMap with refs to the same
 * tiles; the skin update then goes through the map by name, and the selection update through the
 * tabs of one class.
 */
#include "store/UI/StorePanelSubclassVariant.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"
#include "store/StoreSystem.h"
#include "store/UI/SubclassTabs.h"

namespace vantry::Commons::Store::UI {

ENGINE_REGISTER_COMPONENT(StorePanelSubclassVariant, "vantry.Commons.Store.UI.StorePanelSubclassVariant");

void StorePanelSubclassVariant::Initialize(Commons::UI::Panel* previous, Commons::UI::IWindow* window) {
  auto* glider = dynamic_cast<StoreTabGliderSubclassVariant*>(storeTabGlider.Get());
  if (glider == nullptr) {
    engine::Log::Error("[StorePanelSubclassVariant] '" + GetGameObject().Name() +
                       "': storeTabGlider is not a StoreTabGliderSubclassVariant; the store screen stays uninitialised");
    return;
  }
  tabGliderScVariant.Reset(glider);
  // The counts go in before the base set-up, so whatever that does with the glider already finds
  // them there.
  glider->SetSubvariantData(subclassCountPerProductType);
  StorePanel::Initialize(previous, window);
}

void StorePanelSubclassVariant::SetTabChange(int tabIndex) {
  // With counts {2, 3}, tabs 0 and 1 are class 0 and tabs 2 to 4 are class 1, so tab 3 splits into
  // class 1, subclass 1.
  const auto [productClass, productSubclass] = SubclassTabs::Split(subclassCountPerProductType, tabIndex);
  isOnTheMove = false;
  // Holds the flat tab number here, not the class: it indexes tabs, and CurrentProductClass()
  // returns it.
  currentProductClass = tabIndex;
  if (store != nullptr) {
    store->SetCurrentStoreClass(productClass);
    store->SetCurrentStoreSubclass(productSubclass);
  }
  engine::Trace::Line("store", "tab " + std::to_string(tabIndex) + " class " + std::to_string(productClass) + " subclass " +
                                   std::to_string(productSubclass));
  UpdateUnlockCapability();
}

void StorePanelSubclassVariant::ResetGliders() {
  StorePanel::ResetGliders();
  if (store == nullptr) return;
  // Comes after the base reset so that the store's class and subclass decide last where the strip
  // goes.
  if (StoreTabGliderSubclassVariant* glider = tabGliderScVariant.Get()) {
    glider->MoveToDefault(store->CurrentActiveStoreClass(), store->CurrentActiveStoreSubclass());
  }
}

void StorePanelSubclassVariant::CreateIcons() {
  if (store == nullptr) return;
  // UpdateSelection ignores calls until this is set; without a store it stays false.
  areIconsCreated = true;
  const std::vector<int>& counts = subclassCountPerProductType;
  tabs.assign(static_cast<size_t>(SubclassTabs::Total(counts)), {});
  iconMap.clear();
  for (int c = 0; c < static_cast<int>(counts.size()); ++c) {
    SystemTypes::ProductQuery query;
    query.Class = c;
    const int offset = SubclassTabs::Offset(counts, c);
    for (const Data::ProductData& product : store->QueryProducts(query)) {
      const int subclass = product.ProductSubclass();
      const int tab = offset + subclass;
      engine::GameObject* root = tab < static_cast<int>(tabRoots.size()) ? tabRoots[static_cast<size_t>(tab)].Get() : nullptr;
      // With counts {2, 3}, a class 0 product of subclass 2 would get tab 2, which belongs to
      // class 1; the count check keeps it out.
      if (subclass < 0 || subclass >= SubclassTabs::Count(counts, c) || root == nullptr) {
        // A catalogue or template that does not match the counts loses that tile, not the screen.
        engine::Log::Warning("[StorePanelSubclassVariant] product '" + product.Name() + "' (class " + std::to_string(c) +
                             ", subclass " + std::to_string(subclass) + ") has no tab; its tile is left out");
        continue;
      }
      IconHolder* tile = MakeTile(product, c, *root);
      iconMap[product.Name()].Reset(tile);
      tabs[static_cast<size_t>(tab)].emplace_back(tile);
    }
  }
  UpdateSkins();
  RebuildLayout();
}

void StorePanelSubclassVariant::UpdateSkins() {
  StorePanel::UpdateSkins();
  if (store == nullptr) return;
  for (const auto& [name, ref] : iconMap) {
    IconHolder* tile = ref.Get();
    if (tile == nullptr || !store->IsLocked(name)) continue;
    // Fresh for each tile, so one product's progress can't show on the next.
    int watched = 0;
    int required = 0;
    if (store->CheckProductRvClaimable(name, watched, required)) tile->SetPartialRVClaimState(watched, required);
  }
}

void StorePanelSubclassVariant::UpdateSelection(const std::string& name) {
  if (!areIconsCreated) return;
  IconHolder* chosen = Tile(name);
  if (chosen == nullptr) return;
  const std::vector<int>& counts = subclassCountPerProductType;
  // Only the chosen tile's class is deselected, across all its subclass tabs; other classes keep
  // their own selection.
  const int first = SubclassTabs::Offset(counts, chosen->ProductClass());
  const int end = std::min(first + SubclassTabs::Count(counts, chosen->ProductClass()), static_cast<int>(tabs.size()));
  for (int tab = first; tab < end; ++tab) {
    for (const auto& ref : tabs[static_cast<size_t>(tab)]) {
      if (IconHolder* tile = ref.Get(); tile != nullptr && tile != chosen) tile->UpdateSelection(false);
    }
  }
  chosen->UpdateSelection(true);
}

}  // namespace vantry::Commons::Store::UI
