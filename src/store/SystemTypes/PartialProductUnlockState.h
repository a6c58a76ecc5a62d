// Progress of the level-progress free unlock, as the level-result screens show it: the target
// product, its icon, the progress after the current level and what one level adds.
#pragma once
#include <string>
#include <utility>

#include "store/Data/ProductData.h"

namespace vantry::Commons::Store::SystemTypes {

class PartialProductUnlockState {
 public:
  PartialProductUnlockState(std::string name, const Data::ProductData& product, float perc, float fillDelta)
      : icon(product.Icon()), name(std::move(name)), perc(perc), fillDelta(fillDelta) {}

  void Update(float newPerc) { perc = newPerc; }

  const std::string& Icon() const { return icon; }
  const std::string& Name() const { return name; }
  float Perc() const { return perc; }
  float FillDelta() const { return fillDelta; }

 private:
  std::string icon;
  std::string name;
  float perc;
  float fillDelta;
};

}  // namespace vantry::Commons::Store::SystemTypes
