// One value of the persistence store: null, a boolean, a 32-bit integer or float, a text, or one
// of the save records. Records are held by pointer so that a reader's changes to a record it got
// from the store are changes to the store.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "framework/Data/Records/DailyLoginRewardPersistence.h"
#include "framework/Data/Records/PowerUpPersistence.h"
#include "framework/Data/Records/ProductClassUnlockPersistence.h"
#include "framework/Data/Records/StorePersistence.h"

namespace vantry::Commons::Data {

using PersistenceValue =
    std::variant<std::monostate, bool, int32_t, float, std::string,
                 std::shared_ptr<vantry::Game::Persistence::PowerUpPersistence>,
                 std::shared_ptr<vantry::Commons::Store::Data::StorePersistence>,
                 std::shared_ptr<vantry::ProjectInitializer::Store::ProductClassUnlockPersistence>,
                 std::shared_ptr<vantry::Game::Gameplay::Systems::DailyLoginReward::DailyLoginRewardPersistence>>;

// The value's kind as error messages name it ("int", "StorePersistence", ...).
const char* PersistenceValueKindName(const PersistenceValue& value);

}  // namespace vantry::Commons::Data
