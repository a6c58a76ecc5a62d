// Marker of every settings object handed to the system registry.
#pragma once
#include "engine/reflect/Reflected.h"

namespace vantry::Commons::Data {

class ISystemParameters : public engine::Reflected {
 public:
  ~ISystemParameters() override = default;
};

}  // namespace vantry::Commons::Data
