// The framework's part of the entry component in "Init": the level-cycle and coin-bank settings,
// their check, and the id -> settings map handed to the registry.
#pragma once
#include <exception>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "framework/Init/SystemParameterMap.h"
#include "framework/Levels/LevelSystemParameters.h"
#include "framework/Shop/CurrencySystemParameters.h"

namespace vantry::Commons::Init {

class BaseGameInitializer : public engine::Component {
 public:
  engine::AssetRef<Levels::LevelSystemParameters> levelSystemParameters;
  engine::AssetRef<Shop::CurrencySystemParameters> currencySystemParameters;

  // Throws the first failing check's error with the exact parameter name (first failure wins).
  void CheckCommonParametersValidity() const;
  // 10000 and 10001 set by key, then the game's own settings.
  SystemParameterMap SetupGameParameters();
  // A start-up error as the log shows it: a settings error names the settings file and the field
  // ("assets/settings/LevelSystemParameters.json: field 'levelTypeName': ..."); content errors
  // name theirs already.
  std::string DescribeStartError(const std::exception& error) const;

  template <class F>
  static void Describe(F& f) {
    f.Field("levelSystemParameters", &BaseGameInitializer::levelSystemParameters);
    f.Field("currencySystemParameters", &BaseGameInitializer::currencySystemParameters);
  }

 protected:
  virtual void AddGameSpecificParameters(SystemParameterMap& map) = 0;
};

}  // namespace vantry::Commons::Init
