#include "engine/audio/AudioEngine.h"

#include <string>

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/platform/Log.h"

namespace engine {

AudioEngine::AudioEngine(int outputRate) : renderer_(std::make_unique<AudioRenderer>(outputRate)) {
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
  if (!engine->backend_) {
    Log::Warning("[Audio] No audio device (" + error + "); playing silently");
    engine->backend_ = std::make_unique<NullAudioBackend>(*engine->renderer_);
  }
  return engine;
}

}  // namespace engine
