/*
 * Finds the data folder once, creates it and remembers it until the override changes. The lock
 * works on the resolved folder and lasts as long as its descriptor stays open. One mutex guards
 * all of this state.
 */
#include "engine/platform/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <system_error>

#include "engine/platform/MessageText.h"

namespace engine {
namespace {

std::mutex g_mutex;
std::filesystem::path g_override;
std::filesystem::path g_resolved;
// The folder whose lock this process holds, and the open folder the lock is on.
std::filesystem::path g_locked;
int g_lockFd = -1;

std::filesystem::path DefaultFolder() {
  // An empty variable counts as unset, so the choice falls through to HOME and then to the current
  // directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    return std::filesystem::path(xdg) / "palomir";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / "palomir";
  }
  return std::filesystem::current_path() / "palomir-data";
}

}  // namespace

const std::filesystem::path& DataFolder::Path() {
  std::lock_guard lock(g_mutex);
  if (g_resolved.empty()) {
    std::filesystem::path folder = g_override.empty() ? DefaultFolder() : g_override;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder)) {
      throw std::runtime_error("cannot create the data folder " + Quoted(folder.string(), 200) + ": " + ec.message());
    }
    // Stored only after success, so a call after a failure tries again.
    g_resolved = std::move(folder);
  }
  return g_resolved;
}

bool DataFolder::Lock() {
  // Path takes g_mutex itself, and std::mutex is not recursive, so this must come before the
  // guard.
  const std::filesystem::path folder = Path();
  std::lock_guard lock(g_mutex);
  // Needed because flock treats a second open of the same folder as another holder, even within
  // one process.
  if (g_lockFd >= 0 && g_locked == folder) return true;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // On the folder itself, not a lock file inside it: nothing to create, leave behind or plant.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  // The old lock is dropped only once the new one is held, so a failed attempt leaves it in place.
  if (g_lockFd >= 0) ::close(g_lockFd);
  g_lockFd = fd;
  g_locked = folder;
  return true;
}

void DataFolder::SetOverride(const std::filesystem::path& folder) {
  std::lock_guard lock(g_mutex);
  g_override = folder;
  g_resolved.clear();
}

}  // namespace engine
