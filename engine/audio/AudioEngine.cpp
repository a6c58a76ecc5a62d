/*
 * Creates audio engines and manages the one installed for the process. An engine pairs a renderer
 * with a back end that pulls from it: a sound device, or the null back end when headless or when
 * no device opens. Install replaces the current engine and adds a frame hook that feeds it
 * unscaled frame time, so pausing or slowing the game's time scale does not slow the audio clock.
 */
#include "engine/audio/AudioEngine.h"

#include <string>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Loop.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"

namespace engine {

namespace {

struct Installed {
  std::unique_ptr<AudioEngine> engine;
  int hook = -1;
  int count = 0;
};

Installed& TheInstalled() {
  static Installed installed;
  return installed;
}

// The hook goes first because it holds a raw pointer to the engine. Calling this with nothing
// installed does nothing, and count is left alone so that InstallCount keeps rising across resets.
void Uninstall() {
  Installed& installed = TheInstalled();
  if (installed.hook >= 0) Loop::RemoveFrameHook(installed.hook);
  installed.hook = -1;
  installed.engine.reset();
}

const bool g_resetRegistered = (AddEngineReset([] { Uninstall(); }), true);

}  // namespace

AudioEngine& AudioEngine::Install(bool headless) {
  // The old engine is destroyed before the new one is created, so two engines never hold the sound
  // device at once.
  Uninstall();
  Installed& installed = TheInstalled();
  installed.engine = headless ? CreateHeadless() : CreateWithDevice();
  ++installed.count;
  AudioEngine* engine = installed.engine.get();
  installed.hook = Loop::AddFrameHook([engine](float, float unscaled) { engine->Advance(unscaled); },
                                      Loop::kServicesHook);
  return *engine;
}

AudioEngine* AudioEngine::Current() { return TheInstalled().engine.get(); }

int AudioEngine::InstallCount() { return TheInstalled().count; }

AudioEngine::AudioEngine(int outputRate) : renderer_(std::make_unique<AudioRenderer>(outputRate)) {
  // Done before a back end exists, so no mixing thread can be running yet.
  renderer_->Mixer().ExposeVolume(kMasterVolume, AudioMixer::kMaster);
}

AudioEngine::~AudioEngine() { backend_.reset(); }

std::unique_ptr<AudioEngine> AudioEngine::CreateHeadless(int outputRate) {
  std::unique_ptr<AudioEngine> engine(new AudioEngine(outputRate));
  engine->backend_ = std::make_unique<NullAudioBackend>(*engine->renderer_);
  return engine;
}

std::unique_ptr<AudioEngine> AudioEngine::CreateWithDevice() {
  std::unique_ptr<AudioEngine> engine(new AudioEngine(kHeadlessRate));
  std::string error;
  engine->backend_ = SdlAudioBackend::Open(*engine->renderer_, error);
  // Failing to open a device is not an error for the caller: the player-facing warning stays plain
  // and the technical reason goes to the trace.
  if (!engine->backend_) {
    Log::Warning("[Audio] No audio device found: the game runs silent.");
    Trace::Line("audio", "no device: " + error);
    engine->backend_ = std::make_unique<NullAudioBackend>(*engine->renderer_);
  }
  return engine;
}

}  // namespace engine
