#include "framework/Data/Persistence.h"

#include <optional>
#include <span>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"
#include "framework/Data/Nrbf/NrbfFormat.h"
#include "framework/Data/Nrbf/StoreReader.h"
#include "framework/Data/Nrbf/StoreWriter.h"
#include "framework/Data/PersistenceData.h"

namespace vantry::Commons::Data {

std::atomic<Persistence*> Persistence::instance{nullptr};
std::mutex Persistence::SyncLock;

namespace {

const bool g_resetRegistered = (engine::AddEngineReset([] { Persistence::ResetForTests(); }), true);

std::shared_ptr<SaveFileWriter>& Writer() {
  static std::shared_ptr<SaveFileWriter> writer = std::make_shared<SaveFileWriter>();
  return writer;
}

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::string error;
  std::optional<std::string> bytes = engine::AtomicFile::Read(path, Nrbf::NrbfLimits::kMaxFileBytes, &error);
  if (!bytes) throw std::runtime_error("cannot read the save file '" + path.string() + "': " + error);
  return std::move(*bytes);
}

// What the owners of the known ids store there. A file holding anything else at one of them
// (a text level index, a float coin count, a null) would stop its owner at every read, and be
// saved back so at every pause.
struct KnownId {
  int32_t id;
  const char* name;
  PersistenceValue example;  // a value of the right type
};

const std::vector<KnownId>& KnownIds() {
  using Ids = vantry::ProjectInitializer::Data::PersistenceData;
  static const std::vector<KnownId> ids = {
      {Ids::LevelIndex, "LevelIndex", int32_t{0}},
      {Ids::SoftCurrency, "SoftCurrency", int32_t{0}},
      {Ids::Player, "Player", std::string()},
      {Ids::SoundEffectsMuteState, "SoundEffectsMuteState", false},
      {Ids::PowerUpPersistence, "PowerUpPersistence", std::make_shared<SaveRecords::PowerUpPersistence>()},
      {Ids::LevelEndBestDistance, "LevelEndBestDistance", 0.0f},
      {Ids::StorePersistence, "StorePersistence", std::make_shared<SaveRecords::StorePersistence>()},
      {Ids::ProductClassUnlockPersistence, "ProductClassUnlockPersistence",
       std::make_shared<SaveRecords::ProductClassUnlockPersistence>()},
      {Ids::DailyLoginRewardPersistence, "DailyLoginRewardPersistence",
       std::make_shared<SaveRecords::DailyLoginRewardPersistence>()},
  };
  return ids;
}

bool IsNullRecord(const PersistenceValue& value) {
  return std::visit(
      [](const auto& held) {
        if constexpr (requires { held.get(); }) return held == nullptr;
        return false;
      },
      value);
}

// The known ids whose value in `data` is of another type than their owner stores, each with
// what is wrong ("id 10000 (LevelIndex) holds a string, not an int").
std::vector<std::pair<int32_t, std::string>> WrongTypes(const PersistenceEntries& data) {
  std::vector<std::pair<int32_t, std::string>> wrong;
  for (const KnownId& known : KnownIds()) {
    const PersistenceValue* value = data.Find(known.id);
    if (value == nullptr || (value->index() == known.example.index() && !IsNullRecord(*value))) continue;
    const auto withArticle = [](std::string kind) { return (kind == "int" ? "an " : "a ") + kind; };
    const std::string held = IsNullRecord(*value) ? "null" : PersistenceValueKindName(*value);
    wrong.emplace_back(known.id, "id " + std::to_string(known.id) + " (" + known.name + ") holds " +
                                     withArticle(held) + ", not " + withArticle(PersistenceValueKindName(known.example)));
  }
  return wrong;
}

}  // namespace

Persistence& Persistence::Instance() {
  if (Persistence* existing = instance.load(std::memory_order_acquire)) return *existing;
  std::lock_guard lock(SyncLock);
  if (Persistence* existing = instance.load(std::memory_order_relaxed)) return *existing;
  auto* created = new Persistence();
  instance.store(created, std::memory_order_release);
  created->Load();
  return *created;
}

std::filesystem::path Persistence::FilePath() { return engine::DataFolder::Path() / kFileName; }

void Persistence::Load() {
  const std::filesystem::path path = FilePath();
  data = PersistenceEntries();
  engine::AtomicFile::RemoveStaleTemps(path);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    engine::Trace::Line("save", "load " + path.string() + ": no file, empty store");
    return;
  }
  std::string bytes;
  try {
    bytes = ReadWholeFile(path);
    data = Nrbf::StoreReader::Read(std::as_bytes(std::span(bytes)));
    engine::Trace::Line("save", "load " + path.string() + ": " + std::to_string(data.Count()) + " entries, " +
                                    std::to_string(bytes.size()) + " bytes");
  } catch (const std::exception& error) {
    data = PersistenceEntries();
    // Set aside before anything can save over it: it may still be recovered by hand.
    const std::filesystem::path kept = engine::AtomicFile::MoveAside(path, "unreadable");
    const std::string where = kept.empty() ? "it could not be moved aside" : "it was kept as " + kept.string();
    engine::Log::Warning("[Persistence] the save file " + path.string() + " could not be read (" + error.what() +
                         "); " + where + ", and the game goes on with an empty store");
    engine::Trace::Line("save", "load " + path.string() + ": unreadable, " + where);
    throw;
  }
  const std::vector<std::pair<int32_t, std::string>> wrong = WrongTypes(data);
  if (wrong.empty()) return;
  // The file as it was is kept first; then each such id starts over from its reader's default.
  const std::filesystem::path kept = engine::AtomicFile::KeepCopy(path, bytes, "wrongtype");
  std::string what;
  for (const auto& [id, problem] : wrong) {
    data.Remove(id);
    what += (what.empty() ? "" : "; ") + problem;
  }
  const std::string where = kept.empty() ? "no copy of it could be kept" : "a copy was kept as " + kept.string();
  engine::Log::Warning("[Persistence] the save file " + path.string() + ": " + what + "; " + where +
                       ", and those ids start over from their defaults");
  engine::Trace::Line("save", "load " + path.string() + ": " + std::to_string(wrong.size()) +
                                  " ids of the wrong type reset, " + where);
}

void Persistence::Save() {
  const std::filesystem::path path = FilePath();
  const std::vector<std::byte> bytes = Nrbf::StoreWriter::Write(data);
  try {
    Writer()->Replace(path, bytes);
  } catch (const std::exception& error) {
    lastSaveFailed = true;
    engine::Trace::Line("save", "failed " + path.string() + ": " + error.what());
    throw;
  }
  lastSaveFailed = false;
  engine::Trace::Line("save", "wrote " + path.string() + " (" + std::to_string(bytes.size()) + " bytes)");
}

void Persistence::WrongType(int32_t dataType, const PersistenceValue& stored, const char* asked) {
  throw PersistenceTypeError("Persistence: id " + std::to_string(dataType) + " holds a " +
                             PersistenceValueKindName(stored) + ", not a " + asked);
}

void Persistence::ResetForTests() {
  std::lock_guard lock(SyncLock);
  delete instance.exchange(nullptr);
  Writer() = std::make_shared<SaveFileWriter>();
}

void Persistence::SetFileWriterForTests(std::shared_ptr<SaveFileWriter> writer) {
  Writer() = writer ? std::move(writer) : std::make_shared<SaveFileWriter>();
}

}  // namespace vantry::Commons::Data
