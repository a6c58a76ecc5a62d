/*
 * Checks the level and currency settings, builds the id-to-settings map, and turns a start-up
 * exception into text naming the settings and field at fault. DescribeStartError takes the
 * parameter name that the check puts into its errors apart, so new checks must keep the
 * "Type.Field" form. SetupGameParameters checks nothing itself and passes on whatever the
 * references hold, so the check has to run first.
 */
#include "framework/Init/BaseGameInitializer.h"

#include <cctype>

#include "framework/Init/CommonSystemArgs.h"
#include "framework/Levels/ILevelWorldParameters.h"
#include "framework/Utility/FormatUtility.h"
#include "framework/Utility/FrameworkError.h"

namespace vantry::Commons::Init {

using Utility::FrameworkError;
using Kind = FrameworkError::Kind;

void BaseGameInitializer::CheckCommonParametersValidity() const {
  const Levels::LevelSystemParameters* level = levelSystemParameters.Get();
  if (level == nullptr) throw FrameworkError(Kind::ArgumentNull, "Parameter null or empty", "LevelSystemParameters");
  if (Utility::FormatUtility::IsNullOrEmptyString(level->levelTypeName)) {
    throw FrameworkError(Kind::ArgumentNull, "Parameter null or empty", "LevelSystemParameters.LevelTypeName");
  }
  if (Utility::FormatUtility::IsNullOrEmptyString(level->levelWorldTypeName)) {
    throw FrameworkError(Kind::ArgumentNull, "Parameter null or empty", "LevelSystemParameters.LevelWorldTypeName");
  }
  // Zero passes and means no delay; only negative values are refused.
  if (level->levelSuccessSignalDelay < 0) {
    throw FrameworkError(Kind::ArgumentOutOfRange, "Value less than 0", "LevelSystemParameters.LevelSuccessSignalDelay");
  }
  if (level->levelFailureSignalDelay < 0) {
    throw FrameworkError(Kind::ArgumentOutOfRange, "Value less than 0", "LevelSystemParameters.LevelFailureSignalDelay");
  }
  // A dynamic_cast of a null pointer gives null, so missing world parameters end in this same
  // error as parameters of the wrong class.
  if (dynamic_cast<Levels::ILevelWorldParameters*>(level->LevelWorldParameters()) == nullptr) {
    throw FrameworkError(Kind::Argument, "World parameters class must implement ILevelWorldParameters",
                         "LevelSystemParameters.LevelWorldParameters");
  }
  const Shop::CurrencySystemParameters* currency = currencySystemParameters.Get();
  if (currency == nullptr) throw FrameworkError(Kind::ArgumentNull, "Parameter null or empty", "CurrencySystemParameters");
  if (currency->startingSoftCurrencyAmount < 0) {
    throw FrameworkError(Kind::ArgumentOutOfRange, "Value less than 0", "CurrencySystemParameters.StartingSoftCurrencyAmount");
  }
}

std::string BaseGameInitializer::DescribeStartError(const std::exception& error) const {
  const auto* framework = dynamic_cast<const FrameworkError*>(&error);
  if (framework == nullptr || framework->ParamName().empty()) return error.what();
  // Parameter names are "<settings type>.<Field>", or the settings type alone when it is missing.
  const std::string& parameter = framework->ParamName();
  const size_t dot = parameter.find('.');
  // Without a dot, find gives npos and substr(0, npos) is the whole name, so owner is usable in
  // both branches below.
  const std::string owner = parameter.substr(0, dot);
  if (dot == std::string::npos) {
    std::string field = owner;
    // front() needs a non-empty string, which the early return above ensures. The cast to unsigned
    // char is needed because tolower is undefined for negative char values.
    field.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(field.front())));
    return "GameInitializer field '" + field + "': " + error.what();
  }
  // The type name stays as the label for other settings types and for references without a path.
  std::string file = owner;
  if (owner == "LevelSystemParameters" && !levelSystemParameters.path.empty()) {
    file = engine::Assets::DisplayName(levelSystemParameters.path);
  } else if (owner == "CurrencySystemParameters" && !currencySystemParameters.path.empty()) {
    file = engine::Assets::DisplayName(currencySystemParameters.path);
  }
  // For "LevelSystemParameters.LevelTypeName" the dot is at 21, so this takes "LevelTypeName" and
  // the next line makes it "levelTypeName", the spelling used in the settings file.
  std::string field = parameter.substr(dot + 1);
  if (!field.empty()) field.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(field.front())));
  return file + ": field '" + field + "': " + error.what();
}

SystemParameterMap BaseGameInitializer::SetupGameParameters() {
  SystemParameterMap map;
  map.Set(CommonSystemArgs::LevelSystemParameters, levelSystemParameters.Get());
  map.Set(CommonSystemArgs::CurrencySystemParameters, currencySystemParameters.Get());
  AddGameSpecificParameters(map);
  return map;
}

}  // namespace vantry::Commons::Init
