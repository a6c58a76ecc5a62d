/*
 * Plays clips on two fixed pools of audio sources, effects and music, and reports when they end. A
 * play call claims an inactive channel through TakeFree, stores its callback in the shared
 * registry and starts the source. The stop calls only silence a source: Update notices that it has
 * gone quiet, frees the channel and runs the callback. Music fades take another route, driven by
 * the timer service, whose callbacks lower the volume and finally release the channel themselves.
 */
#include "framework/Audio/Producer2D/AudioChannelManager.h"

#include "framework/Utility/Debug/DebugWrapper.h"
#include "framework/Utility/Timer/TimerUtility.h"
#include "framework/Utility/VtUtility.h"

namespace vantry::Commons::Audio {

using Utility::Debug::DebugWrapper;
using Utility::Timer::TimerUtility;

AudioChannelManager::AudioChannelManager(engine::AudioEngine& audio, int sfxChannelCount, int bgmChannelCount,
                                         float fadeDuration)
    : audio(audio), audioInstall(engine::AudioEngine::InstallCount()) {
  const auto make = [&](std::vector<Channel>& channels, int count, const char* prefix) {
    for (int i = 0; i < count; ++i) {
      engine::AudioSource& source = audio.CreateSource();
      source.SetLoop(false);
      channels.push_back(Channel{prefix + std::to_string(i), &source, false});
    }
  };
  make(sfxChannels, sfxChannelCount, "SfxChan_");
  make(bgmChannels, bgmChannelCount, "BgmChan_");
  // Music channel i uses slot sfxChannels.size() + i: with 4 effect and 2 music channels, music
  // channel 1 has slot 5.
  onCompleteRegistry.resize(sfxChannels.size() + bgmChannels.size());
  onDelayedCompleteTimes.assign(sfxChannels.size(), 0.0);
  inherentSfxClipVolumes.assign(sfxChannels.size(), 1.0f);
  // The timer's callbacks capture this, which is why the destructor has to cancel it.
  fadeTimer = std::make_shared<Utility::Timer::CountdownTimer>(
      Utility::VtUtility::GenerateId(), fadeDuration, Utility::Timer::CountdownScope::Menu, true,
      [this](const std::string& id) { OnFadeExpired(id); },
      [this](const std::string& id, float fraction) { OnFadeProgress(id, fraction); });
}

AudioChannelManager::~AudioChannelManager() {
  if (TimerUtility* timers = TimerUtility::KeptInstance()) timers->CancelTimer(fadeTimer.get());
  // Sources are destroyed only on the engine that created them. The install count is compared as
  // well as the address, since a later engine could sit at the same address.
  if (engine::AudioEngine::Current() != &audio || engine::AudioEngine::InstallCount() != audioInstall) return;
  for (auto* list : {&sfxChannels, &bgmChannels}) {
    for (Channel& channel : *list) audio.DestroySource(*channel.source);
  }
}

int AudioChannelManager::TakeFree(std::vector<Channel>& channels, const char* kind) {
  for (int i = static_cast<int>(channels.size()); i-- > 0;) {
    Channel& channel = channels[static_cast<size_t>(i)];
    if (channel.active) continue;
    channel.active = true;
    // A fade can leave a music source near silence and PlayBgm sets no volume itself, so the reset
    // here makes the next track audible.
    channel.source->SetVolume(1.0f);
    return i;
  }
  DebugWrapper::LogError(std::string("[AudioSystem] No free channels. Sound is being dropped for ") + kind +
                         " increase channel count!");
  return -1;
}

void AudioChannelManager::PlaySfx(const ClipPtr& clip, float volume, Callback onComplete) {
  PlaySfxDelayed(0.0f, clip, volume, std::move(onComplete));
}

void AudioChannelManager::PlaySfxDelayed(float delay, const ClipPtr& clip, float volume, Callback onComplete) {
  if (!clip) {
    DebugWrapper::LogWarning("[AudioSystem] Play Sfx - Request parameters clip is null");
    return;
  }
  const int i = TakeFree(sfxChannels, "SFX");
  if (i < 0) return;
  Channel& channel = sfxChannels[static_cast<size_t>(i)];
  // Assigned even when empty, so a callback left from an earlier sound cannot run for this one.
  onCompleteRegistry[static_cast<size_t>(i)] = std::move(onComplete);
  channel.source->SetVolume(sfxVolume * volume);
  inherentSfxClipVolumes[static_cast<size_t>(i)] = volume;
  channel.source->SetClip(clip);
  channel.source->SetLoop(false);
  if (delay > 0.0f) {
    // The earliest time the sound can have ended by itself: at clock 10, a delay of 0.5 and a clip
    // of length 2 give 12.5. Update uses it to tell a finished delayed sound from one stopped
    // early.
    onDelayedCompleteTimes[static_cast<size_t>(i)] = audio.Clock() + delay + clip->Length();
    channel.source->PlayDelayed(delay);
  } else {
    channel.source->Play();
  }
}

void AudioChannelManager::PlaySfxLoop(const ClipPtr& clip, float inherentVolume) {
  if (!clip) {
    DebugWrapper::LogWarning("[AudioSystem] PlayLoop - Request parameters clip is null");
    return;
  }
  const int i = TakeFree(sfxChannels, "SFX");
  if (i < 0) return;
  Channel& channel = sfxChannels[static_cast<size_t>(i)];
  onCompleteRegistry[static_cast<size_t>(i)] = nullptr;
  channel.source->SetVolume(sfxVolume * inherentVolume);
  inherentSfxClipVolumes[static_cast<size_t>(i)] = inherentVolume;
  channel.source->SetClip(clip);
  channel.source->SetLoop(true);
  channel.source->Play();
}

int AudioChannelManager::StopSfxLoop(const ClipPtr& clip) {
  if (!clip) {
    DebugWrapper::LogWarning("[AudioSystem] StopLoop - Request parameters clip is null");
    return -2;
  }
  for (size_t i = sfxChannels.size(); i-- > 0;) {
    Channel& channel = sfxChannels[i];
    if (!channel.active || !channel.source->IsPlaying() || channel.source->Clip() != clip) continue;
    // Only one channel is stopped per call, the last match; it stays active until Update releases
    // it.
    channel.source->Stop();
    channel.source->SetClip(nullptr);
    channel.source->SetLoop(false);
    return 0;
  }
  DebugWrapper::LogWarning("[AudioSystem] Cannot Stop Loop as it is inactive. Audio Clip Name:" + clip->Name());
  return -1;
}

void AudioChannelManager::StopAllSfxLoops() {
  for (Channel& channel : sfxChannels) {
    if (channel.active && channel.source->IsPlaying() && channel.source->Loop()) {
      channel.source->SetLoop(false);
      channel.source->Stop();
    }
  }
}

void AudioChannelManager::StopAllSfx() {
  for (Channel& channel : sfxChannels) {
    if (channel.active) channel.source->Stop();
  }
}

void AudioChannelManager::PlayBgm(const ClipPtr& clip, Callback onComplete) {
  const int i = TakeFree(bgmChannels, "BGM");
  if (i < 0) return;
  onCompleteRegistry[sfxChannels.size() + static_cast<size_t>(i)] = std::move(onComplete);
  engine::AudioSource& source = *bgmChannels[static_cast<size_t>(i)].source;
  source.SetClip(clip);
  source.SetLoop(false);
  source.Play();
}

int AudioChannelManager::GetActiveBGMChannel() const {
  for (int i = static_cast<int>(bgmChannels.size()); i-- > 0;) {
    const Channel& channel = bgmChannels[static_cast<size_t>(i)];
    if (channel.active && channel.source->IsPlaying()) return i;
  }
  return -1;
}

void AudioChannelManager::FadeActiveBGM(Callback onComplete) {
  onFadeComplete = std::move(onComplete);
  const int active = GetActiveBGMChannel();
  if (active < 0) {
    Callback done = std::move(onFadeComplete);
    onFadeComplete = nullptr;
    if (done) done();
    return;
  }
  fadingChannel = active;
  // Restarting keeps a single registration, so a second fade never counts the timer twice.
  expectedFadeTimerId = TimerUtility::RequiredInstance().RestartTimer(fadeTimer);
}

void AudioChannelManager::OnFadeProgress(const std::string& id, float fraction) {
  // Reports carrying an id other than the latest restart's are ignored. A fraction of 0.25 gives
  // volume 0.75.
  if (id != expectedFadeTimerId || fadingChannel < 0) return;
  bgmChannels[static_cast<size_t>(fadingChannel)].source->SetVolume(1.0f - fraction);
}

void AudioChannelManager::OnFadeExpired(const std::string& id) {
  if (id != expectedFadeTimerId || fadingChannel < 0) return;
  Channel& channel = bgmChannels[static_cast<size_t>(fadingChannel)];
  channel.source->Stop();
  // With the channel released here, Update passes it over and the faded track's own completion
  // callback is not run. The release comes before the fade callback, which can then start the next
  // track on this same channel.
  channel.active = false;
  fadingChannel = -1;
  Callback done = std::move(onFadeComplete);
  onFadeComplete = nullptr;
  if (done) done();
}

void AudioChannelManager::Update() {
  for (size_t i = 0; i < sfxChannels.size(); ++i) {
    // Reapplied on each Update so that a changed effects volume reaches sounds already playing:
    // 0.5 times a clip volume of 0.8 gives 0.4.
    sfxChannels[i].source->SetVolume(sfxVolume * inherentSfxClipVolumes[i]);
  }
  for (size_t i = sfxChannels.size(); i-- > 0;) {
    Channel& channel = sfxChannels[i];
    if (!channel.active || channel.source->IsPlaying()) continue;
    channel.active = false;
    // The time is 0 for undelayed sounds, so their callback runs however they ended. A delayed one
    // stopped too early is released without its callback.
    if (audio.Clock() >= onDelayedCompleteTimes[i]) {
      Callback done = std::move(onCompleteRegistry[i]);
      onCompleteRegistry[i] = nullptr;
      if (done) done();
    }
    onDelayedCompleteTimes[i] = 0.0;
  }
  for (size_t i = bgmChannels.size(); i-- > 0;) {
    Channel& channel = bgmChannels[i];
    if (!channel.active || channel.source->IsPlaying()) continue;
    channel.active = false;
    Callback& slot = onCompleteRegistry[sfxChannels.size() + i];
    // The slot is emptied and the channel freed before the call, so the callback may start another
    // track that reuses both.
    Callback done = std::move(slot);
    slot = nullptr;
    if (done) done();
  }
}

// Includes sounds that have ended but have not yet been released by Update.
int AudioChannelManager::ActiveSfxCount() const {
  int n = 0;
  for (const Channel& c : sfxChannels) n += c.active ? 1 : 0;
  return n;
}

int AudioChannelManager::ActiveBgmCount() const {
  int n = 0;
  for (const Channel& c : bgmChannels) n += c.active ? 1 : 0;
  return n;
}

}  // namespace vantry::Commons::Audio
