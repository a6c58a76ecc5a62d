/*
 * Replaces, reads and sets aside whole files through POSIX calls. A write goes to a fresh temp
 * file beside the target and reaches the target's name only by a rename, after the data is synced;
 * a step that fails before that goes through one helper that cleans up and reports. Reading checks
 * the file type before and after opening and caps the size. Files set aside or copied get a
 * timestamped name that is free at that moment. The test hook is the one piece of state shared
 * between calls.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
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

// write may take fewer bytes than asked, so the loop moves on by what was taken: 10 bytes with 4
// accepted leave 6 for the next call. A signal that interrupts the call is no error and the same
// bytes are tried again.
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

// "<name>.tmp-<16 hex digits>": unguessable, so nothing can be planted at it in advance, and
// different for every write, so two processes never share one.
std::filesystem::path TempName(const std::filesystem::path& path) {
  // One generator per thread, so concurrent writers need no lock. The process id goes into the
  // upper half of the seed.
  thread_local std::mt19937_64 random(std::random_device{}() ^ (static_cast<uint64_t>(::getpid()) << 32));
  char suffix[24];
  std::snprintf(suffix, sizeof suffix, ".tmp-%016llx", static_cast<unsigned long long>(random()));
  // The suffix is appended to the full path, which keeps the temp file in the target's folder:
  // rename cannot cross file systems.
  std::filesystem::path temp = path;
  return temp += suffix;
}

bool IsRegularFile(const std::filesystem::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// `temp` is the file this write created (removed again), or empty when none was created.
bool Fail(const std::filesystem::path& path, const std::filesystem::path& temp, int fd, const char* what,
          std::string* error) {
  // Taken first, because close, unlink and lstat below may overwrite errno.
  const std::string reason = std::strerror(errno);
  if (fd >= 0) ::close(fd);
  if (!temp.empty()) ::unlink(temp.c_str());
  const std::string outcome = IsRegularFile(path) ? "the previous file is kept"
                                                  : "there is no earlier file, so nothing is saved yet";
  const std::string message = std::string(what) + ": " + reason + "; " + outcome;
  Log::Warning("[AtomicFile] could not write '" + path.string() + "' (" + message + ")");
  if (error != nullptr) *error = message;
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

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

std::string TooLarge(size_t maxBytes) {
  return "it is larger than " + std::to_string(maxBytes) + " bytes, more than such a file can be";
}

// A free name "<path>.<reason>-<timestamp>[-N]" beside the file.
std::filesystem::path AsideName(const std::filesystem::path& path, std::string_view reason) {
  std::filesystem::path base = path;
  base += "." + std::string(reason) + "-" + Timestamp();
  std::filesystem::path aside = base;
  std::error_code ec;
  // Timestamps have a resolution of one second, so a second file in the same second finds
  // "a.corrupt-20240102-030405" taken and gets "-1" at the end. symlink_status does not follow
  // links, so a dangling link counts as taken too.
  for (int n = 1; std::filesystem::symlink_status(aside, ec).type() != std::filesystem::file_type::not_found; ++n) {
    aside = base;
    aside += "-" + std::to_string(n);
  }
  return aside;
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
  std::filesystem::path temp;
  int fd = -1;
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    temp = TempName(path);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    // Only a name that is already taken is worth another try with a new random name; other errors,
    // such as a missing folder, would repeat.
    if (fd < 0 && errno != EEXIST) break;
  }
  // The temp path is passed empty because this call created nothing: unlinking the last name tried
  // could delete a file that belongs to another writer.
  if (fd < 0) return Fail(path, {}, fd, "open", error);
  Reached(Step::TempOpened);
  // Split in two only so that the hook can stop with part of the data on disk: 5 bytes are written
  // as 2 and then 3.
  const size_t half = bytes.size() / 2;
  if (!WriteAll(fd, bytes.data(), half)) return Fail(path, temp, fd, "write", error);
  Reached(Step::HalfWritten);
  if (!WriteAll(fd, bytes.data() + half, bytes.size() - half)) return Fail(path, temp, fd, "write", error);
  Reached(Step::Written);
  // Must come before the rename. Otherwise a power cut could leave the target's name on a file
  // whose data never reached the disk.
  if (::fsync(fd) != 0) return Fail(path, temp, fd, "fsync", error);
  Reached(Step::Synced);
  // From here on Fail gets -1: the descriptor is gone even when close reports an error, and a
  // second close could hit one that another thread has just opened.
  if (::close(fd) != 0) return Fail(path, temp, -1, "close", error);
  if (::rename(temp.c_str(), path.c_str()) != 0) return Fail(path, temp, -1, "rename", error);
  Reached(Step::Renamed);
  SyncFolder(path.parent_path());
  return true;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path, size_t maxBytes, std::string* error) {
  const auto fail = [error](std::string why) -> std::optional<std::string> {
    if (error != nullptr) *error = std::move(why);
    return std::nullopt;
  };
  // Checked before opening: opening a FIFO blocks and opening a device may act on it.
  struct stat st {};
  // stat follows links, so a link to a regular file is accepted.
  if (::stat(path.c_str(), &st) != 0) return fail(std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return fail(std::string("it is ") + KindOf(st.st_mode) + ", not a regular file");
  // O_NONBLOCK keeps the open from hanging if a FIFO took the file's place after the check, and
  // O_NOCTTY keeps a terminal from becoming the controlling one.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return fail(std::strerror(errno));
  // The path may have been replaced since the check.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail("it is not a regular file");
  }
  if (static_cast<uintmax_t>(st.st_size) > maxBytes) {
    ::close(fd);
    return fail(TooLarge(maxBytes));
  }
  std::string content;
  // The extra byte lets an unchanged file end without growing the buffer: 10 bytes go into a
  // buffer of 11, and the next read returns 0.
  content.resize(static_cast<size_t>(st.st_size) + 1);
  size_t used = 0;
  while (true) {
    if (used == content.size()) {
      // The file grew while it was read; read on only up to the cap.
      if (content.size() > maxBytes) {
        ::close(fd);
        return fail(TooLarge(maxBytes));
      }
      // With a cap of 100 and a file first seen at 60 bytes, the buffer goes from 61 to 101, not
      // 122. If all 101 fill up, the file is over the cap and the check above ends the read.
      content.resize(std::min(content.size() * 2, maxBytes + 1));
    }
    const ssize_t n = ::read(fd, content.data() + used, content.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      const std::string why = std::strerror(errno);
      ::close(fd);
      return fail("read error: " + why);
    }
    if (n == 0) break;
    used += static_cast<size_t>(n);
  }
  ::close(fd);
  if (used > maxBytes) return fail(TooLarge(maxBytes));
  content.resize(used);
  return content;
}

std::filesystem::path AtomicFile::MoveAside(const std::filesystem::path& path, std::string_view reason) {
  const std::filesystem::path aside = AsideName(path, reason);
  std::error_code ec;
  std::filesystem::rename(path, aside, ec);
  if (ec) {
    Log::Warning("[AtomicFile] could not move '" + path.string() + "' aside: " + ec.message());
    return {};
  }
  return aside;
}

std::filesystem::path AtomicFile::KeepCopy(const std::filesystem::path& path, std::string_view bytes,
                                           std::string_view reason) {
  const std::filesystem::path copy = AsideName(path, reason);
  const int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  // The steps stop at the first failure, so errno still belongs to it when the next line reads it.
  const bool ok = fd >= 0 && WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
  const std::string reasonText = std::strerror(errno);
  // close stands before ok in the condition so that the descriptor is closed after a failed write
  // as well. A partial copy is then removed.
  if (fd >= 0 && ::close(fd) == 0 && ok) return copy;
  if (fd >= 0) ::unlink(copy.c_str());
  Log::Warning("[AtomicFile] could not keep a copy of '" + path.string() + "': " + reasonText);
  return {};
}

void AtomicFile::RemoveStaleTemps(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  const std::string legacy = name + ".tmp";
  const std::string prefix = name + ".tmp-";
  std::error_code ec;
  // An error, such as a folder that cannot be listed, just ends the sweep, since leftover temp
  // files do no harm to a later write.
  for (std::filesystem::directory_iterator it(path.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (entry != legacy && !entry.starts_with(prefix)) continue;
    std::error_code statusError;
    // A link to a folder is not a folder here, so the link itself is unlinked. A real folder with
    // a matching name is left alone.
    if (it->symlink_status(statusError).type() == std::filesystem::file_type::directory) continue;
    if (::unlink(it->path().c_str()) == 0) {
      Log::Info("[AtomicFile] removed '" + it->path().string() + "', left by a write that was cut off");
    }
  }
}

void AtomicFile::SetStepHook(StepHook hook) { Hook() = std::move(hook); }

}  // namespace engine
