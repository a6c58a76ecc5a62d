#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <system_error>

namespace engine {
namespace {

std::mutex g_mutex;
std::filesystem::path g_override;
std::filesystem::path g_resolved;

std::filesystem::path DefaultFolder() {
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
      throw std::runtime_error("cannot create the data folder '" + folder.string() + "': " + ec.message());
    }
    g_resolved = std::move(folder);
  }
  return g_resolved;
}

void DataFolder::SetOverride(const std::filesystem::path& folder) {
  std::lock_guard lock(g_mutex);
  g_override = folder;
  g_resolved.clear();
}

}  // namespace engine
