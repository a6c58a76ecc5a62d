// The 2D audio producer's clips and parameters: the registry, the clips loaded so far (by load
// level) and the live parameters file.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/Audio/Producer2D/AudioClipData.h"
#include "framework/Audio/Producer2D/AudioRegistry.h"
#include "framework/Audio/Producer2D/LiveAudioParameters.h"

namespace vantry::Commons::Audio {

class AudioDataManager {
 public:
  using ClipPtr = std::shared_ptr<const engine::AudioClip>;

  // Reads the registry and loads load level 0.
  AudioDataManager();

  // Loads the registry's clips of `audioLevel`; level 0 a second time only warns. A clip that
  // does not load is skipped with a warning naming it.
  void LoadClipsLoadLevel(int audioLevel);
  // The loaded clip with its registry volume; none (volume 1) with an error for an unknown id.
  ClipPtr GetClip(std::string_view id, float& inherentVolume) const;

  // Read (creating the file from the defaults when missing) on first use.
  const LiveAudioParameters& LiveParameters();
  // Writes the current values (the defaults before any were read) as one line.
  void SaveLiveParameters();
  // Keeps `parameters` when given, saves, and reads the file again.
  void RequestLiveParameterUpdate(const std::optional<LiveAudioParameters>& parameters);
  void Kill() {}

  const AudioRegistry& Registry() const { return registry; }

 private:
  void LoadLiveParameters();

  std::map<std::string, AudioClipData, std::less<>> liveClipData;
  AudioRegistry registry;
  std::optional<LiveAudioParameters> liveParameters;
};

}  // namespace vantry::Commons::Audio
