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
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  if (!ec && size > Nrbf::NrbfLimits::kMaxFileBytes) {
    throw std::runtime_error("the save file '" + path.string() + "' is " + std::to_string(size) +
                             " bytes, more than a store can be");
  }
  std::string error;
  std::optional<std::string> bytes = engine::AtomicFile::Read(path, &error);
  if (!bytes) throw std::runtime_error("cannot read the save file '" + path.string() + "': " + error);
  return std::move(*bytes);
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
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    engine::Trace::Line("save", "load " + path.string() + ": no file, empty store");
    return;
  }
  try {
    const std::string bytes = ReadWholeFile(path);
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
}

void Persistence::Save() {
  const std::filesystem::path path = FilePath();
  const std::vector<std::byte> bytes = Nrbf::StoreWriter::Write(data);
  Writer()->Replace(path, bytes);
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
