// Stand-ins for what the level result screens call in pieces that are not built yet: the world
// rank, the partial-unlock panel and pop-up, the chest room, the store and the rider. An empty slot is skipped; the few that hand back a callback call it at
// once when empty, so the flow goes on. The issue that builds a piece replaces its slots with the
// direct call, and raises the widgets' results through the events below.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "framework/Events/Event.h"
#include "framework/Gameplay/Fx/FxEventTypes.h"

namespace vantry::Game::UI {

// A locked skin the store picked, as far as the result screens need it.
struct LockedSkin {
  std::string productName;
  int productClass = 0;
  std::string icon;  // sprite path
};

struct LevelResultSeams {
  using Callback = std::function<void()>;

  // WorldRankView.
  Callback worldRankSetup;
  std::function<void(int score, Callback onDone)> worldRankPlay;
  Callback worldRankResetVisibility;
  // SkinPartialUnlockPanel (WillDisplayPartialSkin false, AnimationDefaultDelay 1 when empty).
  Callback partialUnlockPanelPreparePanel;
  std::function<bool()> partialUnlockPanelWillDisplayPartialSkin;
  std::function<float()> partialUnlockPanelAnimationDefaultDelay;
  std::function<void(float delay)> partialUnlockPanelAnimateAfterDelay;
  // SkinPartialUnlockPopUp: Setup with the store's partial product state, then Open(delay).
  Callback partialUnlockPopUpSetup;
  std::function<void(float delay)> partialUnlockPopUpOpen;
  // ChestRoomKeysManager::TryOpenChestRoom: calls onClose when the room closes (at once when empty).
  std::function<void(Callback onClose)> chestRoomTryOpenChestRoom;
  // StoreSystem (none, none, no state when empty).
  std::function<std::optional<LockedSkin>(int productClass, bool removeFromLists, int subclass)>
      storeGetRandomLockedProductDataOfType;
  std::function<std::optional<float>()> storePartialProductStatePerc;
  Callback storeSetToAutoOpenStoreOnNewLevelLoad;
  std::function<void(int productClass)> storeSetCurrentStoreClass;
  std::function<void(const std::string& productId, const std::string& productUnlockType, bool willBypassPriceDispensingLevel,
                     bool willBeUnclamed)>
      storeUnlockSkin;
  std::function<void(const std::string& productName, bool willDisplayAdIfNotClaimed)> storeActivateProductRequest;
  // PlayerCharacter::OnPlayerMovementStopRequest on the current player entity.
  Callback playerMovementStopRequest;

  // The widgets' results, raised by them once they are built.
  static inline Commons::Events::Event<bool> OnPartialSkinPopupClosed;

  static LevelResultSeams& Get();
  // Tests: empties every slot and drops the events' handlers.
  static void ResetForTests();
};

// Helpers the result screens share.
namespace LevelResults {
// An A/B switch of the configuration; false while there is none or it has no cohort yet.
bool AbSwitch(const char* name);
// An interstitial with this level number and type, no callback, conditions applied.
void ShowInterstitial(int levelNumber, const char* interstitialType);
// The stored level index (0 without a level system).
int LevelIndex();
// An effect event on the effects bus (when there is one).
void InvokeFx(Gameplay::Fx::FxEventTypes type);
// The chest room when it can open, then onClose; onClose at once while the chest room is missing.
void TryOpenChestRoom(std::function<void()> onClose);
// The medium impact pulse of a button press.
void HapticImpactMedium();

template <class F, class... Args>
void CallIfSet(const F& slot, Args&&... args) {
  if (slot) slot(std::forward<Args>(args)...);
}
// A slot whose last argument is its completion callback: done is called at once when the slot is
// empty, so the flow does not wait on a piece that is missing.
template <class F, class... Args>
void CallOrContinue(const F& slot, std::function<void()> done, Args... args) {
  if (slot) {
    slot(args..., std::move(done));
  } else if (done) {
    done();
  }
}
}  // namespace LevelResults

}  // namespace vantry::Game::UI
