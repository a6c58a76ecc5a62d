// A chest marker on the level-end distance tracker, with the share of players who pass it.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace vantry::Game::UI {

class ChestIcon : public engine::Component {
 public:
  template <class F>
  static void Describe(F& f) {
    f.Field("percentageText", &ChestIcon::percentageText);
  }

  // "<p x 100 as 00>%".
  void UpdatePercentage(float percentage01);
  static std::string PercentageText(float percentage01);

  engine::Ref<engine::Text> percentageText;
};

}  // namespace vantry::Game::UI
