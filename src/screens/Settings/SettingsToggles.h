// The settings list's switches: haptics (the haptic trigger's stored preference), sound effects
// through the audio engine's mute (SoundToggle, kept for the publisher's template) and the game's
// audio toggle, which waits for the sound handler to be ready and lets it store the mute.
#pragma once
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Gameplay/Fx/Audio/Sounds/SoundControlHandler.h"
#include "screens/Settings/SettingsHandler.h"

namespace Ombrel::Visual::UI {

class HapticToggle : public ToggleHandler {
 public:
  template <class F>
  static void Describe(F& f) {
    ToggleHandler::Describe(f);
  }
  // Active; on while haptics are enabled.
  void Refresh() override;
  // Flips the preference only when the new value differs from it.
  void OnButtonClicked(bool isSelected) override;
};

class SoundToggle : public ToggleHandler {
 public:
  template <class F>
  static void Describe(F& f) {
    ToggleHandler::Describe(f);
  }
  void Refresh() override;
  void OnButtonClicked(bool isSelected) override;
};

}  // namespace Ombrel::Visual::UI

namespace vantry::Game::UI {

class AudioToggle : public Ombrel::Visual::UI::ToggleHandler {
 public:
  template <class F>
  static void Describe(F& f) {
    ToggleHandler::Describe(f);
    f.Field("soundControlHandler", &AudioToggle::soundControlHandler);
    f.Field("audioOnImage", &AudioToggle::audioOnImage);
    f.Field("audioOnTxt", &AudioToggle::audioOnTxt);
  }

  void OnStart() override;
  void OnDisabled() override { StopRoutine(poll); }
  // Starts the poll: once the sound handler is ready, the toggle (without notifying) and the
  // "on" picture and text show whether sound effects play.
  void Refresh() override;
  // Flips the mute through the handler (which stores and saves it), then shows the new state.
  void OnButtonClicked(bool value) override;

  engine::AssetRef<Gameplay::Fx::Audio::Sounds::SoundControlHandler> soundControlHandler;
  engine::Ref<engine::Image> audioOnImage;
  engine::Ref<engine::Text> audioOnTxt;

 private:
  engine::Routine Poll();
  void ShowState();

  engine::RoutineHandle poll;
};

}  // namespace vantry::Game::UI
