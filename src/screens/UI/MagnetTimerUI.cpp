/*
 * Drives a countdown label purely from events: one handler writes the remaining time and two
 * switch the object on or off. Initialize subscribes and OnDestroyed unsubscribes, both guarded by
 * one flag.
 */
#include "screens/UI/MagnetTimerUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Format.h"
#include "framework/UI/UIEvents/UIEvents.h"

namespace vantry::Game::UI {

ENGINE_REGISTER_COMPONENT(MagnetTimerUI, "vantry.Game.UI.MagnetTimerUI");

void MagnetTimerUI::Initialize() {
  if (isInitialized) return;
  isInitialized = true;
  UIEvents::OnMagnetTimerUpdated.Subscribe<&MagnetTimerUI::OnTimerUpdated>(this);
  UIEvents::OnMagnetActiveStateChanged.Subscribe<&MagnetTimerUI::OnActiveStateChanged>(this);
  UIEvents::OnMagnetPauseStateChanged.Subscribe<&MagnetTimerUI::OnPauseStateChanged>(this);
}

void MagnetTimerUI::OnDestroyed() {
  if (!isInitialized) return;
  UIEvents::OnMagnetTimerUpdated.Unsubscribe<&MagnetTimerUI::OnTimerUpdated>(this);
  UIEvents::OnMagnetActiveStateChanged.Unsubscribe<&MagnetTimerUI::OnActiveStateChanged>(this);
  UIEvents::OnMagnetPauseStateChanged.Unsubscribe<&MagnetTimerUI::OnPauseStateChanged>(this);
  isInitialized = false;
}

void MagnetTimerUI::OnTimerUpdated(float remaining) {
  if (engine::Text* text = timerTxt.Get()) text->SetText(engine::Format::Zeros(remaining, 1) + " s");
}

// Deactivates its own object, yet the subscriptions last until OnDestroyed, so a later event can
// switch it back on.
void MagnetTimerUI::OnActiveStateChanged(bool enabled) { GetGameObject().SetActive(enabled); }

// The flag is inverted: paused true hides the object, false shows it.
void MagnetTimerUI::OnPauseStateChanged(bool paused) { GetGameObject().SetActive(!paused); }

}  // namespace vantry::Game::UI
