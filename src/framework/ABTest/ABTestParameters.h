// Base of an A/B parameter set: its public fields are the parameters, named after the fields.
// Settings files of a set name the concrete set with "$type".
#pragma once
#include "engine/reflect/Reflected.h"

namespace vantry::Game::ABTest {

class ABTestParameters : public engine::Reflected {
 public:
  ~ABTestParameters() override = 0;
};

inline ABTestParameters::~ABTestParameters() = default;

}  // namespace vantry::Game::ABTest
