/*
 * Joins the two managers behind calls that take a string id. A play request resolves the id to a
 * clip in the data manager and hands it to the channel manager, which OnFrame keeps updated.
 * Initialize must come first, as both managers are created there; until then requests return
 * without effect. Music goes through a pending id and callback, picked up when the current track
 * has faded.
 */
#include "framework/Audio/Producer2D/AudioProducer2D.h"

#include <stdexcept>

#include "engine/core/Transform.h"
#include "engine/render/scene/CameraComponent.h"
#include "framework/Utility/Debug/DebugWrapper.h"

namespace vantry::Commons::Audio {

using Utility::Debug::DebugWrapper;

ENGINE_REGISTER_COMPONENT(AudioProducer2D, "vantry.Commons.Audio.AudioProducer2D");

namespace {
void LogMissing(std::string_view id) {
  DebugWrapper::LogError("[AudioProducer] Audio Clip \"" + std::string(id) +
                         "\" is not found in the database. (maybe you forgot to include?) ");
}
}  // namespace

AudioDataManager::ClipPtr AudioProducer2D::ClipFor(std::string_view id, float& inherentVolume) const {
  if (!dataManager || !channelManager) return nullptr;
  auto clip = dataManager->GetClip(id, inherentVolume);
  if (!clip) LogMissing(id);
  return clip;
}

void AudioProducer2D::Initialize() {
  engine::AudioEngine* audio = engine::AudioEngine::Current();
  if (audio == nullptr) throw std::logic_error("[AudioProducer] no audio engine installed");
  // The producer rides with the main camera; with none it stays where it is.
  if (engine::CameraComponent* camera = engine::CameraComponent::Main()) GetTransform().SetParent(&camera->GetTransform());
  // A repeated Initialize keeps the loaded clips but replaces the channel manager, and with it the
  // old channels.
  if (!dataManager) dataManager = std::make_unique<AudioDataManager>();
  const LiveAudioParameters& live = dataManager->LiveParameters();
  channelManager = std::make_unique<AudioChannelManager>(*audio, live.sfxChannelCount, live.musicChannelCount,
                                                         live.bgmFadeTime);
  isInitialized = true;
}

void AudioProducer2D::OnFrame() {
  if (isInitialized) channelManager->Update();
}

void AudioProducer2D::PlaySfx(std::string_view id, float volume, float delay) {
  float inherent = 1.0f;
  const auto clip = ClipFor(id, inherent);
  if (!clip) return;
  channelManager->PlaySfxDelayed(delay, clip, volume, nullptr);
}

void AudioProducer2D::StartSfxLoop(std::string_view id) {
  float inherent = 1.0f;
  const auto clip = ClipFor(id, inherent);
  if (!clip) return;
  channelManager->PlaySfxLoop(clip, inherent);
}

void AudioProducer2D::EndSfxLoop(std::string_view id) {
  float inherent = 1.0f;
  const auto clip = ClipFor(id, inherent);
  if (!clip) return;
  if (channelManager->StopSfxLoop(clip) != 0 && isDebug) {
    DebugWrapper::Log("[AudioSystem] Cannot Stop Loop as it is inactive. Audio Clip Name:" + clip->Name());
  }
}

void AudioProducer2D::StopAllSfxLoops() {
  if (channelManager) channelManager->StopAllSfxLoops();
}

void AudioProducer2D::StopAllSfx() {
  if (channelManager) channelManager->StopAllSfx();
}

void AudioProducer2D::PlayBGM(std::string_view id, std::function<void()> onComplete) {
  if (!dataManager || !channelManager) return;
  // Stored before the fade is asked for, because with no music playing the lambda runs inside that
  // call.
  pendingBgmId = std::string(id);
  pendingBgmOnCompleteAction = std::move(onComplete);
  // The id is read when the fade ends: asking for A and then B during one fade starts B, and A's
  // callback is dropped.
  channelManager->FadeActiveBGM([this] {
    float inherent = 1.0f;
    const auto clip = dataManager->GetClip(pendingBgmId, inherent);
    // An id that is not loaded leaves silence once the old track has faded, and its callback is
    // discarded without being run.
    if (clip) channelManager->PlayBgm(clip, std::move(pendingBgmOnCompleteAction));
    pendingBgmOnCompleteAction = nullptr;
  });
}

void AudioProducer2D::SfxMute(bool isOn) {
  // At volume 0 the effects keep running unheard, so they still end and release their channels;
  // music is untouched.
  if (channelManager) channelManager->SetSfxVolume(isOn ? 1.0f : 0.0f);
}

// New values do not resize the running pools: the channel counts and fade time are taken over in
// Initialize.
void AudioProducer2D::RequestLiveParameterUpdate(const std::optional<LiveAudioParameters>& parameters) {
  if (dataManager) dataManager->RequestLiveParameterUpdate(parameters);
}

const LiveAudioParameters* AudioProducer2D::LiveParameters() {
  return dataManager ? &dataManager->LiveParameters() : nullptr;
}

}  // namespace vantry::Commons::Audio
