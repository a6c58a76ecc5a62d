// One level's driver: set up from an index, started, turns the rider's completion or failure into
// the delayed result events, cleared. Created by full type name (LevelSystemParameters).
#pragma once
#include <string>
#include <string_view>

#include "engine/reflect/TypeRegistry.h"
#include "framework/Levels/ILevelWorldParameters.h"
#include "framework/Utility/FieldValue.h"
#include "framework/Utility/FrameworkError.h"

namespace vantry::Commons::Levels {

class ILevel : public engine::Reflected {
 public:
  ~ILevel() override = default;

  virtual void Create(int levelIndex, float levelSuccessSignalDelay, float levelFailureSignalDelay,
                      bool startLevelAfterSetup, const engine::TypeInfo* levelWorldType,
                      ILevelWorldParameters* worldParameters) = 0;
  virtual void Clear(bool preserveCurrentLevelData) = 0;
  virtual void Start() = 0;
  // The boxed property; false (value untouched) when there is none under the key.
  virtual bool TryGetLevelPropertyValue(std::string_view propertyKey, Utility::FieldValue::Value& value) = 0;

  // A typed read of the current level's properties: false and T{} when there is none under the
  // key; an entry of another type is an invalid-cast error.
  template <class T>
  bool TryGetLevelProperty(std::string_view propertyKey, T& value) {
    Utility::FieldValue::Value boxed;
    if (!TryGetLevelPropertyValue(propertyKey, boxed)) {
      value = T{};
      return false;
    }
    if (const T* typed = std::get_if<T>(&boxed)) {
      value = *typed;
      return true;
    }
    throw Utility::FrameworkError(Utility::FrameworkError::Kind::InvalidCast,
                                  "Level property " + std::string(propertyKey) + " holds a " +
                                      Utility::FieldValue::TypeName(boxed),
                                  std::string(propertyKey));
  }
};

}  // namespace vantry::Commons::Levels
