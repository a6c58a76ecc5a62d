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

// The save records and their elements under short names, for the code that handles all of them.
namespace SaveRecords {
using vantry::Commons::Store::Data::StorePersistence;
using vantry::Game::Gameplay::Systems::DailyLoginReward::DailyLoginRewardClaimStates;
using vantry::Game::Gameplay::Systems::DailyLoginReward::DailyLoginRewardPersistence;
using vantry::Game::Persistence::PowerUpPersistence;
using vantry::Game::Persistence::PowerUpPersistenceData;
using vantry::ProjectInitializer::Store::ProductClassUnlockedProductCount;
using vantry::ProjectInitializer::Store::ProductClassUnlockPersistence;
}  // namespace SaveRecords

using PersistenceValue =
    std::variant<std::monostate, bool, int32_t, float, std::string, std::shared_ptr<SaveRecords::PowerUpPersistence>,
                 std::shared_ptr<SaveRecords::StorePersistence>,
                 std::shared_ptr<SaveRecords::ProductClassUnlockPersistence>,
                 std::shared_ptr<SaveRecords::DailyLoginRewardPersistence>>;

// The value's kind as error messages name it ("int", "StorePersistence", ...).
const char* PersistenceValueKindName(const PersistenceValue& value);

}  // namespace vantry::Commons::Data
