/*
 * Keeps the engine's sound-effects mute and the stored setting in step. Initialize carries the
 * stored value to the engine, and ToggleSfxState carries the engine's new value to the store.
 */
#include "framework/Gameplay/Fx/Audio/Sounds/SoundControlHandler.h"

#include "engine/reflect/TypeRegistry.h"
#include "framework/Audio/AudioSystem.h"
#include "framework/Data/Persistence.h"
#include "framework/Data/PersistenceData.h"

namespace vantry::Game::Gameplay::Fx::Audio::Sounds {

using Commons::Audio::AudioSystem;
using Commons::Data::Persistence;
using ProjectInitializer::Data::PersistenceData;

void SoundControlHandler::Initialize(AudioSystem& audioSystem) {
  SoundHandlerBase::Initialize(audioSystem);
  const bool storedMute = Persistence::Instance().GetData<bool>(PersistenceData::SoundEffectsMuteState, false);
  // The engine is changed by a flip, not by setting a value, so it is flipped only when the two
  // differ; an unconditional flip would undo a state that already matches.
  if (storedMute != AudioSystem::GetSfxMuteState()) AudioSystem::ToggleSfxState();
  isReady = true;
}

void SoundControlHandler::ToggleSfxState() {
  AudioSystem::ToggleSfxState();
  Persistence& store = Persistence::Instance();
  // Read back after the flip, so the store gets the new state.
  store.SetData<bool>(PersistenceData::SoundEffectsMuteState, AudioSystem::GetSfxMuteState());
  store.Save();
}

bool SoundControlHandler::GetSfxMuteState() const { return AudioSystem::GetSfxMuteState(); }

ENGINE_REGISTER_TYPE(SoundControlHandler, "vantry.Game.Gameplay.Fx.Audio.Sounds.SoundControlHandler");

}  // namespace vantry::Game::Gameplay::Fx::Audio::Sounds
