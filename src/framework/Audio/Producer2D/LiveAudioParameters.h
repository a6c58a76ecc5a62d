// The 2D audio producer's pool sizes and music fade, kept as one line of JSON in the app's data
// folder ("AudioParameters.json"). The file is the user's to edit, so what is read is checked
// and clamped.
#pragma once
#include <array>
#include <filesystem>
#include <string>

namespace vantry::Commons::Audio {

struct LiveAudioParameters {
  static constexpr int kMaxSfxChannels = 64;
  static constexpr int kMaxMusicChannels = 4;
  static constexpr float kMaxFadeSeconds = 30.0f;

  int sfxChannelCount = 24;
  int musicChannelCount = 1;
  float sfxVolumeMultiplier = 1.0f;
  float musicVolumeMultiplier = 1.0f;
  float bgmFadeTime = 1.0f;
  std::array<std::string, 2> lastBGMPlayed{};

  // One line of JSON with the field names as keys.
  std::string ToJson() const;
  // The values of a JSON line; anything unreadable gives the defaults, a wrong or out-of-range
  // value gives that field's default or nearest bound (each logged with what was wrong).
  static LiveAudioParameters FromJson(const std::string& line);

  // The file's path: <data folder>/AudioParameters.json.
  static std::filesystem::path FilePath();
};

}  // namespace vantry::Commons::Audio
