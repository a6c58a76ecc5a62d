// Save record 100: the level of each power-up by its guid. The power-up system owns its meaning;
// this is the serialized shape, which the save-file codec maps one to one.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "framework/Data/Text.h"

namespace vantry::Game::Persistence {

struct PowerUpPersistenceData {
  vantry::Commons::Data::Text guid;
  int32_t level = 0;
  bool operator==(const PowerUpPersistenceData&) const = default;
};

struct PowerUpPersistence {
  // Null in a record made without an array.
  std::optional<std::vector<std::shared_ptr<PowerUpPersistenceData>>> powerUpPersistenceDataArray;
};

}  // namespace vantry::Game::Persistence
