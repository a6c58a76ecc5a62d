/*
 * Connects the partial-unlock panel and pop-up to the shared seams for as long as this component
 * lives. OnCreated puts small functions into empty slots and records how to empty them again;
 * OnDestroyed runs those records and ends the event forwarding. The functions hold Refs to the
 * widgets, not to this component, and look the widget up on each call.
 */
#include "screens/Popups/SuccessScreenPopupSeams.h"

#include "framework/Init/GameSystems.h"
#include "screens/Results/LevelResultSeams.h"
#include "store/StoreSystem.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::UI::SuccessScreenPopupSeams, "vantry.Game.UI.SuccessScreenPopupSeams");

namespace vantry::Game::UI {

void SuccessScreenPopupSeams::OnCreated() {
  LevelResultSeams& seams = LevelResultSeams::Get();
  auto fill = [this](auto& slot, auto function) {
    // A slot that is already set is neither replaced nor recorded, so OnDestroyed will not empty
    // what someone else put there.
    if (slot) return;
    slot = std::move(function);
    // Keeping a reference to the slot works because the seams are one static object whose address
    // does not change, even when its contents are reset.
    filled.push_back([&slot] { slot = nullptr; });
  };
  const engine::Ref<SkinPartialUnlockPanel> panel = skinPartialUnlockPanel;
  if (panel.Get() != nullptr) {
    fill(seams.partialUnlockPanelPreparePanel, [panel] {
      if (SkinPartialUnlockPanel* p = panel.Get()) p->PreparePanel();
    });
    fill(seams.partialUnlockPanelWillDisplayPartialSkin, [panel] { return panel.Get() != nullptr && panel->WillDisplayPartialSkin(); });
    // If the panel has gone, this gives the same 1 second that callers assume for an empty slot.
    fill(seams.partialUnlockPanelAnimationDefaultDelay, [panel] { return panel.Get() != nullptr ? panel->AnimationDefaultDelay() : 1.0f; });
    fill(seams.partialUnlockPanelAnimateAfterDelay, [panel](float delay) {
      if (SkinPartialUnlockPanel* p = panel.Get()) p->AnimateAfterDelay(delay);
    });
  }
  const engine::Ref<SkinPartialUnlockPopUp> popup = skinPartialUnlockPopUp;
  if (SkinPartialUnlockPopUp* p = popup.Get()) {
    fill(seams.partialUnlockPopUpSetup, [popup] {
      SkinPartialUnlockPopUp* target = popup.Get();
      if (target == nullptr) return;
      using ProjectInitializer::Init::GameSystems;
      std::optional<SkinPartialUnlockPopUp::PartialProductUnlockState> state;
      if (Commons::Store::StoreSystem* store = RvPopupPanel::ReadyStore(); store != nullptr && store->PartialProductState() != nullptr) {
        state = *store->PartialProductState();
      }
      // Setup runs even when the store has no state; the empty optional then replaces one kept
      // from an earlier show.
      target->Setup(std::move(state));
    });
    fill(seams.partialUnlockPopUpOpen, [popup](float delay) {
      if (SkinPartialUnlockPopUp* target = popup.Get()) target->Open(delay);
    });
    closedToken = p->OnPartialSkinPopupClosed.Subscribe([](bool claimed) { LevelResultSeams::OnPartialSkinPopupClosed.Raise(claimed); });
    // The token alone does not tell whether a subscription was made, so this flag does.
    forwarding = true;
  }
}

void SuccessScreenPopupSeams::OnDestroyed() {
  for (const auto& empty : filled) empty();
  filled.clear();
  if (forwarding) {
    if (SkinPartialUnlockPopUp* p = skinPartialUnlockPopUp.Get()) p->OnPartialSkinPopupClosed.Unsubscribe(closedToken);
    forwarding = false;
  }
}

}  // namespace vantry::Game::UI
