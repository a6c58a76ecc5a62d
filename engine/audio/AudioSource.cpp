/*
 * Holds one voice's settings and playback state, changed under the same lock the renderer holds
 * while it mixes. Volume, pitch and distances are bounded on the way in, and most getters copy a
 * field out through Read. Play, PlayDelayed and Stop only set state, which AudioRenderer acts on
 * when it next mixes or advances.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Needed before std::clamp, which passes NaN through. Infinity takes the fallback too, so an
// infinite volume becomes 0, not 1.
float Finite(float value, float fallback) { return std::isfinite(value) ? value : fallback; }
}  // namespace

AudioSource::AudioSource(std::mutex& lock) : lock_(lock) {}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  std::lock_guard guard(lock_);
  voice_.clip = std::move(clip);
  voice_.playing = false;
  voice_.delay = 0.0;
  // The old cursor could lie past the end of the new clip.
  voice_.cursor = 0.0;
}

std::shared_ptr<const AudioClip> AudioSource::Clip() const { return Read(&Voice::clip); }

void AudioSource::SetVolume(float volume) {
  std::lock_guard guard(lock_);
  voice_.volume = std::clamp(Finite(volume, 0.0f), 0.0f, 1.0f);
}

float AudioSource::Volume() const { return Read(&Voice::volume); }

void AudioSource::SetPitch(float pitch) {
  std::lock_guard guard(lock_);
  voice_.pitch = std::clamp(Finite(pitch, 1.0f), kMinPitch, kMaxPitch);
}

float AudioSource::Pitch() const { return Read(&Voice::pitch); }

void AudioSource::SetLoop(bool loop) {
  std::lock_guard guard(lock_);
  voice_.loop = loop;
}

bool AudioSource::Loop() const { return Read(&Voice::loop); }

void AudioSource::SetPositional(bool positional) {
  std::lock_guard guard(lock_);
  voice_.positional = positional;
}

bool AudioSource::Positional() const { return Read(&Voice::positional); }

void AudioSource::SetPosition(const glm::vec3& position) {
  std::lock_guard guard(lock_);
  voice_.position = position;
}

glm::vec3 AudioSource::Position() const { return Read(&Voice::position); }

void AudioSource::SetDistances(float minDistance, float maxDistance) {
  std::lock_guard guard(lock_);
  voice_.minDistance = std::max(0.0f, Finite(minDistance, 1.0f));
  // The maximum never falls below the minimum: (10, 4) is stored as 10 and 10, full volume up to
  // 10 and silence beyond.
  voice_.maxDistance = std::max(voice_.minDistance, Finite(maxDistance, 500.0f));
}

float AudioSource::MinDistance() const { return Read(&Voice::minDistance); }

float AudioSource::MaxDistance() const { return Read(&Voice::maxDistance); }

void AudioSource::SetOutput(MixerGroup group) {
  std::lock_guard guard(lock_);
  voice_.output = group;
}

MixerGroup AudioSource::Output() const { return Read(&Voice::output); }

void AudioSource::Play() { PlayDelayed(0.0); }

void AudioSource::PlayDelayed(double seconds) {
  std::lock_guard guard(lock_);
  // An empty clip would make the renderer wrap its cursor by a length of zero.
  if (!voice_.clip || voice_.clip->FrameCount() == 0) return;
  voice_.playing = true;
  voice_.delay = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
  voice_.cursor = 0.0;
  // A negative gain makes the first block start at its own gain instead of gliding from the
  // previous play's.
  voice_.appliedGain = -1.0f;
}

void AudioSource::Stop() {
  std::lock_guard guard(lock_);
  voice_.playing = false;
  voice_.delay = 0.0;
  voice_.cursor = 0.0;
}

bool AudioSource::IsPlaying() const { return Read(&Voice::playing); }

double AudioSource::Time() const {
  std::lock_guard guard(lock_);
  // Reads 0 during a delay and after a one-shot ends, because the cursor is rewound.
  return voice_.clip ? voice_.cursor / voice_.clip->SampleRate() : 0.0;
}

}  // namespace engine
