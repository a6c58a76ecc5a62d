/*
 * Holds the clips that the producer may play and the parameters it is set up with. Loading a level
 * takes that level's registry entries, loads the clip of each and files them by id, which is where
 * GetClip looks; levels add up and nothing is unloaded. The live parameters are read from disk on
 * first use and kept in memory, with each requested update written out and read back.
 */
#include "framework/Audio/Producer2D/AudioDataManager.h"

#include <filesystem>
#include <vector>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Log.h"
#include "framework/Utility/Debug/DebugWrapper.h"

namespace vantry::Commons::Audio {

using Utility::Debug::DebugWrapper;

AudioDataManager::AudioDataManager() { LoadClipsLoadLevel(0); }

void AudioDataManager::LoadClipsLoadLevel(int audioLevel) {
  if (audioLevel == 0) {
    for (const auto& [id, clip] : liveClipData) {
      // One loaded clip of level 0 is enough to refuse; if none loaded, a further call tries
      // again.
      if (clip.loadLevel == 0) {
        DebugWrapper::LogWarning(
            "[AudioDataManager] You are loading LoadingLevel(0) AudioClips more then once. Check your design!\n"
            "Interrupted load process...");
        return;
      }
    }
  }
  const auto entries = registry.GetLoadLevel(audioLevel);
  if (!entries) return;
  // Loaded last to first, as listed; an id already loaded keeps its clip.
  std::vector<AudioClipData> queue;
  for (const auto& [id, entry] : *entries) {
    if (liveClipData.find(id) == liveClipData.end()) queue.emplace_back(id, entry);
  }
  for (auto it = queue.rbegin(); it != queue.rend(); ++it) {
    try {
      it->clip = engine::AudioClip::Load(it->path);
    } catch (const std::exception& e) {
      engine::Log::Warning("[AudioDataManager] clip \"" + it->id + "\" skipped: " + e.what());
      continue;
    }
    // Filed only after a successful load, so GetClip treats a clip that failed as an unknown id.
    liveClipData.emplace(it->id, std::move(*it));
  }
}

AudioDataManager::ClipPtr AudioDataManager::GetClip(std::string_view id, float& inherentVolume) const {
  const auto it = liveClipData.find(id);
  if (it == liveClipData.end()) {
    DebugWrapper::LogError("[AudioSystem] Sound id:" + std::string(id) +
                           " is invalid or you are trying to play it in a wrong load level");
    inherentVolume = 1.0f;
    return nullptr;
  }
  inherentVolume = it->second.inherentVolume;
  return it->second.clip;
}

const LiveAudioParameters& AudioDataManager::LiveParameters() {
  if (!liveParameters) LoadLiveParameters();
  return *liveParameters;
}

void AudioDataManager::LoadLiveParameters() {
  const auto path = LiveAudioParameters::FilePath();
  std::error_code ec;
  // A missing file is first written, from the values in memory or else the defaults, so the read
  // below has something to open.
  if (!std::filesystem::exists(path, ec)) SaveLiveParameters();
  // A file of the data folder: never opened when it is not a regular file (a FIFO would block),
  // and read no further than a parameter file can be.
  constexpr size_t kMaxFileBytes = 64 << 10;
  std::string error;
  std::string line = engine::AtomicFile::Read(path, kMaxFileBytes, &error).value_or(std::string());
  if (!error.empty()) {
    engine::Log::Warning("[AudioDataManager] cannot read " + path.string() + " (" + error + "); using the defaults");
  }
  // Only the first line counts, matching the one line that SaveLiveParameters writes; without a
  // line break find returns npos and the whole text is kept.
  line = line.substr(0, line.find('\n'));
  liveParameters = LiveAudioParameters::FromJson(line);
}

void AudioDataManager::SaveLiveParameters() {
  const LiveAudioParameters values = liveParameters.value_or(LiveAudioParameters{});
  const auto path = LiveAudioParameters::FilePath();
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  if (!engine::AtomicFile::Write(path, values.ToJson() + "\n")) {
    engine::Log::Warning("[AudioDataManager] cannot write " + path.string());
  }
}

void AudioDataManager::RequestLiveParameterUpdate(const std::optional<LiveAudioParameters>& parameters) {
  if (parameters) liveParameters = parameters;
  SaveLiveParameters();
  // Reading back makes memory hold what FromJson makes of the file. Without an argument, the
  // values already in memory have overwritten the file first.
  LoadLiveParameters();
}

}  // namespace vantry::Commons::Audio
