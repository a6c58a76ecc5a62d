/*
 * Runs the store screen between the player and the store system. Setup connects the store's events
 * and Initialize prepares the texts and the tab glider; the first opening or GUI update then
 * builds a tile for each product that has a tab to go in. Taps and button presses become requests
 * to the store, and its events come back to refresh the selection, the locks and the buttons. The
 * tiles are held twice, by name in iconMap and by class in tabs. isBusy blocks input during the
 * random reveal, and isOnTheMove blocks tile taps while the glider moves.
 */
#include "store/UI/StorePanel.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/SceneFile.h"
#include "engine/core/Loop.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/Trace.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Format.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiAssets.h"
#include "engine/ui/UiMethods.h"
#include "framework/Init/BaseGameSystems.h"
#include "store/StoreSystem.h"

namespace vantry::Commons::Store::UI {

ENGINE_REGISTER_COMPONENT(StorePanel, "vantry.Commons.Store.UI.StorePanel");

namespace {
[[maybe_unused]] const bool g_methods = [] {
  engine::UiMethods::Register<StorePanel>("OnRandomUnlockClicked", &StorePanel::OnRandomUnlockClicked);
  engine::UiMethods::Register<StorePanel>("OnCloseButtonClicked", &StorePanel::OnCloseButtonClicked);
  engine::UiMethods::Register<StorePanel>("OnGoToMissionsButtonClicked", &StorePanel::OnGoToMissionsButtonClicked);
  engine::UiMethods::Register<StorePanel>("OnRewardedVideoButtonClicked", &StorePanel::OnRewardedVideoButtonClicked);
  engine::UiMethods::Register<StorePanel>("OnClaimButtonClicked", &StorePanel::OnClaimButtonClicked);
  engine::UiMethods::Register<StorePanel>("OnClaimRefused", &StorePanel::OnClaimRefused);
  engine::AddEngineReset(&StorePanel::ResetForTests);
  return true;
}();

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  // The size check comes first because std::equal takes no end for b and would read past a shorter
  // string. Only A to Z are folded; other bytes must match exactly.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}
}  // namespace

// The event is static and outlives any panel, so its listeners have to be cleared explicitly.
void StorePanel::ResetForTests() { OnStorePanelStateUpdated.Clear(); }

void StorePanel::Setup(StoreSystem* storeSystem, Interfaces::IMissionUIProvider* missionUIProvider,
                       Interfaces::IStoreFxProvider* fx, Store::Interfaces::IStoreLocalizationProvider* texts) {
  store = storeSystem;
  missionUiProvider = missionUIProvider;
  fxProvider = fx;
  localization = texts;
  StoreSystem::OnStoreClicked.Subscribe<&StorePanel::OnStoreClicked>(this);
  if (store != nullptr) {
    store->OnProductEquiped.Subscribe<&StorePanel::ProductEquiped>(this);
    store->OnPlayRandomUnlockAnimation.Subscribe<&StorePanel::OnPlayRandomUnlockAnimation>(this);
  }
  subscribed = true;
  if (RewardedVideoCoins::StoreRVButton* button = rvButton.Get()) {
    // The callback holds a Ref rather than the raw pointer, so it does nothing once the panel is
    // destroyed. The glider and the tiles get their callbacks the same way.
    engine::Ref<StorePanel> self(this);
    button->Initialize(localization, store != nullptr ? store->RewardedAdProvider() : nullptr, [self] {
      if (StorePanel* alive = self.Get()) alive->OnUpdateUnlockCap();
    });
  }
}

void StorePanel::Initialize(Commons::UI::Panel* previous, Commons::UI::IWindow* owner) {
  Panel::Initialize(previous, owner);
  if (engine::Text* text = randomUnlockButtonLabelTxt.Get()) text->SetText(Translate("random_unlock"));
  if (engine::Text* text = claimButtonTxt.Get()) text->SetText(Translate("claim_button"));
  if (engine::Text* text = noThanksButtonTxt.Get()) text->SetText(Translate("no_thanks_button"));
  if (StoreTabGlider* glider = storeTabGlider.Get()) {
    engine::Ref<StorePanel> self(this);
    glider->Initialize(
        [self](int tab) {
          if (StorePanel* alive = self.Get()) alive->OnTabChanged(tab);
        },
        [self] {
          if (StorePanel* alive = self.Get()) alive->OnGliderMovement();
        },
        fxProvider, localization);
  }
  SetObjectActive(completeMissionsToUnlockButtonObject, false);
  SetObjectActive(claimPanel, false);
  // Called before the subscription below, so a GUI update raised during this call does not reach
  // the panel through it.
  if (store != nullptr) store->HandleGUIInitialization();
  StoreSystem::OnUpdateGui.Subscribe<&StorePanel::OnUpdateGui>(this);
  guiSubscribed = true;
}

void StorePanel::Unsubscribe() {
  // The store's own events hold a handle to this panel, so they need no clean-up (and the store
  // may be gone first); the static ones are left here.
  if (subscribed) StoreSystem::OnStoreClicked.Unsubscribe<&StorePanel::OnStoreClicked>(this);
  if (guiSubscribed) StoreSystem::OnUpdateGui.Unsubscribe<&StorePanel::OnUpdateGui>(this);
  subscribed = false;
  guiSubscribed = false;
}

void StorePanel::OnDestroyed() { Unsubscribe(); }

std::string StorePanel::Translate(const std::string& id) const {
  return localization != nullptr ? localization->GetTranslationText(id) : id;
}

int StorePanel::OwnedCoins() const {
  const auto& bank = Init::BaseGameSystems::CurrencySystem;
  return bank ? bank->SoftCurrencyAmount() : 0;
}

void StorePanel::SetObjectActive(const engine::Ref<engine::GameObject>& object, bool active) const {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

void StorePanel::SetButtonObjectActive(const engine::Ref<engine::Button>& button, bool active) const {
  if (engine::Button* b = button.Get()) b->GetGameObject().SetActive(active);
}

void StorePanel::SetRvButtonActive(bool active) const {
  if (RewardedVideoCoins::StoreRVButton* b = rvButton.Get()) b->GetGameObject().SetActive(active);
}

// Null both for an unknown name and for a tile that has been destroyed, so callers need a single
// check. The lookup is case-sensitive.
IconHolder* StorePanel::Tile(const std::string& name) const {
  const auto it = iconMap.find(name);
  return it != iconMap.end() ? it->second.Get() : nullptr;
}

void StorePanel::OnStoreClicked() {
  if (store == nullptr) return;
  if (fxProvider != nullptr) fxProvider->TriggerButtonClicked();
  if (StoreTabGlider* glider = storeTabGlider.Get()) glider->SetInteractionTo(true);
  ResetStoreSubclass();
  if (engine::Text* text = ownedCurrencyDisplay.Get()) text->SetText(engine::Format::N0(OwnedCoins()));
  // Tiles must exist before the store is asked for the current products, because UpdateSelection
  // ignores an equipped event until they are created.
  if (!areIconsCreated) CreateIcons();
  store->RequestCurrentProductUpdate();
  UpdateUnlockCapability();
  UpdateSkins();
  Open();
  StartRoutine(MoveCurrentScrollToTop());
  ResetGliders();
  if (engine::Trace::Enabled()) {
    std::string line = "open coins " + std::to_string(OwnedCoins()) + " equipped";
    for (const Commons::Data::Text& name : store->ActiveProducts()) line += " " + name.value_or("-");
    engine::Trace::Line("store", line);
  }
}

void StorePanel::OnOpened() {
  Panel::OnOpened();
  if (store != nullptr) {
    const std::vector<Commons::Data::Text> active = store->ActiveProducts();
    for (const auto& tab : tabs) {
      // Remembered and moved after the loop, so the equipped tile ends up ahead of the unclaimed
      // ones. Starting from A locked, B unclaimed, C owned, D unclaimed and E equipped, the result
      // is E, D, B, C, A: each unclaimed tile goes to the front in turn, so they end up reversed.
      IconHolder* equipped = nullptr;
      for (const auto& ref : tab) {
        IconHolder* tile = ref.Get();
        if (tile == nullptr) continue;
        const std::string& name = tile->Product().Name();
        if (store->IsLocked(name)) {
          tile->SetAsLastSibling();
        } else if (store->IsUnclaimed(name)) {
          tile->SetAsFirstSibling();
        } else if (std::any_of(active.begin(), active.end(), [&name](const Commons::Data::Text& a) { return a && *a == name; })) {
          equipped = tile;
        }
      }
      if (equipped != nullptr) equipped->SetAsFirstSibling();
    }
  }
  // The new sibling order changes where the tiles stand, so the layout is rebuilt before the
  // listeners hear that the panel is open.
  RebuildLayout();
  engine::Trace::Line("panel", "open " + GetGameObject().Name());
  OnStorePanelStateUpdated.Raise(true);
}

engine::Routine StorePanel::MoveCurrentScrollToTop() {
  // Lets a frame pass before the tile positions are read. The class is also read after the wait,
  // so a tab change made by ResetGliders in the meantime is respected.
  co_await engine::NextFrame{};
  if (IconHolder* holder = GetTopMostHolder(currentProductClass)) {
    if (StoreTabGlider* glider = storeTabGlider.Get()) glider->LockVerticalScrollOnTo(holder, true, false);
  }
}

IconHolder* StorePanel::GetTopMostHolder(int tab) const {
  if (!areIconsCreated || tab < 0 || tab >= static_cast<int>(tabs.size())) return nullptr;
  IconHolder* top = nullptr;
  float topY = 0.0f;
  for (const auto& ref : tabs[static_cast<size_t>(tab)]) {
    IconHolder* tile = ref.Get();
    if (tile == nullptr) continue;
    const float y = tile->Position().y;
    // The first live tile is taken whatever its height, so topY's starting zero does not shut out
    // negative positions: of -160 and -40, the tile at -40 wins. On equal heights the earlier tile
    // stays.
    if (top == nullptr || y > topY) {
      top = tile;
      topY = y;
    }
  }
  return top;
}

void StorePanel::ResetGliders() {
  if (store == nullptr) return;
  if (StoreTabGlider* glider = storeTabGlider.Get()) glider->MoveToDefault(store->CurrentActiveStoreClass());
}

// Needs a non-null store, which CreateIcons checks. A template without an IconHolder on its root
// throws, since no later step could work without the tile.
IconHolder* StorePanel::MakeTile(const Data::ProductData& product, int productClass, engine::GameObject& tabRoot) {
  engine::GameObject* copy = engine::InstantiateTemplate(iconContentTemplate, &tabRoot);
  IconHolder* tile = copy != nullptr ? copy->GetComponent<IconHolder>() : nullptr;
  if (tile == nullptr) {
    throw std::logic_error("[StorePanel] tile template '" + iconContentTemplate + "' has no IconHolder on its root");
  }
  engine::Ref<StorePanel> self(this);
  tile->Initialize(product, store->RewardedAdProvider(), productClass,
                   [self](IconHolder* holder) {
                     if (StorePanel* alive = self.Get()) alive->OnDataInteractionCallback(holder);
                   },
                   false);
  const bool locked = store->IsLocked(product.Name());
  tile->SetLockstate(locked);
  if (!locked) tile->SetClaimState(!store->IsUnclaimed(product.Name()));
  tile->SetParent(tabRoot);
  return tile;
}

void StorePanel::CreateIcons() {
  if (store == nullptr) return;
  // Set before the work starts, so a GUI update that arrives meanwhile does not build a second
  // set.
  areIconsCreated = true;
  const int classes = store->CurrentProductClassCount();
  // One list per class, even for a class without a tab root. With three classes and two roots, the
  // products of class 2 get no tile and their list stays empty. The max keeps a negative count
  // from turning into a huge size.
  tabs.assign(static_cast<size_t>(std::max(classes, 0)), {});
  iconMap.clear();
  for (int c = 0; c < classes; ++c) {
    SystemTypes::ProductQuery query;
    query.Class = c;
    for (const Data::ProductData& product : store->QueryProducts(query)) {
      engine::GameObject* root = c < static_cast<int>(tabRoots.size()) ? tabRoots[static_cast<size_t>(c)].Get() : nullptr;
      if (root == nullptr) continue;
      IconHolder* tile = MakeTile(product, c, *root);
      // Keyed by product name, so names must be unique: a repeated name would leave the earlier
      // tile in tabs but out of reach of Tile and UpdateSkins.
      iconMap[product.Name()].Reset(tile);
      tabs[static_cast<size_t>(c)].emplace_back(tile);
    }
  }
  RebuildLayout();
}

void StorePanel::RebuildLayout() {
  // Applies pending layout at once instead of at the next frame, so code that follows can read the
  // tiles' positions.
  engine::Canvas::ForceUpdateCanvases();
  // The panel's own grids too: a canvas root without a rectangle of its own is not walked.
  if (auto* own = GetGameObject().GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*own);
}

void StorePanel::UpdateSkins() {
  if (store == nullptr) return;
  for (const auto& [name, ref] : iconMap) {
    IconHolder* tile = ref.Get();
    if (tile == nullptr) continue;
    // The lock and claim states are asked from the store afresh and not remembered here, so this
    // can be called after any change.
    tile->SetLockstate(store->IsLocked(name));
    tile->SetClaimState(!store->IsUnclaimed(name));
  }
}

void StorePanel::UpdateSelection(const std::string& name) {
  if (!areIconsCreated) return;
  IconHolder* chosen = Tile(name);
  if (chosen == nullptr) return;
  const int tab = chosen->ProductClass();
  if (tab >= 0 && tab < static_cast<int>(tabs.size())) {
    // Goes through the chosen tile's own tab and no other, so each class keeps its own selection:
    // picking a product of class 1 leaves the selected tile of class 0 as it was.
    for (const auto& ref : tabs[static_cast<size_t>(tab)]) {
      if (IconHolder* tile = ref.Get()) tile->UpdateSelection(SameNameIgnoringCase(tile->Product().Name(), name));
    }
  }
  UpdateSkins();
}

void StorePanel::ProductEquiped(std::string name) { UpdateSelection(name); }

// Picks one of three layouts for the current category: unlocked by missions, bought by random
// unlock, or claimed by videos. It reads the store's current class and subclass, so these must be
// set first.
void StorePanel::UpdateUnlockCapability() {
  if (store == nullptr) return;
  if (engine::Text* text = ownedCurrencyDisplay.Get()) text->SetText(std::to_string(OwnedCoins()));
  if (store->IsTheCurrentCategoryUnlockableViaMissions()) {
    SetObjectActive(completeMissionsToUnlockButtonObject, true);
    SetButtonObjectActive(randomUnlockButton, false);
    return;
  }
  if (!store->IsTheCurrentCategoryRvClaimable()) {
    SetObjectActive(rvClaimableTextObject, false);
    SetRvButtonActive(true);
    SetButtonObjectActive(randomUnlockButton, true);
    SetObjectActive(completeMissionsToUnlockButtonObject, false);
    if (engine::Text* text = randomUnlockButtonCurrencyTxt.Get()) text->SetText(engine::Format::N0(store->CurrentUnlockPrice()));
    if (engine::Button* button = randomUnlockButton.Get()) button->interactable = store->CanUnlockAtCurrentStoreState();
    // Must come after the button is switched on above, because UpdateGui hides it again when the
    // category has no locked product left.
    UpdateGui();
    return;
  }
  SetObjectActive(completeMissionsToUnlockButtonObject, false);
  SetButtonObjectActive(randomUnlockButton, false);
  SetRvButtonActive(false);
  SetObjectActive(rvClaimableTextObject, true);
}

void StorePanel::UpdateGui() {
  if (store == nullptr) return;
  if (!areIconsCreated) CreateIcons();
  UpdateSkins();
  if (randomUnlockButton.Get() == nullptr) return;
  // Asks for locked products of the current class and subclass. While one remains the random
  // unlock button can show; once the last is unlocked it goes away.
  SystemTypes::ProductQuery query;
  query.Class = store->CurrentActiveStoreClass();
  query.Subclass = store->CurrentActiveStoreSubclass();
  query.LockedStatus = SystemTypes::LockedStats::Locked;
  SetButtonObjectActive(randomUnlockButton, store->DoProductsExistSatisfying(query) && !store->IsTheCurrentCategoryRvClaimable());
}

void StorePanel::ResetStoreSubclass() {
  // One tab holds every subclass of its class: a subclass forced by an earlier automatic opening
  // (a legendary prize) must not make the random unlock draw legendary skins or the tab claimable.
  if (store != nullptr) store->SetCurrentStoreSubclass(0);
}

void StorePanel::SetTabChange(int tabIndex) {
  // Ends the block on tile taps that OnGliderMovement began.
  isOnTheMove = false;
  currentProductClass = tabIndex;
  if (store != nullptr) {
    store->SetCurrentStoreClass(tabIndex);
    store->SetCurrentStoreSubclass(0);
  }
  engine::Trace::Line("store", "tab " + std::to_string(tabIndex));
  // Comes last because it reads the class just given to the store. It also brings back the buttons
  // that fit the new tab after the glider hid them.
  UpdateUnlockCapability();
}

void StorePanel::OnGliderMovement() {
  isOnTheMove = true;
  SetObjectActive(completeMissionsToUnlockButtonObject, false);
  SetButtonObjectActive(randomUnlockButton, false);
  SetRvButtonActive(false);
}

void StorePanel::OnDataInteractionCallback(IconHolder* holder) {
  if (holder == nullptr || store == nullptr || isBusy || isOnTheMove) return;
  const std::string name = holder->Product().Name();
  int state = 0;
  int limit = 0;
  // An unclaimed product takes precedence over a locked one. If videos can claim it, the tap goes
  // to the video claim; otherwise the claim panel opens and nothing is activated until the player
  // confirms. A product that is merely locked ignores the tap, and an owned one is activated at
  // once.
  const bool unclaimed = store->IsUnclaimed(name);
  if (unclaimed && store->CheckProductRvClaimable(name, state, limit)) {
    store->ProcessRvClaimAttemptFor(name);
    return;
  }
  if (store->IsLocked(name) && !unclaimed) return;
  if (unclaimed) {
    if (engine::Image* icon = claimPanelIconHolder.Get()) {
      if (const engine::Image* tileIcon = holder->productIconHolder.Get()) icon->sprite = tileIcon->sprite;
    }
    productToBeClaimed = name;
    SetObjectActive(claimPanel, true);
    return;
  }
  if (fxProvider != nullptr) fxProvider->TriggerUISelectProduct();
  store->ActivateProductRequest(name, true);
}

void StorePanel::OnClaimButtonClicked() {
  // The name is empty unless a tile tap opened the claim panel, and it is cleared below, so a
  // second press sends no second request.
  if (store != nullptr && !productToBeClaimed.empty()) store->ActivateProductRequest(productToBeClaimed, true);
  productToBeClaimed.clear();
  SetObjectActive(claimPanel, false);
}

void StorePanel::OnClaimRefused() {
  // Sends nothing to the store, so the player can tap the tile again later.
  productToBeClaimed.clear();
  SetObjectActive(claimPanel, false);
}

void StorePanel::OnRandomUnlockClicked() {
  if (isBusy || store == nullptr) return;
  if (fxProvider != nullptr) fxProvider->TriggerRandomUnlockButtonClicked();
  // The panel does not choose the product. The reveal starts when the store raises
  // OnPlayRandomUnlockAnimation with a name.
  store->OnRandomUnlock();
}

void StorePanel::OnRewardedVideoButtonClicked() {
  if (store != nullptr) store->OnRewardedVideoUnlock();
}

void StorePanel::OnGoToMissionsButtonClicked() {
  OnCloseButtonClicked();
  if (missionUiProvider != nullptr) missionUiProvider->OpenLongTermMissionsPanel();
}

void StorePanel::OnCloseButtonClicked() {
  // Closing stops the routines. During a reveal that would cut it off before the product is
  // activated and isBusy is cleared, leaving the panel blocked.
  if (isBusy) return;
  if (fxProvider != nullptr) fxProvider->TriggerCloseWindow();
  StopAllRoutines();
  Close();
  SetObjectActive(claimPanel, false);
  if (store != nullptr) store->StoreClosed();
  engine::Trace::Line("panel", "close " + GetGameObject().Name());
  OnStorePanelStateUpdated.Raise(false);
}

void StorePanel::OpenStorePanel() {
  // Opens without the tile creation, tab reset and scrolling of OnStoreClicked. If no tiles exist
  // yet, this refresh does nothing.
  UpdateSkins();
  Open();
}

void StorePanel::OnPlayRandomUnlockAnimation(std::string name) { StartRoutine(RandomUnlockRoutine(std::move(name))); }

std::vector<IconHolder*> StorePanel::RevealCandidates(IconHolder* realTile) const {
  std::vector<std::pair<int, IconHolder*>> keyed;
  if (store != nullptr && currentProductClass >= 0 && currentProductClass < static_cast<int>(tabs.size())) {
    for (const auto& ref : tabs[static_cast<size_t>(currentProductClass)]) {
      IconHolder* tile = ref.Get();
      if (tile == nullptr || tile == realTile || !store->IsLocked(tile->Product().Name())) continue;
      // Gives a key of -1, 0 or 1: a random value of 0.1 becomes -0.8 and rounds to -1, 0.5 gives
      // 0, and 0.9 gives 1. Sorting by it shuffles the tiles loosely, and the stable sort keeps
      // tab order among equal keys.
      const int key = static_cast<int>(std::nearbyint(2.0f * engine::Random::Value() - 1.0f));
      keyed.emplace_back(key, tile);
    }
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<IconHolder*> candidates;
  candidates.reserve(keyed.size() + 1);
  for (const auto& [key, tile] : keyed) candidates.push_back(tile);
  // The real tile joins only when there are other locked tiles to choose among. Otherwise the list
  // stays empty and the routine skips its picks.
  if (!candidates.empty() && realTile != nullptr) candidates.push_back(realTile);
  return candidates;
}

engine::Routine StorePanel::RandomUnlockRoutine(std::string realSelection) {
  isBusy = true;
  // Set again near the end by UpdateUnlockCapability, from what the store then allows, if the
  // category still uses random unlock.
  if (engine::Button* button = randomUnlockButton.Get()) button->interactable = false;
  if (StoreTabGlider* glider = storeTabGlider.Get()) glider->SetInteractionTo(false);
  engine::Ref<IconHolder> real(Tile(realSelection));
  const std::vector<IconHolder*> found = RevealCandidates(real.Get());
  // Turned into Refs because the routine is suspended between picks and a tile may be destroyed
  // meanwhile; a raw pointer would then dangle.
  std::vector<engine::Ref<IconHolder>> candidates(found.begin(), found.end());
  if (!candidates.empty()) {
    real->SetFakeDeselect();
    for (int pick = 0; pick < 9; ++pick) {
      // Waits before every pick but the first. Standing at the top of the loop, it also keeps the
      // rhythm when a destroyed tile is skipped.
      if (pick > 0) co_await engine::WaitSeconds{0.4f};
      const int index = engine::Random::Range(0, static_cast<int>(candidates.size()));
      IconHolder* tile = candidates[static_cast<size_t>(index)].Get();
      if (tile == nullptr) continue;
      if (StoreTabGlider* glider = storeTabGlider.Get()) glider->LockVerticalScrollOnTo(tile, false, true);
      if (pick > 0 && fxProvider != nullptr) fxProvider->TriggerRandomSelectionStep();
      tile->SetFakeSelection();
    }
    co_await engine::WaitSeconds{0.4f};
  }
  // The picks are random and may end on another tile, so the view is moved to the real one before
  // it is unlocked.
  if (IconHolder* tile = real.Get()) {
    if (StoreTabGlider* glider = storeTabGlider.Get()) glider->LockVerticalScrollOnTo(tile, false, true);
  }
  co_await engine::WaitSeconds{0.2f};
  if (IconHolder* tile = real.Get()) tile->RandomUnlock();
  if (fxProvider != nullptr) fxProvider->TriggerNewProductUnlocked();
  co_await engine::WaitSeconds{0.5f};
  // The refreshes below read the store's state, so the activation has to come before them.
  if (store != nullptr) store->ActivateProductRequest(realSelection, false);
  UpdateSkins();
  UpdateUnlockCapability();
  // Cleared after the refreshes, so taps, random unlocks and closing stay blocked until the tiles
  // and buttons show the result.
  isBusy = false;
  if (StoreTabGlider* glider = storeTabGlider.Get()) glider->SetInteractionTo(true);
}

}  // namespace vantry::Commons::Store::UI
