// The mixing state and the mixing code: every source, the mixer, the listener and the audio
// clock behind one lock. The device back end calls Render from its audio thread; the null back
// end calls Advance from the main thread. Owned by the AudioEngine.
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"

namespace engine {

class AudioRenderer {
 public:
  explicit AudioRenderer(int outputRate);
  AudioRenderer(const AudioRenderer&) = delete;
  AudioRenderer& operator=(const AudioRenderer&) = delete;

  // Output frames per second of Render. A device back end sets the rate it opened with
  // before it starts calling Render.
  int OutputRate() const;
  void SetOutputRate(int framesPerSecond);

  AudioSource& CreateSource();
  // Drops a source made by CreateSource; it stops at once.
  void DestroySource(AudioSource& source);

  AudioMixer& Mixer() { return mixer_; }
  void SetListenerPosition(const glm::vec3& position);
  glm::vec3 ListenerPosition() const;

  // Mixes `frames` stereo frames (interleaved left, right) into `out`, overwriting it, and
  // advances every source and the clock by frames / OutputRate seconds. Sums are soft-limited
  // into [-1, 1]. No allocation; takes the lock for the whole block.
  void Render(float* out, int frames);
  // Advances every source and the clock by exactly `seconds` without producing sound (the
  // null back end): delays count down, one-shots end when their samples end, loops wrap.
  void Advance(double seconds);
  // Seconds of audio played since creation.
  double Clock() const;

 private:
  void MixVoiceLocked(AudioSource::Voice& voice, float* out, int frames);
  float VoiceGainLocked(const AudioSource::Voice& voice) const;

  mutable std::mutex lock_;
  AudioMixer mixer_;
  std::vector<std::unique_ptr<AudioSource>> sources_;
  glm::vec3 listener_{0.0f};
  int outputRate_;
  // The clock is counted in whole rendered frames so that long runs do not drift.
  double clockBase_ = 0.0;
  std::int64_t renderedFrames_ = 0;
};

}  // namespace engine
