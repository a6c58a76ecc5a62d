// Reads a level scene name "<level name>[<splitter><key>=<value>&...]", e.g.
// "Level_12_var_levelType=new": the level name, and the variant's criteria when there are any.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vantry::Game::Levels {

class LevelSceneName {
 public:
  static constexpr char ParamDelimiter = '&';
  static constexpr char ParamValDelimiter = '=';

  using Criteria = std::map<std::string, std::string>;

  struct Parts {
    std::string levelName;
    std::optional<std::string> parameterText;  // none for a name without the splitter
  };

  // Splits at the splitter (empty pieces dropped); anything but exactly two pieces is the argument
  // error "Scene name contains more than 1 splitter instances : <scene name>".
  static Parts Split(std::string_view sceneName, std::string_view splitter);

  // key=value pairs joined by '&' (a later key overwrites an earlier one); a piece that is not
  // exactly two parts around '=' is the argument error
  // "Parameter text <text> contains errors for <level name>".
  static Criteria ParseParameters(std::string_view parameterText, std::string_view levelName);
};

}  // namespace vantry::Game::Levels
