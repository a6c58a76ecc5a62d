/*
 * Mixes the playing voices into interleaved stereo blocks, or moves them on without sound, and
 * keeps the audio clock. Render clears the block, has MixVoiceLocked add each voice through
 * VoiceGainLocked and MixFrames, then limits the sum; Advance walks the same voices with
 * MoveCursor alone. Methods ending in Locked expect lock_ to be held already. The cursor code
 * needs a clip of at least one frame, which AudioSource::PlayDelayed checks before it sets
 * playing.
 */
#include "engine/audio/AudioRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>

namespace engine {
namespace {

// Sums stay linear up to the knee and bend smoothly towards full scale above it, so loud
// moments saturate instead of wrapping or hard-clipping.
constexpr float kLimiterKnee = 0.8f;

float Limit(float x) {
  const float magnitude = std::fabs(x);
  if (magnitude <= kLimiterKnee) return x;
  const float headroom = 1.0f - kLimiterKnee;
  // The curve leaves the knee with the slope of the straight part. An input of 1.0 is 0.2 above
  // the knee and gives 0.8 + 0.2 * tanh(1), about 0.95.
  const float bent = kLimiterKnee + headroom * std::tanh((magnitude - kLimiterKnee) / headroom);
  return x < 0.0f ? -bent : bent;
}

// Moves the cursor by `clipFrames`; false when a one-shot has run past its last sample.
bool MoveCursor(double& cursor, double clipFrames, std::int64_t frameCount, bool loop) {
  cursor += clipFrames;
  const double end = static_cast<double>(frameCount);
  if (cursor < end) return true;
  if (!loop) {
    cursor = 0.0;
    return false;
  }
  // One move can pass the end several times: 250 in a 100-frame loop lands on 50.
  cursor = std::fmod(cursor, end);
  return true;
}

// Linear-interpolating resampler for one voice; returns false when a one-shot ended inside
// the block. A one-shot holds its last sample for the final interpolation step. The gain moves
// by gainStep per frame, so volume changes glide over a block instead of clicking.
template <int Channels>
bool MixFrames(const float* samples, std::int64_t frameCount, bool loop, double& cursor, double step,
               float gain, float gainStep, float* out, int frames) {
  const double end = static_cast<double>(frameCount);
  for (int i = 0; i < frames; ++i) {
    const auto index = static_cast<std::int64_t>(cursor);
    const float frac = static_cast<float>(cursor - static_cast<double>(index));
    std::int64_t next = index + 1;
    if (next >= frameCount) next = loop ? 0 : index;
    const float* a = samples + index * Channels;
    const float* b = samples + next * Channels;
    const float left = a[0] + (b[0] - a[0]) * frac;
    const float right = Channels == 2 ? a[1] + (b[1] - a[1]) * frac : left;
    // Stepping before use makes the block's last frame land on the target gain, where the next
    // block starts.
    gain += gainStep;
    out[2 * i] += left * gain;
    out[2 * i + 1] += right * gain;
    cursor += step;
    if (cursor >= end) {
      if (!loop) {
        cursor = 0.0;
        return false;
      }
      cursor = std::fmod(cursor, end);
    }
  }
  return true;
}

}  // namespace

AudioRenderer::AudioRenderer(int outputRate) : mixer_(lock_), outputRate_(outputRate) {
  if (outputRate <= 0) throw std::invalid_argument("[Audio] output rate must be positive");
}

int AudioRenderer::OutputRate() const {
  std::lock_guard guard(lock_);
  return outputRate_;
}

void AudioRenderer::SetOutputRate(int framesPerSecond) {
  if (framesPerSecond <= 0) throw std::invalid_argument("[Audio] output rate must be positive");
  std::lock_guard guard(lock_);
  // Frames so far were played at the old rate, so they become seconds before it changes: 96000
  // frames at 48000 are 2 s, but divided by 44100 later they would read as about 2.18 s.
  clockBase_ += static_cast<double>(renderedFrames_) / outputRate_;
  renderedFrames_ = 0;
  outputRate_ = framesPerSecond;
}

AudioSource& AudioRenderer::CreateSource() {
  auto source = std::make_unique<AudioSource>(lock_);
  AudioSource& result = *source;
  std::lock_guard guard(lock_);
  sources_.push_back(std::move(source));
  return result;
}

void AudioRenderer::DestroySource(AudioSource& source) {
  std::unique_ptr<AudioSource> dropped;
  {
    std::lock_guard guard(lock_);
    auto it = std::find_if(sources_.begin(), sources_.end(), [&](const auto& s) { return s.get() == &source; });
    if (it == sources_.end()) return;
    dropped = std::move(*it);
    sources_.erase(it);
  }
  // Destroyed outside the lock: the source's clip may be the last reference.
}

void AudioRenderer::SetListenerPosition(const glm::vec3& position) {
  std::lock_guard guard(lock_);
  listener_ = position;
}

glm::vec3 AudioRenderer::ListenerPosition() const {
  std::lock_guard guard(lock_);
  return listener_;
}

double AudioRenderer::Clock() const {
  std::lock_guard guard(lock_);
  return clockBase_ + static_cast<double>(renderedFrames_) / outputRate_;
}

float AudioRenderer::VoiceGainLocked(const AudioSource::Voice& voice) const {
  // Checked here because AudioSource::SetOutput stores the index unchecked.
  const MixerGroup group = voice.output >= 0 && voice.output < mixer_.GroupCountLocked() ? voice.output
                                                                                         : AudioMixer::kMaster;
  float gain = voice.volume * mixer_.EffectiveGainLocked(group);
  if (voice.positional) {
    const float distance = glm::length(voice.position - listener_);
    if (distance >= voice.maxDistance) {
      // Equal minimum and maximum distances end here or stay at full gain, so the division below
      // never has a zero divisor.
      gain = distance <= voice.minDistance ? gain : 0.0f;
    } else if (distance > voice.minDistance) {
      // With distances 2 and 10, a source 4 away keeps 1 - 2/8 = 0.75 of its gain.
      gain *= 1.0f - (distance - voice.minDistance) / (voice.maxDistance - voice.minDistance);
    }
  }
  return gain;
}

void AudioRenderer::MixVoiceLocked(AudioSource::Voice& voice, float* out, int frames) {
  int start = 0;
  if (voice.delay > 0.0) {
    const double delayFrames = voice.delay * outputRate_;
    // A delay of 0.02 s at 48000 is 960 frames. With 512-frame blocks the first block only counts
    // down, leaving 448, and the second starts the voice at frame 448 with 64 frames to fill.
    if (delayFrames >= frames) {
      voice.delay -= static_cast<double>(frames) / outputRate_;
      if (voice.delay * outputRate_ < 0.5) voice.delay = 0.0;
      return;
    }
    start = static_cast<int>(std::llround(delayFrames));
    voice.delay = 0.0;
  }
  const AudioClip& clip = *voice.clip;
  // Clip frames per output frame: a 24000 Hz clip at pitch 1 on a 48000 Hz output moves by 0.5.
  const double step = static_cast<double>(voice.pitch) * clip.SampleRate() / outputRate_;
  const float gain = VoiceGainLocked(voice);
  // A voice's first block starts at its gain; later changes glide from the last block's gain.
  const float from = voice.appliedGain < 0.0f ? gain : voice.appliedGain;
  voice.appliedGain = gain;
  const int count = frames - start;
  // A delay of 511.7 frames in a 512-frame block rounds to 512 and leaves nothing to mix.
  // Returning here also keeps gainStep from dividing by zero.
  if (count == 0) return;
  // Both ends must be zero, as a fade to or from silence still has to be mixed.
  if (from == 0.0f && gain == 0.0f) {
    // Silent voices still move on in time.
    voice.playing = MoveCursor(voice.cursor, step * count, clip.FrameCount(), voice.loop);
    return;
  }
  const float gainStep = (gain - from) / static_cast<float>(count);
  float* target = out + 2 * start;
  voice.playing =
      clip.Channels() == 2
          ? MixFrames<2>(clip.Samples(), clip.FrameCount(), voice.loop, voice.cursor, step, from, gainStep, target, count)
          : MixFrames<1>(clip.Samples(), clip.FrameCount(), voice.loop, voice.cursor, step, from, gainStep, target, count);
}

void AudioRenderer::Render(float* out, int frames) {
  if (frames <= 0) return;
  std::fill(out, out + 2 * static_cast<std::size_t>(frames), 0.0f);
  std::lock_guard guard(lock_);
  for (const auto& source : sources_) {
    AudioSource::Voice& voice = source->voice_;
    if (voice.playing) MixVoiceLocked(voice, out, frames);
  }
  for (int i = 0; i < 2 * frames; ++i) out[i] = Limit(out[i]);
  renderedFrames_ += frames;
}

void AudioRenderer::Advance(double seconds) {
  // Written this way round so that NaN is refused along with zero and negative times.
  if (!(seconds > 0.0)) return;
  std::lock_guard guard(lock_);
  for (const auto& source : sources_) {
    AudioSource::Voice& voice = source->voice_;
    if (!voice.playing) continue;
    double remaining = seconds;
    if (voice.delay > 0.0) {
      const double waited = std::min(voice.delay, remaining);
      voice.delay -= waited;
      // Time beyond the delay goes to the clip: 0.5 s with 0.3 s of delay left plays 0.2 s, which
      // at pitch 2 and 44100 Hz is 17640 clip frames.
      remaining -= waited;
      if (voice.delay > 0.0) continue;
    }
    const AudioClip& clip = *voice.clip;
    voice.playing = MoveCursor(voice.cursor, remaining * voice.pitch * clip.SampleRate(), clip.FrameCount(), voice.loop);
  }
  clockBase_ += seconds;
}

}  // namespace engine
