// The device back end: opens the default SDL audio device (stereo float) and fills it from the
// renderer on SDL's audio thread. Opening fails cleanly on machines without a device.
#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioRenderer;

class SdlAudioBackend : public AudioBackend {
 public:
  // Opens the device, sets `renderer`'s rate to the device's and starts playback; or returns
  // nullptr and sets `error` to SDL's reason. `renderer` must outlive the back end.
  static std::unique_ptr<SdlAudioBackend> Open(AudioRenderer& renderer, std::string& error);
  // Closes the device; no callback runs after this returns.
  ~SdlAudioBackend() override;

  const char* Name() const override { return "sdl"; }
  void Advance(double) override {}

  // SDL's audio callback: `userdata` is the renderer; `stream` takes `length` bytes of
  // interleaved stereo float. Runs on SDL's audio thread.
  static void FillStream(void* userdata, unsigned char* stream, int length);

 private:
  explicit SdlAudioBackend(unsigned device) : device_(device) {}

  unsigned device_;
};

}  // namespace engine
