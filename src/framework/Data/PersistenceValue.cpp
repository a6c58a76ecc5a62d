/*
 * Turns a stored value's variant index into the name used in error messages.
 */
#include "framework/Data/PersistenceValue.h"

namespace vantry::Commons::Data {

const char* PersistenceValueKindName(const PersistenceValue& value) {
  // The order must follow the alternatives of PersistenceValue: an int32_t has index 2 and gives
  // "int". A new alternative needs its name at the same position.
  static constexpr const char* kNames[] = {"null",
                                           "bool",
                                           "int",
                                           "float",
                                           "string",
                                           "PowerUpPersistence",
                                           "StorePersistence",
                                           "ProductClassUnlockPersistence",
                                           "DailyLoginRewardPersistence"};
  return kNames[value.index()];
}

}  // namespace vantry::Commons::Data
