#include "engine/assets/Assets.h"

#include <fstream>
#include <sstream>
#include <vector>
#include "PalomirBuildInfo.h"

namespace engine {
namespace {
std::filesystem::path& RootPath() {
  static std::filesystem::path root = PALOMIR_ASSETS_DIR;
  return root;
}

bool AllowedChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == ' ' ||
         c == '.' || c == '+' || c == '=' || c == ',' || c == '&' || c == '/' || c == '-';
}
}  // namespace

const std::filesystem::path& Assets::Root() { return RootPath(); }
void Assets::SetRoot(const std::filesystem::path& root) {
  RootPath() = root;
  ClearCache();
}

std::string Assets::DisplayName(std::string_view relative) { return "assets/" + std::string(relative) + ".json"; }

std::filesystem::path Assets::Resolve(std::string_view relative) {
  auto refuse = [&](const char* why) -> std::filesystem::path {
    throw LoadError("asset path '" + std::string(relative) + "': " + why);
  };
  if (relative.empty()) return refuse("empty");
  if (relative.front() == '/') return refuse("must be relative to assets/");
  for (char c : relative) {
    if (!AllowedChar(c)) return refuse("contains a character that content names may not use");
  }
  const std::filesystem::path p(relative);
  for (const auto& part : p) {
    if (part == "..") return refuse("may not contain '..'");
  }
  return RootPath() / p;
}

bool Assets::Exists(std::string_view relativeWithExtension) {
  try {
    return std::filesystem::is_regular_file(Resolve(relativeWithExtension));
  } catch (const LoadError&) {
    return false;
  }
}

Json Assets::ReadJson(std::string_view relative) {
  const std::string withExtension = std::string(relative) + ".json";
  const std::filesystem::path file = Resolve(withExtension);
  std::ifstream in(file, std::ios::binary);
  if (!in) throw LoadError(DisplayName(relative) + ": file not found");
  std::stringstream buffer;
  buffer << in.rdbuf();
  try {
    return Json::parse(buffer.str());
  } catch (const Json::parse_error& e) {
    throw LoadError(DisplayName(relative) + ": not valid JSON: " + e.what());
  }
}

std::map<std::string, Assets::Entry>& Assets::Cache() {
  static std::map<std::string, Entry> cache;
  return cache;
}

void Assets::ClearCache() { Cache().clear(); }

namespace {
std::vector<std::function<size_t()>>& Releasers() {
  static std::vector<std::function<size_t()>> releasers;
  return releasers;
}
}  // namespace

void Assets::AddUnusedReleaser(std::function<size_t()> release) { Releasers().push_back(std::move(release)); }

void Assets::ReleaseUnused() {
  // A dropped settings object may have been the last holder of another cached asset (an asset
  // field), so go round until a pass drops nothing.
  for (size_t dropped = 1; dropped != 0;) {
    dropped = std::erase_if(Cache(), [](const auto& entry) {
      // The entry's own references: the value, and the same object again when it is reflected.
      return entry.second.value.use_count() <= (entry.second.reflected ? 2 : 1);
    });
    for (const auto& release : Releasers()) dropped += release();
  }
}

}  // namespace engine
