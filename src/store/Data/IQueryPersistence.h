// What a catalogue query reads of the store record: lock, claim and active state.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "framework/Data/Text.h"

namespace vantry::Commons::Store::Data {

class IQueryPersistence {
 public:
  virtual ~IQueryPersistence() = default;
  // The equipped product per class (null where none).
  virtual const std::vector<Commons::Data::Text>& ActiveProducts() const = 0;
  // The partial-unlock target; null or empty when none.
  virtual const Commons::Data::Text& CurrentPartialUnlockProduct() const = 0;
  virtual bool IsUnlocked(const std::string& name) const = 0;
  // No value when the product is locked; otherwise whether it still waits for a video claim.
  virtual std::optional<bool> IsUnclaimed(const std::string& name) = 0;
  virtual Commons::Data::Text GetActiveSkin(int productClass) = 0;
  // Videos watched for the product, -1 when it has no progress entry.
  virtual int GetProductRvPartialUnlockStatus(const std::string& productId) const = 0;
};

}  // namespace vantry::Commons::Store::Data
