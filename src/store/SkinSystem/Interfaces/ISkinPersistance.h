// Where the skin system keeps the equipped skin of each product class; the game implements it over
// the store record.
#pragma once
#include <string>
#include <vector>

#include "framework/Data/Text.h"

namespace vantry::Commons::Skins {

class ISkinPersistance {
 public:
  virtual ~ISkinPersistance() = default;
  virtual void SetDefaultActiveProducts(std::vector<Commons::Data::Text> defaultProducts) = 0;
  virtual void SetActiveProduct(const std::string& id, int productClass) = 0;
  // One entry per class, indexed by class; an entry may be null or empty (no choice yet).
  virtual std::vector<Commons::Data::Text> ActiveProducts() = 0;
};

}  // namespace vantry::Commons::Skins
