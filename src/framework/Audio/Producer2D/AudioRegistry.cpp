/*
 * Reads and writes the table of clip entries, keyed by id, and hands out copies filtered by load
 * level. Loading is all or nothing: ReadEntry throws on the first fault it meets, and Load catches
 * it, logs it and leaves an empty table, so one bad entry among ten means no clips, not nine.
 */
#include "framework/Audio/Producer2D/AudioRegistry.h"

#include "engine/assets/Assets.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Log.h"

namespace {

// Every field is checked by hand: the file may only describe AudioEntry records.
AudioEntry ReadEntry(const engine::Json& json, const std::string& id) {
  const auto fail = [&](const std::string& what) {
    throw engine::LoadError("audio registry entry \"" + id + "\": " + what);
  };
  if (!json.is_object()) fail("expected an object");
  // Fields the file omits keep AudioEntry's defaults, so an entry with just a path loads at level
  // 0 with volume 1.
  AudioEntry entry;
  for (const auto& [key, value] : json.items()) {
    if (key == "path") {
      if (!value.is_string()) fail("\"path\" must be a string");
      entry.path = value.get<std::string>();
    } else if (key == "loadLevel" || key == "type" || key == "loadType") {
      // A fraction such as 1.5 is refused here, where get<int> would cut it to 1 without
      // complaint.
      if (!value.is_number_integer()) fail("\"" + key + "\" must be a whole number");
      (key == "loadLevel" ? entry.loadLevel : key == "type" ? entry.type : entry.loadType) = value.get<int>();
    } else if (key == "inherentVolume") {
      if (!value.is_number()) fail("\"inherentVolume\" must be a number");
      entry.inherentVolume = value.get<float>();
    } else if (key.empty() || key[0] != '$') {
      // Keys beginning with '$' are skipped; a misspelling such as "loadlevel" ends here.
      fail("unknown field \"" + key + "\"");
    }
  }
  return entry;
}

}  // namespace

AudioRegistry::AudioRegistry() { Load(); }

void AudioRegistry::Load() {
  // An empty map rather than no value, so after a failed load GetLoadLevel returns an empty result
  // instead of nullopt.
  data = std::map<std::string, AudioEntry>();
  if (!engine::Assets::Exists(std::string(kAssetPath) + ".json")) {
    engine::Log::Warning(std::string("[AudioRegistry] no ") + engine::Assets::DisplayName(kAssetPath) +
                         "; the 2D audio producer has no clips");
    return;
  }
  try {
    const engine::Json doc = engine::Assets::ReadJson(kAssetPath);
    if (!doc.is_object() || !doc.contains("data") || !doc["data"].is_object()) {
      throw engine::LoadError("expected an object with \"data\": {id: entry}");
    }
    std::map<std::string, AudioEntry> read;
    for (const auto& [id, entry] : doc["data"].items()) read.emplace(id, ReadEntry(entry, id));
    data = std::move(read);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("[AudioRegistry] ") + engine::Assets::DisplayName(kAssetPath) + ": " + e.what() +
                       "; the 2D audio producer has no clips");
  }
}

bool AudioRegistry::Save(const std::filesystem::path& file) const {
  engine::Json entries = engine::Json::object();
  if (data) {
    for (const auto& [id, e] : *data) {
      // All five fields are written, defaults included; keys beginning with '$' were not kept on
      // loading and are absent from the output.
      entries[id] = {{"path", e.path}, {"loadLevel", e.loadLevel}, {"inherentVolume", e.inherentVolume},
                     {"type", e.type}, {"loadType", e.loadType}};
    }
  }
  const engine::Json doc = {{"data", entries}};
  std::error_code ec;
  // The error code is not checked, as a directory that could not be made shows up as a failed
  // write below.
  std::filesystem::create_directories(file.parent_path(), ec);
  if (!engine::AtomicFile::Write(file, doc.dump(2) + "\n")) {
    engine::Log::Error("[AudioRegistry] cannot write " + file.string());
    return false;
  }
  return true;
}

std::optional<std::map<std::string, AudioEntry>> AudioRegistry::GetLoadLevel(int level) const {
  if (!data) return std::nullopt;
  std::map<std::string, AudioEntry> out;
  for (const auto& [id, entry] : *data) {
    if (entry.loadLevel == level) out.emplace(id, entry);
  }
  return out;
}
