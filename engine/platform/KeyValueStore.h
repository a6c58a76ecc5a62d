// The key-value settings store (player preferences): ints, floats and strings by key, kept in one
// readable JSON file in the data folder. Static, like the engine facility the game expects.
//
// File: "settings.json", an object of entries each holding one typed value, e.g.
//   { "HapticDisabled": { "int": 1 }, "Volume": { "float": 0.5 }, "AB_COHORT_ASSIGNED": { "string": "B" } }
// Non-finite floats are written as the strings "nan", "inf" and "-inf".
//
// Loaded at first use. A file that cannot be read as such (not JSON, not a regular file, larger
// than kMaxFileBytes) is renamed
// "settings.json.corrupt-<UTC time>", one warning says where it went, and the store starts empty.
// Changes stay in memory until Save (the app saves on pause and quit). Safe to call from any
// thread; not meant for per-frame use (each call looks the key up by name).
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class KeyValueStore {
 public:
  static constexpr const char* kFileName = "settings.json";
  // A settings file holds a handful of short entries; a larger one is set aside like a broken one.
  static constexpr size_t kMaxFileBytes = 1 << 20;

  static bool HasKey(std::string_view key);

  // A getter returns `defaultValue` when the key is missing or holds another type.
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});

  // A setter replaces the key's value and its type.
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);

  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes the file atomically when something changed since the last load or save. Returns
  // false (after a logged warning) when the write failed; the values stay in memory.
  static bool Save();

  // The file in use: "settings.json" in the folder set for tests, else in DataFolder.
  static std::filesystem::path FilePath();

  // Tests: forget the values in memory without saving, so the next call loads again from
  // `folder` (empty: the data folder). ResetEngineForTests does this with the data folder.
  static void ResetForTests(const std::filesystem::path& folder = {});
};

}  // namespace engine
