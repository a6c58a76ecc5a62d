// The warning both query assets give when Initialize runs again.
#pragma once
#include <string>
#include <string_view>

#include "engine/platform/Log.h"

namespace Commons::Physics::RayCasting {

inline void WarnRepeatedInitialize(std::string_view className, const std::string& assetName) {
  engine::Log::Warning(std::string(className) + " (with asset name " + assetName +
                       ") has already been initialized. Make sure that the recurrent call to Initialize() is "
                       "intentional");
}

}  // namespace Commons::Physics::RayCasting
