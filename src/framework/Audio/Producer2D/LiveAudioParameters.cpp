/*
 * Turns the audio settings into one line of JSON and back, so that a hand-edited file still yields
 * usable values. FromJson starts from a default object and lets ReadCount and ReadFloat overwrite
 * one field at a time, so a key that is absent or has the wrong type costs only its own default.
 * Neither direction touches the disk here; FilePath only names the place.
 */
#include "framework/Audio/Producer2D/LiveAudioParameters.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"

namespace vantry::Commons::Audio {

namespace {

void Warn(const std::string& what) { engine::Log::Warning("[AudioParameters] " + what); }

// `out` must already hold the default: it is left alone when the key is absent or not a number.
// With max 64, a value of 100 is stored as 64 and 0 as 1, both with a warning.
void ReadCount(const nlohmann::json& doc, const char* key, int& out, int max) {
  if (!doc.contains(key)) return;
  const auto& v = doc[key];
  if (!v.is_number()) {
    Warn(std::string(key) + " is not a number; using " + std::to_string(out));
    return;
  }
  const double read = v.get<double>();
  // NaN would pass through clamp unchanged, and converting it to int is undefined, so this test
  // has to precede the cast.
  if (!std::isfinite(read)) return;
  const int clamped = static_cast<int>(std::clamp(read, 1.0, static_cast<double>(max)));
  if (clamped != read) Warn(std::string(key) + " " + v.dump() + " is outside 1.." + std::to_string(max) + "; using " + std::to_string(clamped));
  out = clamped;
}

void ReadFloat(const nlohmann::json& doc, const char* key, float& out, float min, float max) {
  if (!doc.contains(key)) return;
  const auto& v = doc[key];
  if (!v.is_number() || !std::isfinite(v.get<double>())) {
    Warn(std::string(key) + " is not a number; using " + std::to_string(out));
    return;
  }
  out = std::clamp(v.get<float>(), min, max);
}

}  // namespace

std::string LiveAudioParameters::ToJson() const {
  const nlohmann::json doc = {{"sfxChannelCount", sfxChannelCount},
                              {"musicChannelCount", musicChannelCount},
                              {"sfxVolumeMultiplier", sfxVolumeMultiplier},
                              {"musicVolumeMultiplier", musicVolumeMultiplier},
                              {"bgmFadeTime", bgmFadeTime},
                              {"lastBGMPlayed", lastBGMPlayed}};
  return doc.dump();
}

LiveAudioParameters LiveAudioParameters::FromJson(const std::string& line) {
  LiveAudioParameters p;
  // The false argument turns off exceptions: text that does not parse comes back as a discarded
  // value, tested next.
  const nlohmann::json doc = nlohmann::json::parse(line, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    // An empty line gives the defaults without a warning.
    if (!line.empty()) Warn("the file is not a JSON object; using the defaults");
    return p;
  }
  ReadCount(doc, "sfxChannelCount", p.sfxChannelCount, kMaxSfxChannels);
  ReadCount(doc, "musicChannelCount", p.musicChannelCount, kMaxMusicChannels);
  ReadFloat(doc, "sfxVolumeMultiplier", p.sfxVolumeMultiplier, 0.0f, 1.0f);
  ReadFloat(doc, "musicVolumeMultiplier", p.musicVolumeMultiplier, 0.0f, 1.0f);
  ReadFloat(doc, "bgmFadeTime", p.bgmFadeTime, 0.0f, kMaxFadeSeconds);
  if (doc.contains("lastBGMPlayed") && doc["lastBGMPlayed"].is_array()) {
    const auto& a = doc["lastBGMPlayed"];
    // Both sizes bound the loop: extra array entries are ignored, and slots without a string entry
    // stay empty.
    for (size_t i = 0; i < p.lastBGMPlayed.size() && i < a.size(); ++i) {
      if (a[i].is_string()) p.lastBGMPlayed[i] = a[i].get<std::string>();
    }
  }
  return p;
}

std::filesystem::path LiveAudioParameters::FilePath() { return engine::DataFolder::Path() / "AudioParameters.json"; }

}  // namespace vantry::Commons::Audio
