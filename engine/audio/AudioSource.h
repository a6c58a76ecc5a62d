// One playing voice: a clip with volume, pitch, looping, delayed start, flat or positional
// playback and an output group. Plain object owned by the AudioEngine (a scene component can
// wrap one); safe to call from the main thread while the mixing thread plays it.
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

class AudioSource {
 public:
  static constexpr float kMinPitch = 1.0f / 16.0f;
  static constexpr float kMaxPitch = 4.0f;

  // Made by AudioEngine::CreateSource; `lock` is the engine's mixing lock.
  explicit AudioSource(std::mutex& lock);
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  // Changing the clip stops the source. Clips are shared and immutable, so one clip can feed
  // many sources.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  std::shared_ptr<const AudioClip> Clip() const;
  // Gain in [0, 1]; values outside are clamped.
  void SetVolume(float volume);
  float Volume() const;
  // Playback rate (1 = the clip's own speed, 2 = an octave up and twice as fast), clamped to
  // [kMinPitch, kMaxPitch]. Takes effect on the next mixed block.
  void SetPitch(float pitch);
  float Pitch() const;
  // Turning looping off while playing lets the current pass run out.
  void SetLoop(bool loop);
  bool Loop() const;
  // Positional sources fade linearly from full volume at MinDistance from the listener to
  // silence at MaxDistance; flat sources ignore position.
  void SetPositional(bool positional);
  bool Positional() const;
  void SetPosition(const glm::vec3& position);
  glm::vec3 Position() const;
  void SetDistances(float minDistance, float maxDistance);
  float MinDistance() const;
  float MaxDistance() const;
  // The mixer group the source plays through; a group the mixer does not have plays on Master.
  void SetOutput(MixerGroup group);
  MixerGroup Output() const;

  // Starts the clip from its beginning (restarts it when playing). No clip: nothing happens.
  void Play();
  // As Play, but sound begins after `seconds` of audio time; the source counts as playing
  // from this call on, delay included.
  void PlayDelayed(double seconds);
  // Stops at once and rewinds.
  void Stop();
  // True from Play/PlayDelayed until Stop or, for a one-shot, until its last sample has played.
  bool IsPlaying() const;
  // Seconds into the clip (audio time, after any delay).
  double Time() const;

 private:
  friend class AudioRenderer;

  // Mixing state; read and written under the lock.
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool positional = false;
    glm::vec3 position{0.0f};
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    MixerGroup output = AudioMixer::kMaster;
    bool playing = false;
    double delay = 0.0;     // seconds of audio time before the first sample
    double cursor = 0.0;    // read cursor in clip frames
    float appliedGain = -1.0f;  // gain at the end of the last mixed block; < 0 before the first
  };

  template <typename T>
  T Read(T Voice::*field) const {
    std::lock_guard guard(lock_);
    return voice_.*field;
  }

  std::mutex& lock_;
  Voice voice_;
};

}  // namespace engine
