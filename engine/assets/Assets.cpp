/*
 * Turns relative content names into files under one root directory, reads them as JSON within size
 * and depth limits, and holds the cache that settings loads share. A read passes through Resolve,
 * then the size-capped file read, then the nesting check, and only then the parser, with a
 * LoadError naming the asset at whichever step refuses it. The root, the cache and the releaser
 * list are function-local statics, built on first use. Cache keys are relative paths, so changing
 * the root also empties the cache.
 */
#include "engine/assets/Assets.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <vector>

#include "PalomirBuildInfo.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/MessageText.h"

namespace engine {
namespace {
std::filesystem::path& RootPath() {
  static std::filesystem::path root = PALOMIR_ASSETS_DIR;
  return root;
}

// The deepest nesting of arrays and objects in a JSON text (brackets inside strings do not count).
size_t NestingDepth(std::string_view text) {
  // For {"a":[1,"[["]} the object gives 1 and the array 2, and the brackets in the string add
  // nothing, so the result is 2.
  size_t depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the character after a backslash, so an escaped quote does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if ((c == ']' || c == '}') && depth > 0) {
      // Reached only above depth 0, so a stray closer cannot wrap the unsigned count. Malformed
      // text is left for the parser to report.
      --depth;
    }
  }
  return deepest;
}

// Backslash and colon are not in the set, which rules out Windows separators and drive prefixes.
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
    throw LoadError("asset path " + Quoted(relative) + ": " + why);
  };
  if (relative.empty()) return refuse("empty");
  if (relative.front() == '/') return refuse("must be relative to assets/");
  for (char c : relative) {
    if (!AllowedChar(c)) return refuse("contains a character that content names may not use");
  }
  const std::filesystem::path p(relative);
  for (const auto& part : p) {
    // Compares whole path parts: "a/../b" is refused, while "a..b" passes.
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
  std::error_code ec;
  // With the error code overload a failed lookup returns false instead of throwing, so it too is
  // reported as not found.
  if (!std::filesystem::exists(file, ec)) throw LoadError(DisplayName(relative) + ": file not found");
  std::string error;
  const std::optional<std::string> text = AtomicFile::Read(file, kMaxFileBytes, &error);
  if (!text) throw LoadError(DisplayName(relative) + ": cannot read it: " + error);
  // Copying and reading a parsed document recurse once per level.
  if (const size_t depth = NestingDepth(*text); depth > kMaxDepth) {
    throw LoadError(DisplayName(relative) + ": arrays and objects nested " + std::to_string(depth) +
                    " deep, more than the " + std::to_string(kMaxDepth) + " a content file may use");
  }
  try {
    return Json::parse(*text);
  } catch (const Json::parse_error& e) {
    throw LoadError(DisplayName(relative) + ": not valid JSON: " + Printable(e.what()));
  }
}

std::map<std::string, Assets::Entry>& Assets::Cache() {
  static std::map<std::string, Entry> cache;
  return cache;
}

// Objects still held elsewhere live on, but the next load of their path reads a new one.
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
    // Say B holds A and A is visited first: A is kept, B is dropped, the second pass drops A, and
    // the third drops nothing and ends the loop.
    dropped = std::erase_if(Cache(), [](const auto& entry) {
      // The entry's own references: the value, and the same object again when it is reflected.
      return entry.second.value.use_count() <= (entry.second.reflected ? 2 : 1);
    });
    // These counts also force another pass, so a releaser must return 0 once it has nothing left
    // to drop, or the loop would not end.
    for (const auto& release : Releasers()) dropped += release();
  }
}

}  // namespace engine
