// The 2D audio producer's channels: a pool of effect channels (one-shots, delayed one-shots,
// loops) and of music channels, the effects volume, and the music fade-out on the timer service.
// Update must run once per frame. Main thread.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "framework/Utility/Timer/CountdownTimer.h"

namespace vantry::Commons::Audio {

class AudioChannelManager {
 public:
  using ClipPtr = std::shared_ptr<const engine::AudioClip>;
  using Callback = std::function<void()>;

  AudioChannelManager(engine::AudioEngine& audio, int sfxChannelCount, int bgmChannelCount, float fadeDuration);
  ~AudioChannelManager();
  AudioChannelManager(const AudioChannelManager&) = delete;
  AudioChannelManager& operator=(const AudioChannelManager&) = delete;

  void PlaySfx(const ClipPtr& clip, float volume, Callback onComplete);
  void PlaySfxDelayed(float delay, const ClipPtr& clip, float volume, Callback onComplete);
  void PlaySfxLoop(const ClipPtr& clip, float inherentVolume);
  // 0 stopped; -1 no channel loops this clip (warned); -2 no clip (warned).
  int StopSfxLoop(const ClipPtr& clip);
  void StopAllSfxLoops();
  void StopAllSfx();
  void PlayBgm(const ClipPtr& clip, Callback onComplete);
  // Fades the playing music out over the fade duration, then stops it and calls onComplete; with
  // no music playing, calls it at once. Asking again during a fade restarts the fade (at the
  // same speed) and replaces the callback.
  void FadeActiveBGM(Callback onComplete);
  // The last music channel that is playing, or -1.
  int GetActiveBGMChannel() const;
  void SetSfxVolume(float volume) { sfxVolume = volume; }
  float SfxVolume() const { return sfxVolume; }
  void Update();

  // For tests and tools: the sources, and whether each channel is in use.
  engine::AudioSource& SfxSource(int i) const { return *sfxChannels[static_cast<size_t>(i)].source; }
  engine::AudioSource& BgmSource(int i) const { return *bgmChannels[static_cast<size_t>(i)].source; }
  int ActiveSfxCount() const;
  int ActiveBgmCount() const;

 private:
  struct Channel {
    std::string name;
    engine::AudioSource* source = nullptr;
    bool active = false;
  };
  // The last inactive channel, activated at volume 1; -1 after the "No free channels" error.
  int TakeFree(std::vector<Channel>& channels, const char* kind);
  void OnFadeProgress(const std::string& id, float fraction);
  void OnFadeExpired(const std::string& id);

  engine::AudioEngine& audio;
  int audioInstall;
  std::vector<Channel> bgmChannels;
  std::vector<Channel> sfxChannels;
  std::vector<Callback> onCompleteRegistry;  // SFX channels first, then music channels
  std::vector<double> onDelayedCompleteTimes;
  Callback onFadeComplete;
  int fadingChannel = -1;
  std::shared_ptr<Utility::Timer::CountdownTimer> fadeTimer;
  std::string expectedFadeTimerId;
  float sfxVolume = 1.0f;
  std::vector<float> inherentSfxClipVolumes;
};

}  // namespace vantry::Commons::Audio
