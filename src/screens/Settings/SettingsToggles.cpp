/*
 * Keeps the switches in step with the haptic and sound state. Refresh copies that state into the
 * toggle, and a user's change comes back through OnButtonClicked, which flips it. AudioToggle
 * first waits, frame by frame, for its sound handler.
 */
#include "screens/Settings/SettingsToggles.h"

#include "framework/Audio/AudioSystem.h"
#include "framework/Gameplay/Fx/SelectiveHapticTrigger.h"

ENGINE_REGISTER_COMPONENT(Ombrel::Visual::UI::HapticToggle, "Ombrel.Visual.UI.HapticToggle");
ENGINE_REGISTER_COMPONENT(Ombrel::Visual::UI::SoundToggle, "Ombrel.Visual.UI.SoundToggle");
ENGINE_REGISTER_COMPONENT(vantry::Game::UI::AudioToggle, "vantry.Game.UI.AudioToggle");

namespace Ombrel::Visual::UI {

using vantry::Commons::Audio::AudioSystem;

void HapticToggle::Refresh() {
  IsActive(true);
  // Set without notifying, or the refresh would come back as a user's change.
  if (engine::Toggle* toggle = Toggle()) toggle->SetIsOnWithoutNotify(!SelectiveHapticTrigger::Instance().HapticDisabled());
}

void HapticToggle::OnButtonClicked(bool isSelected) {
  SelectiveHapticTrigger& haptics = SelectiveHapticTrigger::Instance();
  // ToggleHaptic flips, so equal states must be skipped: with haptics on, true changes nothing and
  // false turns them off.
  if (isSelected != !haptics.HapticDisabled()) haptics.ToggleHaptic();
}

void SoundToggle::Refresh() {
  IsActive(true);
  if (engine::Toggle* toggle = Toggle()) toggle->SetIsOnWithoutNotify(!AudioSystem::GetSfxMuteState());
}

void SoundToggle::OnButtonClicked(bool isSelected) {
  if (isSelected != !AudioSystem::GetSfxMuteState()) AudioSystem::ToggleSfxState();
}

}  // namespace Ombrel::Visual::UI

namespace vantry::Game::UI {

void AudioToggle::OnStart() {
  // The base version activates the list element, which AudioToggle's own Refresh does not do, yet
  // that Refresh polls only while active. Initialize comes next so the poll has a toggle to set.
  ToggleHandler::Refresh();
  Initialize();
  Refresh();
}

void AudioToggle::Refresh() {
  // Stopping the old routine keeps repeated refreshes from running several polls at once.
  StopRoutine(poll);
  if (GetGameObject().ActiveInHierarchy()) poll = StartRoutine(Poll());
}

// A handler that is ready at once is shown without waiting a frame; a missing one keeps the poll
// going until the toggle is disabled.
engine::Routine AudioToggle::Poll() {
  while (soundControlHandler.Get() == nullptr || !soundControlHandler->IsReady()) co_await engine::NextFrame{};
  ShowState();
}

// Uses the handler without a null check, so callers test it first.
void AudioToggle::ShowState() {
  const bool playing = !soundControlHandler->GetSfxMuteState();
  if (engine::Toggle* toggle = Toggle()) toggle->SetIsOnWithoutNotify(playing);
  if (engine::Image* image = audioOnImage.Get()) image->GetGameObject().SetActive(playing);
  if (engine::Text* text = audioOnTxt.Get()) text->GetGameObject().SetActive(playing);
}

// The value is ignored: the mute is flipped whatever the toggle says, and ShowState then sets the
// toggle from the real state.
void AudioToggle::OnButtonClicked(bool /*value*/) {
  if (soundControlHandler.Get() == nullptr) return;
  soundControlHandler->ToggleSfxState();
  if (soundControlHandler->IsReady()) ShowState();
}

}  // namespace vantry::Game::UI
