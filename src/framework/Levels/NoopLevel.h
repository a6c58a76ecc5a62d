// A placeholder level for a game that has not set its own: every operation logs that the level
// type is missing and does nothing.
#pragma once
#include "framework/Levels/ILevel.h"

namespace vantry::Commons::Levels {

class NoopLevel : public ILevel {
 public:
  void Create(int levelIndex, float levelSuccessSignalDelay, float levelFailureSignalDelay, bool startLevelAfterSetup,
              const engine::TypeInfo* levelWorldType, ILevelWorldParameters* worldParameters) override;
  void Clear(bool preserveCurrentLevelData) override;
  void Start() override;
  bool TryGetLevelPropertyValue(std::string_view propertyKey, Utility::FieldValue::Value& value) override;

 private:
  static void Complain(const char* warning);
};

}  // namespace vantry::Commons::Levels
