// The audio platform: owns the sources, the mixer (with "MasterVolume" exposed on "Master"),
// the listener, the audio clock and one back end (SDL device, or null for headless runs).
// Main-thread API; the device back end mixes on its own thread behind the renderer's lock.
#pragma once
#include <memory>

#include <glm/vec3.hpp>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioRenderer.h"
#include "engine/audio/AudioSource.h"

namespace engine {

class AudioEngine {
 public:
  // The master group's exposed volume, in dB (0 = full, -80 = silent).
  static constexpr const char* kMasterVolume = "MasterVolume";
  static constexpr int kHeadlessRate = 48000;

  // Opens the default sound device. Without one it logs a single plain warning (the device
  // layer's own lines are held back; its reason goes to the trace) and falls back to the null
  // back end, so the game runs the same, silently.
  static std::unique_ptr<AudioEngine> CreateWithDevice();
  // The null back end: time moves only through Advance.
  static std::unique_ptr<AudioEngine> CreateHeadless(int outputRate = kHeadlessRate);

  // The process's engine, made once at start-up: headless picks the null back end, otherwise the
  // device (falling back to null). Adds a frame hook (services order) that advances the clock by
  // each frame's unscaled time. Installing again replaces the engine and its hook; sources of
  // the old engine are gone with it. The engine's test reset drops it.
  static AudioEngine& Install(bool headless);
  // The installed engine, or nullptr before Install.
  static AudioEngine* Current();
  // Counts installs, so holders of sources can tell a replaced engine from the one they used.
  static int InstallCount();
  // Closes the device before any source goes away.
  ~AudioEngine();
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  // Sources live until DestroySource or the engine's end; references stay valid until then.
  AudioSource& CreateSource() { return renderer_->CreateSource(); }
  void DestroySource(AudioSource& source) { renderer_->DestroySource(source); }

  AudioMixer& Mixer() { return renderer_->Mixer(); }
  void SetListenerPosition(const glm::vec3& position) { renderer_->SetListenerPosition(position); }
  glm::vec3 ListenerPosition() const { return renderer_->ListenerPosition(); }

  // Call once per frame with the frame's duration: the null back end's audio time moves by
  // exactly this; with a device it does nothing.
  void Advance(double seconds) { backend_->Advance(seconds); }
  // Seconds of audio played.
  double Clock() const { return renderer_->Clock(); }
  const char* BackendName() const { return backend_->Name(); }
  int OutputRate() const { return renderer_->OutputRate(); }

  // The device's mixing code, callable without a device (tests, benchmarks): mixes `frames`
  // interleaved stereo frames into `out` and moves time on by that much.
  void Render(float* out, int frames) { renderer_->Render(out, frames); }

 private:
  explicit AudioEngine(int outputRate);

  // Declared first so it is destroyed last, after the back end stopped pulling from it.
  std::unique_ptr<AudioRenderer> renderer_;
  std::unique_ptr<AudioBackend> backend_;
};

}  // namespace engine
