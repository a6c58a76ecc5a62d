/*
 * Registers the camera probe; casting and results are inherited, and only the probed layer
 * differs.
 */
#include "framework/Physics/RayCasting/DrawRayCastSegmentForCamera.h"

namespace vantry::Commons::Physics::RayCasting {

ENGINE_REGISTER_COMPONENT(DrawRayCastSegmentForCamera,
                          "vantry.Commons.Physics.RayCasting.DrawRayCastSegmentForCamera");

}  // namespace vantry::Commons::Physics::RayCasting
