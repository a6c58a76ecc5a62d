// A self-contained player of flat sound effects and one music track by string id, over the
// clips of the registry "Data/AudioRegistry" and the pool sizes of the live parameters file.
// Nothing in the game uses it. Needs an installed audio engine and, for music fades, the timer
// service. Main thread.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "framework/Audio/Producer2D/AudioChannelManager.h"
#include "framework/Audio/Producer2D/AudioDataManager.h"

namespace vantry::Commons::Audio {

class AudioProducer2D : public engine::Component {
 public:
  template <class F>
  static void Describe(F& f) {
    f.Field("isHandled", &AudioProducer2D::isHandled);
    f.Field("isDebug", &AudioProducer2D::isDebug);
  }

  // Moves its object under the main camera (when there is one) and makes the managers (reading
  // the registry and the live parameters); before this every call does nothing. Throws
  // std::logic_error without an installed audio engine.
  void Initialize();
  // Drives the channel manager once initialised.
  void OnFrame() override;

  // The registry's volume is not applied to one-shots.
  void PlaySfx(std::string_view id, float volume = 1.0f, float delay = 0.0f);
  void StartSfxLoop(std::string_view id);
  void EndSfxLoop(std::string_view id);
  void StopAllSfxLoops();
  void StopAllSfx();
  // Fades the playing track out, then starts this one (the latest asked for, when asked again
  // during the fade) with its callback, run when it ends.
  void PlayBGM(std::string_view id, std::function<void()> onComplete = {});
  // true: effects on (volume 1); false: off. Applied at the next frame.
  void SfxMute(bool isOn);
  void RequestLiveParameterUpdate(const std::optional<LiveAudioParameters>& parameters);
  const LiveAudioParameters* LiveParameters();

  bool IsHandled() const { return isHandled; }
  bool IsDebug() const { return isDebug; }
  void SetDebug(bool debug) { isDebug = debug; }
  AudioChannelManager* Channels() const { return channelManager.get(); }
  AudioDataManager* Data() const { return dataManager.get(); }

 private:
  // The clip for id with its inherent volume, or nullptr (logged) when there is none or the
  // producer is not initialised.
  AudioDataManager::ClipPtr ClipFor(std::string_view id, float& inherentVolume) const;

  bool isHandled = false;
  bool isDebug = false;
  std::unique_ptr<AudioDataManager> dataManager;
  std::unique_ptr<AudioChannelManager> channelManager;
  bool isInitialized = false;
  std::string pendingBgmId;
  std::function<void()> pendingBgmOnCompleteAction;
};

}  // namespace vantry::Commons::Audio
