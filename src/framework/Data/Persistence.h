// The process-wide store of the player's progress: a map from data id to value, loaded from the
// save file "playerData.dat" in the data folder on first use and written back whole by Save.
// Used on the main thread only; a lock guards only the creation of the instance.
#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "framework/Data/PersistenceEntries.h"
#include "framework/Data/SaveFileWriter.h"

namespace vantry::Commons::Data {

// A value asked for with a type other than the one stored under its id.
class PersistenceTypeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Persistence {
 public:
  static constexpr const char* kFileName = "playerData.dat";

  // The single store, created and loaded on first use. When the save file cannot be read (or is
  // not a regular file, or is over the size cap), the first call throws the read error (after
  // the file was kept aside under a timestamped name and a warning said where); the store is
  // then empty and every later call returns it. A known id holding a value of another type than
  // its owner stores (a text level index, a float coin count, a null) is dropped, so its reader
  // gets its default, after a copy of the file was kept and a warning named the id.
  static Persistence& Instance();
  // Whether the store has been loaded in this process (Instance() loads it).
  static bool Exists() { return instance.load() != nullptr; }

  // The value under the id, of type T (bool, int32_t, float, std::string or a record pointer).
  // An absent id first stores the default, so a record passed as default becomes the stored
  // one and the caller's changes to it are changes to the store. Throws PersistenceTypeError
  // when the id holds another type.
  template <class T>
  T GetData(int32_t dataType, T defaultValue);
  std::string GetData(int32_t dataType, const char* defaultValue) { return GetData(dataType, std::string(defaultValue)); }
  // Stores the value under the id, replacing any earlier one. Never writes the file.
  // T may also be a PersistenceValue (copying between stores).
  template <class T>
  void SetData(int32_t dataType, T value);
  void SetData(int32_t dataType, const char* value) { SetData(dataType, std::string(value)); }

  // Writes the whole store to the save file: a crash at any point leaves the old file or the
  // new one. Write failures propagate, after a "save failed" trace line.
  void Save();
  // Whether the last Save of this instance failed: the app ends with an error when its final
  // save does not reach the file, rather than reporting success.
  bool LastSaveFailed() const { return lastSaveFailed; }
  // Does nothing.
  void Bootstrap() {}

  const PersistenceEntries& Entries() const { return data; }
  static std::filesystem::path FilePath();

  // Tests only (also part of engine::ResetEngineForTests): forgets the instance, so the next
  // Instance() loads the file again, and restores the real file writer.
  static void ResetForTests();
  // Tests only: replaces how the file is written (nullptr restores the real writer).
  static void SetFileWriterForTests(std::shared_ptr<SaveFileWriter> writer);

 private:
  Persistence() = default;
  void Load();
  [[noreturn]] static void WrongType(int32_t dataType, const PersistenceValue& stored, const char* asked);

  template <class T, class Variant>
  struct IsAlternative;
  template <class T, class... Alternatives>
  struct IsAlternative<T, std::variant<Alternatives...>> {
    static constexpr bool value = (std::is_same_v<T, Alternatives> || ...);
  };
  template <class T>
  static constexpr bool kSupported = IsAlternative<T, PersistenceValue>::value && !std::is_same_v<T, std::monostate>;

  PersistenceEntries data;

  static std::atomic<Persistence*> instance;
  bool lastSaveFailed = false;
  static std::mutex SyncLock;
};

template <class T>
T Persistence::GetData(int32_t dataType, T defaultValue) {
  static_assert(kSupported<T>, "the store holds bool, int32_t, float, std::string and save records");
  const PersistenceValue* stored = data.Find(dataType);
  if (stored == nullptr) {
    SetData(dataType, defaultValue);
    return defaultValue;
  }
  if (const T* value = std::get_if<T>(stored)) return *value;
  // A null reads as an empty text or a null record, as a cast of null would.
  if constexpr (std::is_same_v<T, std::string> || !std::is_arithmetic_v<T>) {
    if (std::holds_alternative<std::monostate>(*stored)) return T{};
  }
  WrongType(dataType, *stored, PersistenceValueKindName(PersistenceValue(std::move(defaultValue))));
}

template <class T>
void Persistence::SetData(int32_t dataType, T value) {
  static_assert(kSupported<T> || std::is_same_v<T, PersistenceValue>, "the store holds bool, int32_t, float, std::string and save records");
  data.Set(dataType, PersistenceValue(std::move(value)));
}

}  // namespace vantry::Commons::Data
