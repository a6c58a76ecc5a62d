// The headless back end: no device and no sound; audio time moves only when the caller
// advances it (the headless loop's frame time, or a fake clock in tests), so runs repeat exactly.
#pragma once
#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioRenderer;

class NullAudioBackend : public AudioBackend {
 public:
  explicit NullAudioBackend(AudioRenderer& renderer) : renderer_(renderer) {}
  const char* Name() const override { return "null"; }
  void Advance(double seconds) override;

 private:
  AudioRenderer& renderer_;
};

}  // namespace engine
