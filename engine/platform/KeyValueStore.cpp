/*
 * Keeps typed settings in memory and stores them as one JSON file. The first access to a value
 * loads the file; after that, reads and edits touch only memory, and edits set a dirty flag that
 * makes Save write. One mutex guards the whole store, including file access. A file that cannot be
 * read or parsed is moved aside and the store starts empty.
 */
#include "engine/platform/KeyValueStore.h"

#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <variant>

#include "engine/core/Loop.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageText.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

struct Store {
  std::mutex mutex;
  // std::less<> lets find take a string_view without building a std::string.
  std::map<std::string, Value, std::less<>> values;
  std::filesystem::path folder;  // Empty: DataFolder::Path().
  bool loaded = false;
  // True while memory holds edits that the file does not have yet.
  bool dirty = false;
};

Store& TheStore() {
  static Store store;
  return store;
}

std::filesystem::path PathOf(const Store& store) {
  return (store.folder.empty() ? DataFolder::Path() : store.folder) / KeyValueStore::kFileName;
}

// JSON has no NaN or infinity, and the library would write them as null, so they are stored as
// text that FloatFromJson turns back.
nlohmann::json FloatToJson(float value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  return value;
}

float FloatFromJson(const nlohmann::json& j, const std::string& key) {
  // Floats are widened to double when stored, so 0.1f is written as 0.10000000149011612 and
  // narrows back to the same float.
  if (j.is_number()) return static_cast<float>(j.get<double>());
  if (j.is_string()) {
    const auto& text = j.get_ref<const std::string&>();
    if (text == "nan") return std::numeric_limits<float>::quiet_NaN();
    if (text == "inf") return std::numeric_limits<float>::infinity();
    if (text == "-inf") return -std::numeric_limits<float>::infinity();
  }
  throw std::runtime_error("entry " + Quoted(key) + " has a float that is not a number");
}

// Parses the whole file or throws with the reason; never returns half a store.
std::map<std::string, Value, std::less<>> Parse(const std::string& text) {
  const nlohmann::json root = nlohmann::json::parse(text);  // Throws on bad JSON.
  if (!root.is_object()) throw std::runtime_error("the file is not a JSON object");
  std::map<std::string, Value, std::less<>> values;
  for (const auto& [key, entry] : root.items()) {
    if (!entry.is_object() || entry.size() != 1) {
      throw std::runtime_error("entry " + Quoted(key) + " is not one typed value");
    }
    const std::string& type = entry.begin().key();
    const nlohmann::json& value = entry.begin().value();
    if (type == "int") {
      if (!value.is_number_integer()) throw std::runtime_error("entry " + Quoted(key) + " has an int that is not an integer");
      const auto n = value.get<std::int64_t>();
      // is_number_integer also holds for unsigned values, and those above the int64 range wrap:
      // 18446744073709551615 becomes -1 in n and would pass the first two tests. The unsigned
      // comparison catches it.
      if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max() ||
          (value.is_number_unsigned() && value.get<std::uint64_t>() > std::numeric_limits<int>::max())) {
        throw std::runtime_error("entry " + Quoted(key) + " has an int out of range");
      }
      values.emplace(key, static_cast<int>(n));
    } else if (type == "float") {
      values.emplace(key, FloatFromJson(value, key));
    } else if (type == "string") {
      if (!value.is_string()) throw std::runtime_error("entry " + Quoted(key) + " has a string that is not text");
      values.emplace(key, value.get<std::string>());
    } else {
      throw std::runtime_error("entry " + Quoted(key) + " has an unknown type " + Quoted(type));
    }
  }
  return values;
}

// Each value is wrapped in an object naming its type, such as "lives": {"int": 3}, so that an int
// and a float with the same digits stay distinct. The map is sorted by key, so equal content gives
// equal text.
std::string Serialize(const std::map<std::string, Value, std::less<>>& values) {
  nlohmann::json root = nlohmann::json::object();
  for (const auto& [key, value] : values) {
    if (const int* i = std::get_if<int>(&value)) {
      root[key] = {{"int", *i}};
    } else if (const float* f = std::get_if<float>(&value)) {
      root[key] = {{"float", FloatToJson(*f)}};
    } else {
      root[key] = {{"string", std::get<std::string>(value)}};
    }
  }
  return root.dump(2) + "\n";
}

// The caller must hold store.mutex.
void LoadLocked(Store& store) {
  if (store.loaded) return;
  // Set before the file is touched, so a missing or unreadable file is dealt with once and not
  // again at the next access.
  store.loaded = true;
  store.dirty = false;
  store.values.clear();
  const std::filesystem::path path = PathOf(store);
  // Runs before this store's first write, since Save does nothing until a load has happened.
  AtomicFile::RemoveStaleTemps(path);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  std::string reason;
  try {
    std::string error;
    const std::optional<std::string> text = AtomicFile::Read(path, KeyValueStore::kMaxFileBytes, &error);
    if (!text) throw std::runtime_error("cannot read it: " + error);
    store.values = Parse(*text);
    return;
  } catch (const std::exception& e) {  // nlohmann's parse errors derive from std::exception.
    reason = Printable(e.what());
  }
  store.values.clear();
  // Frees the name, so that the next Save does not replace the unreadable content. dirty stays
  // false, so no new file is written until an edit is made.
  const std::filesystem::path aside = AtomicFile::MoveAside(path, "corrupt");
  Log::Warning("[KeyValueStore] the settings file '" + path.string() + "' is unreadable (" + reason + "); " +
               (aside.empty() ? std::string("it could not be moved aside") : "kept it as '" + aside.string() + "'") +
               " and started with no settings");
}

template <typename T>
T Get(std::string_view key, T defaultValue) {
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  LoadLocked(store);
  const auto it = store.values.find(key);
  if (it == store.values.end()) return defaultValue;
  // A value of another type counts as absent and is not converted: after SetInt(key, 3),
  // GetFloat(key, 1.5f) returns 1.5.
  if (const T* value = std::get_if<T>(&it->second)) return *value;
  return defaultValue;
}

void Set(std::string_view key, Value value) {
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  // Loading must come before the edit: a later load would clear the new value, and a Save without
  // it would drop the other entries of the file.
  LoadLocked(store);
  const auto it = store.values.find(key);
  if (it == store.values.end()) {
    store.values.emplace(std::string(key), std::move(value));
  } else {
    // The new value may have another type, which then replaces the old one.
    it->second = std::move(value);
  }
  // Set even when the new value equals the old one.
  store.dirty = true;
}

const bool g_resetRegistered = (AddEngineReset([] { KeyValueStore::ResetForTests(); }), true);

}  // namespace

bool KeyValueStore::HasKey(std::string_view key) {
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  LoadLocked(store);
  return store.values.find(key) != store.values.end();
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) { return Get<int>(key, defaultValue); }
float KeyValueStore::GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }
std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) {
  // The template argument is spelled out because std::string_view is not one of the stored types.
  return Get<std::string>(key, std::string(defaultValue));
}

void KeyValueStore::SetInt(std::string_view key, int value) { Set(key, value); }
void KeyValueStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void KeyValueStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void KeyValueStore::DeleteKey(std::string_view key) {
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  LoadLocked(store);
  if (const auto it = store.values.find(key); it != store.values.end()) {
    store.values.erase(it);
    store.dirty = true;
  }
}

void KeyValueStore::DeleteAll() {
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  LoadLocked(store);
  // Checked before clearing. On an empty store dirty keeps its state, so an earlier deletion that
  // is not saved yet still reaches the file.
  if (!store.values.empty()) store.dirty = true;
  store.values.clear();
}

bool KeyValueStore::Save() {
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  // With nothing loaded there can be no edits, so an unused store neither reads nor creates a
  // file.
  if (!store.loaded || !store.dirty) return true;
  // On failure dirty stays set and the values stay in memory, so a later Save tries again.
  if (!AtomicFile::Write(PathOf(store), Serialize(store.values))) return false;
  store.dirty = false;
  return true;
}

std::filesystem::path KeyValueStore::FilePath() {
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  // With no folder set this asks DataFolder::Path(), which may create the folder or throw.
  return PathOf(store);
}

void KeyValueStore::ResetForTests(const std::filesystem::path& folder) {
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  store.values.clear();
  store.folder = folder;
  // Edits that were not saved are dropped, and the next access loads from the given folder, or
  // from the data folder when it is empty.
  store.loaded = false;
  store.dirty = false;
}

}  // namespace engine
