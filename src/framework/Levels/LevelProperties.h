// Base of a level scene's property holder: a scene component whose non-public fields (declared in
// the subclass's field table) are the level's properties, collected by name when the scene loads.
#pragma once
#include "engine/core/Component.h"

namespace vantry::Commons::Levels {

class LevelProperties : public engine::Component {
 public:
  ~LevelProperties() override = default;
};

}  // namespace vantry::Commons::Levels
