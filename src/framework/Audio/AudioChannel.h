// One channel of the audio engine's fixed pool: a child object "Channel:<n>" with one engine
// audio source, playing one entry's clip at a time as a watched one-shot or an unwatched loop.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/Audio/Entry.h"

namespace vantry::Commons::Audio {

class AudioChannel : public engine::Component {
 public:
  // Reported when the channel ends: (guId, whether it was looping). Runs inside Stop or the
  // watch routine; the handler may start a new sound on this channel.
  using StoppedCallback = std::function<void(int guId, bool wasLooping)>;

  explicit AudioChannel(engine::AudioEngine& audio);
  ~AudioChannel() override;

  // A new child object "Channel:<nr>" under `root` (local placement) with its channel.
  static AudioChannel* Create(engine::GameObject& root, int nr, engine::AudioEngine& audio);

  void OnCreated() override;
  void OnDestroyed() override;

  void Setup(StoppedCallback onChannelStoppedPlaying);
  void SetCallback(std::function<void()> callback);
  // Runs the one-shot's completion callback once, clearing it first.
  void InvokeCallback();
  void Release();

  // Plays a one-shot of `clip` (chosen by the caller from `soundEntry`), after `delay` seconds
  // when positive; the watch routine ends the channel when the clip has played out.
  void Play(Entry& soundEntry, const Entry::ClipPtr& clip, float delay, const glm::vec3& worldPosition,
            float soundLevelOverride, float pitchOverride);
  // Loops `clip` until Stop. With an attached object the sound follows its position (FollowAttached).
  void PlayLoop(Entry& soundEntry, const Entry::ClipPtr& clip, engine::GameObject* attachedObject,
                const glm::vec3& position, float soundLevelOverride, float pitchOverride);
  void UpdateLoopParams(std::optional<float> soundLevel, std::optional<float> pitchLevel);
  // Immediate stops the source now; otherwise looping is switched off and the current pass runs
  // out. Either way the channel ends at once and reports.
  void Stop(bool isImmediate);
  // Moves a positional loop to its attached object's position; drops an attachment whose object
  // is gone. Called by the engine each frame.
  void FollowAttached();

  bool IsBusy() const { return isBusy; }
  bool IsLooping() const { return isLooping; }
  bool IsDelayed() const { return isDelayed; }
  bool HasCallback() const { return hasCallback; }
  int GuId() const { return guId; }
  Entry* NowPlaying() const { return nowPlaying; }
  engine::AudioSource& Source() const { return *source; }

 private:
  void Configure(Entry& entry, const Entry::ClipPtr& clip, const glm::vec3& position, float level, float pitch);
  void HasFinishedPlaying();
  engine::Routine Watch();

  bool isBusy = false;
  bool isDelayed = false;
  bool isLooping = false;
  engine::AudioEngine& audio;
  int audioInstall = 0;
  engine::AudioSource* source = nullptr;
  StoppedCallback onChannelStopped;
  std::function<void()> callback;
  Entry* nowPlaying = nullptr;
  int guId = -1;
  engine::Ref<engine::GameObject> attached;
  bool hasCallback = false;
  std::string channelName;
  engine::RoutineHandle watch;
};

}  // namespace vantry::Commons::Audio
