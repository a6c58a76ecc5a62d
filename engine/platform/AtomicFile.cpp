#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

AtomicFile::StepHook& Hook() {
  static AtomicFile::StepHook hook;
  return hook;
}

void Reached(AtomicFile::Step step) {
  if (Hook()) Hook()(step);
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool Fail(const std::filesystem::path& path, const std::filesystem::path& temp, int fd, const char* what) {
  const std::string reason = std::strerror(errno);
  if (fd >= 0) ::close(fd);
  ::unlink(temp.c_str());
  Log::Warning("[AtomicFile] could not write '" + path.string() + "' (" + what + ": " + reason +
               "); the previous file is kept");
  return false;
}

void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // Best effort: the rename itself is already atomic.
  ::close(fd);
}

std::string Timestamp() {
  const Clock::DateTime t = Clock::ToUtcDateTime(Clock::UtcNow());
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return text;
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::path temp = path;
  temp += ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(path, temp, fd, "open");
  Reached(Step::TempOpened);
  const size_t half = bytes.size() / 2;
  if (!WriteAll(fd, bytes.data(), half)) return Fail(path, temp, fd, "write");
  Reached(Step::HalfWritten);
  if (!WriteAll(fd, bytes.data() + half, bytes.size() - half)) return Fail(path, temp, fd, "write");
  Reached(Step::Written);
  if (::fsync(fd) != 0) return Fail(path, temp, fd, "fsync");
  Reached(Step::Synced);
  if (::close(fd) != 0) return Fail(path, temp, -1, "close");
  if (::rename(temp.c_str(), path.c_str()) != 0) return Fail(path, temp, -1, "rename");
  Reached(Step::Renamed);
  SyncFolder(path.parent_path());
  return true;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path, std::string* error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    if (error != nullptr) *error = "it is a folder";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error != nullptr) *error = std::strerror(errno);
    return std::nullopt;
  }
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) {
    if (error != nullptr) *error = "read error";
    return std::nullopt;
  }
  return std::move(content).str();
}

std::filesystem::path AtomicFile::MoveAside(const std::filesystem::path& path, std::string_view reason) {
  std::filesystem::path base = path;
  base += "." + std::string(reason) + "-" + Timestamp();
  std::filesystem::path aside = base;
  std::error_code ec;
  for (int n = 1; std::filesystem::exists(aside, ec); ++n) {
    aside = base;
    aside += "-" + std::to_string(n);
  }
  std::filesystem::rename(path, aside, ec);
  if (ec) {
    Log::Warning("[AtomicFile] could not move '" + path.string() + "' aside: " + ec.message());
    return {};
  }
  return aside;
}

void AtomicFile::SetStepHook(StepHook hook) { Hook() = std::move(hook); }

}  // namespace engine
