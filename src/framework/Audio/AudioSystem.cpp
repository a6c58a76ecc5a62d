/*
 * Plays named library entries on a pool of channels that Initialize builds once. A request looks
 * up the entry, takes a free channel, chooses a clip and records the channel by id in busies or
 * loops before starting it. When a channel ends it reports back, and being listed in one of those
 * tables decides whether the report returns it to the pool. StopLoop and ResetSystem remove the
 * listing first and return the channel themselves. The mute flag is kept apart from the pool and
 * written to the mixer.
 */
#include "framework/Audio/AudioSystem.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace vantry::Commons::Audio {

namespace {
AudioSystem* g_instance = nullptr;
const char* const kNoChannel = "[AudioChannels] Not enough available channels. Please increase audio channel count";
}  // namespace

ENGINE_REGISTER_COMPONENT(AudioSystem, "vantry.Commons.Audio.AudioSystem");

AudioSystem* AudioSystem::Instance() { return g_instance; }

void AudioSystem::OnCreated() {
  if (g_instance != nullptr && g_instance != this) {
    engine::Log::Warning("Multiple Audio Systems detected. Removing the latter");
    engine::Destroy(&GetGameObject());
    // Returns before registering, so the first instance stays the current one.
    return;
  }
  g_instance = this;
  // The engine lives for the whole process; the effects bus holds it from start-up on.
  if (GetGameObject().Parent() == nullptr) engine::KeepAcrossLoads(GetGameObject());
}

void AudioSystem::OnStart() { ApplyMute(); }

void AudioSystem::OnFrame() {
  for (AudioChannel* channel : allChannels) channel->FollowAttached();
  OnUpdate.Raise();
}

void AudioSystem::OnPhysicsStep() { OnPhysicsStepEvent.Raise(); }

void AudioSystem::OnDestroyed() {
  // A removed duplicate also gets here and must not unregister the first instance.
  if (g_instance == this) g_instance = nullptr;
}

void AudioSystem::Initialize() {
  if (initialized) return;
  audio = engine::AudioEngine::Current();
  if (audio == nullptr) throw std::logic_error("[AudioSystem] no audio engine installed");
  if (!library) throw std::invalid_argument("[AudioSystem] '" + GetGameObject().Name() + "' has no library");
  library->Cache(audio->Mixer());
  // Rounds up to match the loop below: 7.5 reserves 8, and the loop makes channels 0 to 7. A
  // negative count gives an empty pool.
  const int count = static_cast<int>(std::ceil(std::max(0.0f, audioChannelCount)));
  allChannels.reserve(static_cast<size_t>(count));
  loops.reserve(static_cast<size_t>(count));
  busies.reserve(static_cast<size_t>(count));
  for (int nr = 0; static_cast<float>(nr) < audioChannelCount; ++nr) {
    AudioChannel* channel = AudioChannel::Create(GetGameObject(), nr, *audio);
    channel->Setup([this](int guId, bool wasLooping) { OnChannelBecameAvailable(guId, wasLooping); });
    availableChannels.push_back(channel);
    allChannels.push_back(channel);
  }
  // Set last, so if a check above throws, FindEntry keeps refusing to play and Initialize can be
  // called again.
  initialized = true;
}

void AudioSystem::RequireSounds(std::span<const std::string> names, std::string_view user) const {
  if (!library) throw std::invalid_argument("[AudioSystem] no library");
  library->Require(names, user);
}

AudioChannel* AudioSystem::TryGetNextAvailableChannel() {
  // Counted before this request takes its channel, so the peak covers the channels already out at
  // that moment.
  const int inUse = static_cast<int>(allChannels.size() - availableChannels.size());
  if (inUse > maxInuseChannelCount) maxInuseChannelCount = inUse;
  if (availableChannels.empty()) return nullptr;
  // Channels leave at the front and return at the back, so the longest-idle one is used first.
  // This gives a loop stopped without immediate the most time to run out before its source is
  // reused.
  AudioChannel* channel = availableChannels.front();
  availableChannels.pop_front();
  return channel;
}

Entry* AudioSystem::FindEntry(std::string_view clipName) {
  // Checked first because only Initialize guarantees that the library is set and cached.
  if (!initialized) {
    engine::Log::Error("[AudioSystem] played \"" + std::string(clipName) + "\" before Initialize");
    return nullptr;
  }
  Entry* entry = library->Find(clipName);
  if (entry == nullptr) {
    engine::Log::Error("[AudioLibrary] There is no Audio Clip named " + std::string(clipName) + " in the Library.");
  }
  return entry;
}

Entry::ClipPtr AudioSystem::ChooseClip(Entry& entry, int index) {
  Entry::ClipPtr clip;
  try {
    // Index -1 lets the entry choose its next clip; other values ask for a fixed one. An exception
    // is logged and becomes an empty clip, so callers can still put their channel back.
    clip = index == -1 ? entry.GetNext() : entry.GetIndexed(index);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(e.what()) + " (\"" + entry.name + "\", index " + std::to_string(index) + ")");
    return nullptr;
  }
  if (!clip) engine::Log::Error("[Channel] the entry has no clips (\"" + entry.name + "\")");
  return clip;
}

void AudioSystem::Play(std::string_view clipName, const glm::vec3& position, float delay, float soundLevelOverride,
                       std::function<void()> onDone, float pitchLevelOverride, int entryClipIndex) {
  Entry* entry = FindEntry(clipName);
  if (entry == nullptr) return;
  AudioChannel* channel = TryGetNextAvailableChannel();
  if (channel == nullptr) {
    engine::Log::Warning(kNoChannel);
    return;
  }
  const Entry::ClipPtr clip = ChooseClip(*entry, entryClipIndex);
  if (!clip) {
    // Put back at the front, which restores the queue to what it was before the request.
    availableChannels.push_front(channel);
    return;
  }
  // Listed before playback starts, because the end report ignores ids it cannot find and the
  // channel would then not return to the pool.
  busies[channel->GuId()] = channel;
  if (onDone) channel->SetCallback(std::move(onDone));
  channel->Play(*entry, clip, delay, position, soundLevelOverride, pitchLevelOverride);
}

int AudioSystem::StartLoop(std::string_view clipName, engine::GameObject* attachedRoot, float soundLevelOverride,
                           const glm::vec3& position, float pitchOverride) {
  Entry* entry = FindEntry(clipName);
  if (entry == nullptr) return -1;
  AudioChannel* channel = TryGetNextAvailableChannel();
  if (channel == nullptr) {
    engine::Log::Warning(kNoChannel);
    return -1;
  }
  const Entry::ClipPtr clip = ChooseClip(*entry, -1);
  if (!clip) {
    availableChannels.push_front(channel);
    return -1;
  }
  loops[channel->GuId()] = channel;
  channel->PlayLoop(*entry, clip, attachedRoot, position, soundLevelOverride, pitchOverride);
  return channel->GuId();
}

void AudioSystem::UpdateLoop(int guid, std::optional<float> soundLevel, std::optional<float> pitchLevel) {
  const auto it = loops.find(guid);
  if (it == loops.end()) return;
  it->second->UpdateLoopParams(soundLevel, pitchLevel);
}

void AudioSystem::StopLoop(int guid, bool immediate) {
  const auto it = loops.find(guid);
  if (it == loops.end()) return;
  AudioChannel* channel = it->second;
  // Erased before Stop, whose report then finds no entry and does nothing; the push below is the
  // only one. Otherwise the channel would be queued twice and could be given to two sounds.
  loops.erase(it);
  channel->Stop(immediate);
  availableChannels.push_back(channel);
}

void AudioSystem::OnChannelBecameAvailable(int guId, bool wasLooping) {
  // The channel has already cleared its looping flag, so the table is chosen by the state it
  // passed along.
  auto& table = wasLooping ? loops : busies;
  const auto it = table.find(guId);
  if (it == table.end()) return;
  AudioChannel* channel = it->second;
  table.erase(it);
  // Runs while the channel is still out of the pool, so a sound started from the callback takes a
  // different channel.
  if (channel->HasCallback()) channel->InvokeCallback();
  availableChannels.push_back(channel);
}

void AudioSystem::ResetSystem() {
  // Cleared before the channels are stopped, so their end reports find nothing and each channel is
  // queued exactly once, in pool order.
  loops.clear();
  busies.clear();
  availableChannels.clear();
  for (AudioChannel* channel : allChannels) {
    // Idle channels are reset too; dropping the callback keeps it from running for a later sound
    // on the same channel.
    channel->SetCallback(nullptr);
    channel->Stop(true);
    availableChannels.push_back(channel);
  }
}

void AudioSystem::ApplyMute() {
  // Before Initialize the member is still null, so the installed engine is used. With no engine at
  // all, the flag keeps its value until a later call applies it.
  engine::AudioEngine* engine = audio != nullptr ? audio : engine::AudioEngine::Current();
  if (engine == nullptr) return;
  engine->Mixer().SetFloat(engine::AudioEngine::kMasterVolume, isSfxMuted ? kMutedDb : kUnmutedDb);
}

bool AudioSystem::GetSfxMuteState() { return g_instance != nullptr && g_instance->isSfxMuted; }

void AudioSystem::ToggleSfxState() {
  if (g_instance != nullptr) g_instance->SfxStateToggle();
}

void AudioSystem::SetCurrentSfxState(bool isActive) {
  if (g_instance != nullptr) g_instance->SetSfxState(isActive);
}

void AudioSystem::SfxStateToggle() {
  isSfxMuted = !isSfxMuted;
  ApplyMute();
}

void AudioSystem::SetSfxState(bool isActive) {
  // The argument means audible, the opposite of the stored flag: true unmutes.
  isSfxMuted = !isActive;
  ApplyMute();
}

}  // namespace vantry::Commons::Audio
