// The 2D audio producer's clip list, id -> AudioEntry, read from the content file
// "Data/AudioRegistry" (JSON of fixed records; see assets/README.md). The game never writes it:
// a missing or unreadable file gives an empty registry and a warning.
#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "framework/Audio/Producer2D/AudioEntry.h"

class AudioRegistry {
 public:
  static constexpr const char* kAssetPath = "Data/AudioRegistry";

  // Loads on construction.
  AudioRegistry();

  void Initialize() { Load(); }
  void Load();
  // For authoring tools: writes the registry as JSON to `file`. False (logged) when it cannot.
  bool Save(const std::filesystem::path& file) const;
  // The entries of one load level; none when there is no data.
  std::optional<std::map<std::string, AudioEntry>> GetLoadLevel(int level) const;
  // An empty registry (nothing is written).
  void Reset() { data = std::map<std::string, AudioEntry>(); }
  void Kill() { data.reset(); }

  std::optional<std::map<std::string, AudioEntry>> data;
};
