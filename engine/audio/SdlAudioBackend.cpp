#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>

#include "engine/audio/AudioRenderer.h"
#include "engine/platform/StderrCapture.h"

namespace engine {
namespace {
constexpr int kPreferredRate = 48000;
// About 10 ms at 48 kHz: low latency for taps, large enough not to starve.
constexpr Uint16 kBufferFrames = 512;
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(AudioRenderer& renderer, std::string& error) {
  // Without a sound card ALSA prints a screenful while SDL probes; the caller says it plainly.
  StderrCapture probeNoise;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kPreferredRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = kBufferFrames;
  wanted.callback = &SdlAudioBackend::FillStream;
  wanted.userdata = &renderer;
  SDL_AudioSpec obtained{};
  // Only the rate may differ from what we ask; SDL converts format and channels for us.
  const SDL_AudioDeviceID device =
      SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device == 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  probeNoise.Replay();
  // The device opens paused, so the rate is set before the first callback.
  renderer.SetOutputRate(obtained.freq);
  SDL_PauseAudioDevice(device, 0);
  return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(device));
}

SdlAudioBackend::~SdlAudioBackend() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::FillStream(void* userdata, unsigned char* stream, int length) {
  auto* renderer = static_cast<AudioRenderer*>(userdata);
  renderer->Render(reinterpret_cast<float*>(stream), length / static_cast<int>(2 * sizeof(float)));
}

}  // namespace engine
