/*
 * Drives one engine audio source through the life of a sound. Play and PlayLoop configure the
 * source and mark the channel busy; a one-shot then ends through the Watch routine, while a loop
 * runs until Stop. Both endings pass through HasFinishedPlaying, which resets the state and
 * reports to the handler given to Setup.
 */
#include "framework/Audio/AudioChannel.h"

namespace vantry::Commons::Audio {

AudioChannel::AudioChannel(engine::AudioEngine& audio) : audio(audio) {}

AudioChannel::~AudioChannel() = default;

AudioChannel* AudioChannel::Create(engine::GameObject& root, int nr, engine::AudioEngine& audio) {
  engine::GameObject* object = engine::GameObject::CreateChild(root, "Channel:" + std::to_string(nr));
  return object->AddComponent<AudioChannel>(audio);
}

void AudioChannel::OnCreated() {
  channelName = GetGameObject().Name();
  // Remembered so that OnDestroyed can tell a replaced engine from this one even if both were to
  // have the same address.
  audioInstall = engine::AudioEngine::InstallCount();
  source = &audio.CreateSource();
  source->SetLoop(false);
  isBusy = false;
  guId = GetGameObject().InstanceId();
}

void AudioChannel::OnDestroyed() {
  // A replaced engine took its sources with it.
  if (source != nullptr && engine::AudioEngine::Current() == &audio &&
      engine::AudioEngine::InstallCount() == audioInstall) {
    audio.DestroySource(*source);
  }
  source = nullptr;
}

void AudioChannel::Setup(StoppedCallback onChannelStoppedPlaying) { onChannelStopped = std::move(onChannelStoppedPlaying); }

void AudioChannel::SetCallback(std::function<void()> done) {
  callback = std::move(done);
  hasCallback = static_cast<bool>(callback);
}

void AudioChannel::InvokeCallback() {
  // Moved out and cleared before the call, so the callback can set a new one on this channel
  // without it being wiped afterwards.
  std::function<void()> done = std::move(callback);
  callback = nullptr;
  hasCallback = false;
  if (done) done();
}

void AudioChannel::Release() {
  onChannelStopped = nullptr;
  callback = nullptr;
  hasCallback = false;
  nowPlaying = nullptr;
  attached.Reset();
}

void AudioChannel::Configure(Entry& entry, const Entry::ClipPtr& clip, const glm::vec3& position, float level,
                             float pitch) {
  nowPlaying = &entry;
  source->SetClip(clip);
  source->SetPositional(entry.isPositional);
  if (entry.isPositional) source->SetPosition(position);
  source->SetPitch(pitch);
  // The level scales the entry's own volume: 0.5 at level 0.8 plays at 0.4.
  source->SetVolume(entry.volume * level);
  source->SetOutput(entry.outputGroup);
}

void AudioChannel::Play(Entry& soundEntry, const Entry::ClipPtr& clip, float delay, const glm::vec3& worldPosition,
                        float soundLevelOverride, float pitchOverride) {
  Configure(soundEntry, clip, worldPosition, soundLevelOverride, pitchOverride);
  source->SetLoop(false);
  if (delay > 0.0f) {
    // Tells Watch that silence is expected until the delay has passed; otherwise it would take the
    // waiting source for a finished one.
    isDelayed = true;
    source->PlayDelayed(delay);
    GetGameObject().SetName("[Busy] " + channelName + " playing (delayed):" + clip->Name());
  } else {
    source->Play();
    GetGameObject().SetName("[Busy] " + channelName + " playing:" + clip->Name());
  }
  isBusy = true;
  // Started last, because Watch treats a silent source that is not delayed as finished.
  watch = StartRoutine(Watch());
}

void AudioChannel::PlayLoop(Entry& soundEntry, const Entry::ClipPtr& clip, engine::GameObject* attachedObject,
                            const glm::vec3& position, float soundLevelOverride, float pitchOverride) {
  attached.Reset(attachedObject);
  const glm::vec3 at = attachedObject != nullptr ? attachedObject->GetTransform().Position() : position;
  Configure(soundEntry, clip, at, soundLevelOverride, pitchOverride);
  source->SetLoop(true);
  GetGameObject().SetName("[Busy] " + channelName + " playing:" + clip->Name());
  source->Play();
  isBusy = true;
  isLooping = true;
}

void AudioChannel::UpdateLoopParams(std::optional<float> soundLevel, std::optional<float> pitchLevel) {
  if (pitchLevel) source->SetPitch(*pitchLevel);
  // Computed from the entry's volume rather than the current one, so updates do not accumulate:
  // with volume 0.5, level 0.8 gives 0.4 and a later level 0.5 gives 0.25.
  if (soundLevel && nowPlaying != nullptr) source->SetVolume(nowPlaying->volume * *soundLevel);
}

void AudioChannel::Stop(bool isImmediate) {
  if (isImmediate) source->Stop();
  source->SetLoop(false);
  isDelayed = false;
  // The watch must end before the report below, or it could report the same sound a second time.
  StopRoutine(watch);
  HasFinishedPlaying();
}

void AudioChannel::FollowAttached() {
  if (!isLooping || attached.Get() == nullptr) return;
  if (nowPlaying != nullptr && nowPlaying->isPositional) source->SetPosition(attached->GetTransform().Position());
}

void AudioChannel::HasFinishedPlaying() {
  GetGameObject().SetName(channelName);
  // The looping state is saved and the flags are cleared before the handler runs, since the
  // handler may start a new sound here and its state must not be overwritten.
  const bool wasLooping = isLooping;
  isLooping = false;
  isBusy = false;
  attached.Reset();
  if (onChannelStopped) onChannelStopped(guId, wasLooping);
}

// Checks once per frame. A delayed sound first waits for the source to start; after that, the
// first frame found silent ends the channel.
engine::Routine AudioChannel::Watch() {
  while (true) {
    if (isDelayed) {
      if (source->IsPlaying()) isDelayed = false;
    } else if (!source->IsPlaying()) {
      HasFinishedPlaying();
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

}  // namespace vantry::Commons::Audio
