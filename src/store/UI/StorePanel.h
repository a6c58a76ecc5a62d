// The store screen: the store's products as tiles on one tab per product class, the owned coins,
// the random-unlock button with its price and reveal, the claim panel, the free-coins video
// button and the glider between tabs. The panel window creates it from its template, sets it up
// with the store and its providers and initialises it (hidden); the store system's
// OnStoreClicked opens it and its close button closes it. OnStorePanelStateUpdated tells the
// rest of the game when it has opened and closed.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Events/Event.h"
#include "framework/UI/Panel.h"
#include "store/Interfaces/IStoreLocalizationProvider.h"
#include "store/UI/IconHolder.h"
#include "store/UI/Interfaces/IMissionUIProvider.h"
#include "store/UI/Interfaces/IStoreFxProvider.h"
#include "store/UI/RewardedVideoCoins/StoreRVButton.h"
#include "store/UI/StoreTabGlider.h"

namespace vantry::Commons::Store {
class StoreSystem;
}

namespace vantry::Commons::Store::UI {

class StorePanel : public Commons::UI::Panel {
 public:
  static constexpr const char* kTemplate = "PalomirStorePanelAfter0150";

  // (hasOpened): true once the panel has opened, false when it has closed. Handlers run inside
  // the panel's call and may open or close other screens.
  static inline Events::Event<bool> OnStorePanelStateUpdated;

  template <class F>
  static void Describe(F& f) {
    f.Field("tabRoots", &StorePanel::tabRoots);
    f.Field("storeTabGlider", &StorePanel::storeTabGlider);
    f.Field("iconContentTemplate", &StorePanel::iconContentTemplate);
    f.Field("completeMissionsToUnlockButtonObject", &StorePanel::completeMissionsToUnlockButtonObject);
    f.Field("claimPanel", &StorePanel::claimPanel);
    f.Field("claimPanelIconHolder", &StorePanel::claimPanelIconHolder);
    f.Field("randomUnlockButton", &StorePanel::randomUnlockButton);
    f.Field("ownedCurrencyDisplay", &StorePanel::ownedCurrencyDisplay);
    f.Field("randomUnlockButtonCurrencyTxt", &StorePanel::randomUnlockButtonCurrencyTxt);
    f.Field("randomUnlockButtonLabelTxt", &StorePanel::randomUnlockButtonLabelTxt);
    f.Field("claimButtonTxt", &StorePanel::claimButtonTxt);
    f.Field("noThanksButtonTxt", &StorePanel::noThanksButtonTxt);
    f.Field("rvButton", &StorePanel::rvButton);
    f.Field("rvClaimableTextObject", &StorePanel::rvClaimableTextObject);
  }

  // Subscribes to the store's events and initialises the free-coins button; before Initialize.
  void Setup(StoreSystem* store, Interfaces::IMissionUIProvider* missionUIProvider, Interfaces::IStoreFxProvider* fxProvider,
             Store::Interfaces::IStoreLocalizationProvider* localization);
  void Initialize(Commons::UI::Panel* previous, Commons::UI::IWindow* window) override;
  // Puts each tab's equipped tile first and its locked tiles last, then announces the opening.
  void OnOpened() override;
  void OnDestroyed() override;

  virtual void SetTabChange(int tabIndex);
  virtual void ResetGliders();
  virtual void CreateIcons();
  virtual void UpdateSkins();
  virtual void UpdateSelection(const std::string& name);

  // Bound to the template's buttons.
  void OnRandomUnlockClicked();
  void OnCloseButtonClicked();
  void OnGoToMissionsButtonClicked();
  void OnRewardedVideoButtonClicked();
  void OnClaimButtonClicked();
  void OnClaimRefused();

  // Handlers.
  void OnStoreClicked();
  void ProductEquiped(std::string name);
  void OnPlayRandomUnlockAnimation(std::string name);
  void OnUpdateGui() { UpdateGui(); }
  void OnUpdateUnlockCap() { UpdateUnlockCapability(); }
  void OnTabChanged(int tabIndex) { SetTabChange(tabIndex); }
  void OnGliderMovement();
  void OnDataInteractionCallback(IconHolder* holder);

  void UpdateUnlockCapability();
  void UpdateGui();
  // The tile of that tab highest on the screen (the first of equals), or null.
  IconHolder* GetTopMostHolder(int productClassTabType) const;
  void OpenStorePanel();

  // The random unlock's candidates in the current tab: its still-locked tiles in the order of a
  // random key of -1, 0 or +1 per tile (a stable sort), then the tile just unlocked. Empty when
  // no other tile is locked.
  std::vector<IconHolder*> RevealCandidates(IconHolder* realTile) const;

  bool AreIconsCreated() const { return areIconsCreated; }
  bool IsBusy() const { return isBusy; }
  bool IsOnTheMove() const { return isOnTheMove; }
  int CurrentProductClass() const { return currentProductClass; }
  const std::vector<std::vector<engine::Ref<IconHolder>>>& Tabs() const { return tabs; }
  IconHolder* Tile(const std::string& name) const;
  const std::string& ProductToBeClaimed() const { return productToBeClaimed; }

  std::vector<engine::Ref<engine::GameObject>> tabRoots;
  engine::Ref<StoreTabGlider> storeTabGlider;
  std::string iconContentTemplate;
  engine::Ref<engine::GameObject> completeMissionsToUnlockButtonObject;
  engine::Ref<engine::GameObject> claimPanel;
  engine::Ref<engine::Image> claimPanelIconHolder;
  engine::Ref<engine::Button> randomUnlockButton;
  engine::Ref<engine::Text> ownedCurrencyDisplay;
  engine::Ref<engine::Text> randomUnlockButtonCurrencyTxt;
  engine::Ref<engine::Text> randomUnlockButtonLabelTxt;
  engine::Ref<engine::Text> claimButtonTxt;
  engine::Ref<engine::Text> noThanksButtonTxt;
  engine::Ref<RewardedVideoCoins::StoreRVButton> rvButton;
  engine::Ref<engine::GameObject> rvClaimableTextObject;

  // Tests: the static event.
  static void ResetForTests();

 protected:
  // On opening: the plain panel's tabs are whole classes, so it draws from subclass 0.
  virtual void ResetStoreSubclass();
  engine::Routine MoveCurrentScrollToTop();
  engine::Routine RandomUnlockRoutine(std::string realSelection);
  IconHolder* MakeTile(const Data::ProductData& product, int productClass, engine::GameObject& tabRoot);
  void SetObjectActive(const engine::Ref<engine::GameObject>& object, bool active) const;
  void SetButtonObjectActive(const engine::Ref<engine::Button>& button, bool active) const;
  void SetRvButtonActive(bool active) const;
  std::string Translate(const std::string& id) const;
  int OwnedCoins() const;
  void Unsubscribe();
  // Lays out the tiles (the canvases' layout groups, this panel's included).
  void RebuildLayout();

  std::vector<std::vector<engine::Ref<IconHolder>>> tabs;
  std::map<std::string, engine::Ref<IconHolder>> iconMap;
  int currentProductClass = 0;
  bool areIconsCreated = false;
  bool isBusy = false;
  bool isOnTheMove = false;
  std::string productToBeClaimed;

  StoreSystem* store = nullptr;
  Interfaces::IStoreFxProvider* fxProvider = nullptr;
  Store::Interfaces::IStoreLocalizationProvider* localization = nullptr;
  Interfaces::IMissionUIProvider* missionUiProvider = nullptr;
  bool subscribed = false;
  bool guiSubscribed = false;
};

}  // namespace vantry::Commons::Store::UI
