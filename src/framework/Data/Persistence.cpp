#include "framework/Data/Persistence.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <vector>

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

std::shared_ptr<SaveFileWriter>& Writer() {
  static std::shared_ptr<SaveFileWriter> writer = std::make_shared<SaveFileWriter>();
  return writer;
}

std::vector<std::byte> ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot open the save file '" + path.string() + "'");
  file.seekg(0, std::ios::end);
  const std::streamoff size = file.tellg();
  if (size < 0) throw std::runtime_error("cannot read the save file '" + path.string() + "'");
  if (static_cast<uint64_t>(size) > Nrbf::NrbfLimits::kMaxFileBytes) {
    throw std::runtime_error("the save file '" + path.string() + "' is " + std::to_string(size) +
                             " bytes, more than a store can be");
  }
  file.seekg(0);
  std::vector<std::byte> bytes(static_cast<size_t>(size));
  if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) {
    throw std::runtime_error("cannot read the save file '" + path.string() + "'");
  }
  return bytes;
}

// Moves an unreadable save file aside, so that no later save replaces what may still be
// recovered from it. Returns the new path, or an empty one when it could not be moved.
std::filesystem::path KeepUnreadable(const std::filesystem::path& path) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  for (int attempt = 1; attempt < 100; ++attempt) {
    std::filesystem::path kept = path;
    kept += std::string(".unreadable-") + stamp + (attempt == 1 ? "" : "-" + std::to_string(attempt));
    std::error_code ec;
    if (std::filesystem::exists(kept, ec)) continue;
    std::filesystem::rename(path, kept, ec);
    return ec ? std::filesystem::path() : kept;
  }
  return {};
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
    const std::vector<std::byte> bytes = ReadWholeFile(path);
    data = Nrbf::StoreReader::Read(bytes);
    engine::Trace::Line("save", "load " + path.string() + ": " + std::to_string(data.Count()) + " entries, " +
                                    std::to_string(bytes.size()) + " bytes");
  } catch (const std::exception& error) {
    data = PersistenceEntries();
    const std::filesystem::path kept = KeepUnreadable(path);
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
}

void Persistence::SetFileWriterForTests(std::shared_ptr<SaveFileWriter> writer) {
  Writer() = writer ? std::move(writer) : std::make_shared<SaveFileWriter>();
}

}  // namespace vantry::Commons::Data
