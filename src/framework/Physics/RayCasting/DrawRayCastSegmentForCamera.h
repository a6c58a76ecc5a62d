// The camera's forward probe: DrawRayCastSegment on layer 11.
#pragma once
#include "framework/Physics/RayCasting/DrawRayCastSegment.h"

namespace vantry::Commons::Physics::RayCasting {

class DrawRayCastSegmentForCamera : public DrawRayCastSegment {
 protected:
  int ProbedLayer() const override { return 11; }
};

}  // namespace vantry::Commons::Physics::RayCasting
