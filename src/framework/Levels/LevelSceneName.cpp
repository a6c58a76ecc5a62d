/*
 * Cuts a scene name into level name and variant criteria in two steps: Split separates the name
 * from the parameter text, and ParseParameters turns that text into a key-value map. Split drops
 * empty pieces while ParseParameters keeps them, so a trailing '&' is an error.
 */
#include "framework/Levels/LevelSceneName.h"

#include <vector>

#include "framework/Utility/FrameworkError.h"

namespace vantry::Game::Levels {

using Commons::Utility::FrameworkError;

namespace {

// Text with n delimiters gives n + 1 pieces, and empty text gives one empty piece: "a=1&" cut at
// '&' yields "a=1" and "".
std::vector<std::string> SplitKeepingEmpty(std::string_view text, char delimiter) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(delimiter, start);
    if (at == std::string_view::npos) {
      pieces.emplace_back(text.substr(start));
      return pieces;
    }
    pieces.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
}

}  // namespace

LevelSceneName::Parts LevelSceneName::Split(std::string_view sceneName, std::string_view splitter) {
  if (splitter.empty() || sceneName.find(splitter) == std::string_view::npos) {
    return Parts{std::string(sceneName), std::nullopt};
  }
  std::vector<std::string> pieces;
  size_t start = 0;
  while (start <= sceneName.size()) {
    const size_t at = sceneName.find(splitter, start);
    const size_t end = at == std::string_view::npos ? sceneName.size() : at;
    if (end > start) pieces.emplace_back(sceneName.substr(start, end - start));
    if (at == std::string_view::npos) break;
    // With splitter "_var_", "Level_12_var_levelType=new" matches at 8, keeps "Level_12" and goes
    // on at 13 with "levelType=new".
    start = at + splitter.size();
  }
  if (pieces.size() != 2) {
    throw FrameworkError(FrameworkError::Kind::Argument,
                         "Scene name contains more than 1 splitter instances : " + std::string(sceneName));
  }
  return Parts{pieces[0], pieces[1]};
}

LevelSceneName::Criteria LevelSceneName::ParseParameters(std::string_view parameterText, std::string_view levelName) {
  Criteria criteria;
  for (const std::string& piece : SplitKeepingEmpty(parameterText, ParamDelimiter)) {
    const std::vector<std::string> parts = SplitKeepingEmpty(piece, ParamValDelimiter);
    // The empty piece from "a=1&" has one part and throws, whereas "a=" has two and stores an
    // empty value.
    if (parts.size() != 2) {
      throw FrameworkError(FrameworkError::Kind::Argument, "Parameter text " + std::string(parameterText) +
                                                               " contains errors for " + std::string(levelName));
    }
    criteria.insert_or_assign(parts[0], parts[1]);
  }
  return criteria;
}

}  // namespace vantry::Game::Levels
