// The game's sound player (one per app, in the start-up scene): a fixed pool of channels and a
// library of named entries. One-shots take a free channel and give it back when the clip ends;
// loops hold theirs until StopLoop and are addressed by the id StartLoop returns. Sound effects
// mute through the mixer's "MasterVolume". Main thread only.
#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Component.h"
#include "framework/Audio/AudioChannel.h"
#include "framework/Audio/Library.h"
#include "framework/Events/Event.h"

namespace vantry::Commons::Audio {

class AudioSystem : public engine::Component {
 public:
  static constexpr float kMutedDb = -80.0f;
  static constexpr float kUnmutedDb = 0.0f;
  // Each channel is an object with its own source; far more than the game ever plays at once.
  static constexpr int kMaxChannels = 256;

  engine::AssetRef<Library> library;
  // Size of the pool: channels are made while their number is below it (7.5 makes 8).
  float audioChannelCount = 24.0f;

  template <class F>
  static void Describe(F& f) {
    f.Field("library", &AudioSystem::library);
    f.Field("audioChannelCount", &AudioSystem::audioChannelCount).Range(0.0f, static_cast<float>(kMaxChannels));
  }

  // Raised from this component's per-frame / physics-step callback, after the loops' positions
  // are updated. Handlers may play, loop and stop sounds.
  Events::Event<> OnUpdate;
  // (The physics-step event's name differs from the callback it is raised from.)
  Events::Event<> OnPhysicsStepEvent;

  // The registered engine; nullptr before one is created or after it is destroyed.
  static AudioSystem* Instance();

  // Registers this engine and keeps its (root) object across scene loads. A second engine logs
  // "Multiple Audio Systems detected. Removing the latter" and destroys its own object.
  void OnCreated() override;
  // Applies the mute state to the mixer.
  void OnStart() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnDestroyed() override;

  // Caches the library and makes the pool, once. Throws std::logic_error without an installed
  // audio engine, and std::invalid_argument (naming the entry) for a bad or missing library.
  void Initialize();
  bool IsInitialized() const { return initialized; }
  // Stops start-up with std::invalid_argument naming the first name `user` plays that the
  // library lacks. Call after Initialize.
  void RequireSounds(std::span<const std::string> names, std::string_view user) const;

  // Fire and forget. A name missing from the library, an entry without a usable clip and an
  // index past the alternates log an error and play nothing; no free channel logs the warning
  // "[AudioChannels] Not enough available channels. Please increase audio channel count". In
  // each of these cases onDone never runs; otherwise it runs once, when the sound has ended.
  void Play(std::string_view clipName, const glm::vec3& position = glm::vec3(0.0f), float delay = 0.0f,
            float soundLevelOverride = 1.0f, std::function<void()> onDone = {}, float pitchLevelOverride = 1.0f,
            int entryClipIndex = -1);
  // The loop's id, or -1 when nothing was started (no free channel, or a bad name, logged as
  // for Play). With an attached object a positional entry follows it.
  int StartLoop(std::string_view clipName, engine::GameObject* attachedRoot = nullptr, float soundLevelOverride = 1.0f,
                const glm::vec3& position = glm::vec3(0.0f), float pitchOverride = 1.0f);
  // Ids that name no running loop (-1, stopped, reused by a one-shot) are ignored.
  void UpdateLoop(int guid, std::optional<float> soundLevel = std::nullopt,
                  std::optional<float> pitchLevel = std::nullopt);
  void StopLoop(int guid, bool immediate);
  // Stops everything at once and frees every channel; no callbacks run.
  void ResetSystem();

  static bool GetSfxMuteState();
  static void ToggleSfxState();
  static void SetCurrentSfxState(bool isActive);
  void SfxStateToggle();
  void SetSfxState(bool isActive);
  bool IsSfxMuted() const { return isSfxMuted; }

  int ChannelCount() const { return static_cast<int>(allChannels.size()); }
  int FreeChannelCount() const { return static_cast<int>(availableChannels.size()); }
  int MaxInUseChannelCount() const { return maxInuseChannelCount; }
  const std::vector<AudioChannel*>& Channels() const { return allChannels; }

 private:
  AudioChannel* TryGetNextAvailableChannel();
  // The entry, or nullptr after logging that the name is missing (or the engine not initialised).
  Entry* FindEntry(std::string_view clipName);
  // The clip for index i, or empty after logging why there is none.
  Entry::ClipPtr ChooseClip(Entry& entry, int index);
  void OnChannelBecameAvailable(int guId, bool wasLooping);
  void ApplyMute();

  engine::AudioEngine* audio = nullptr;
  std::vector<AudioChannel*> allChannels;
  std::deque<AudioChannel*> availableChannels;
  std::unordered_map<int, AudioChannel*> loops;
  std::unordered_map<int, AudioChannel*> busies;
  int maxInuseChannelCount = 0;
  bool isSfxMuted = false;
  bool initialized = false;
};

}  // namespace vantry::Commons::Audio
