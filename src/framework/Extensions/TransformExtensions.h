// Transform helpers of the framework: a node's matrix relative to its parent, and snapping a
// child of a node onto a target pose by moving the node.
#pragma once
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace vantry::Commons::Extensions {

class TransformExtensions {
 public:
  struct Pose {
    engine::Vector3 position{0};
    engine::Quaternion rotation{1, 0, 0, 0};
  };

  // The node's local-to-world matrix relative to its parent's; throws std::logic_error for a root.
  static engine::Matrix4x4 GetLocalToParentMatrix(const engine::Transform& transform);
  static engine::Matrix4x4 GetLocalToParentMatrix(const engine::Transform& transform,
                                                  const engine::Matrix4x4& parentLocalToWorldMatrix);
  // The world pose for `transform` that puts a child (placed by childLocalToParentMatrix relative
  // to it) at snapPosition with snapRotation.
  static Pose GetPoseToSnapChild(const engine::Transform& transform, const engine::Matrix4x4& childLocalToParentMatrix,
                                 const engine::Vector3& childLossyScale, const engine::Vector3& snapPosition,
                                 const engine::Quaternion& snapRotation);
  // Moves and turns `transform` (scale untouched) to that pose.
  static void SnapChild(engine::Transform& transform, const engine::Matrix4x4& childLocalToParentMatrix,
                        const engine::Vector3& childLossyScale, const engine::Vector3& snapPosition,
                        const engine::Quaternion& snapRotation);
  // The same for a descendant `child` (not necessarily direct) of `transform`.
  static void SnapChild(engine::Transform& transform, const engine::Transform& child,
                        const engine::Vector3& snapPosition, const engine::Quaternion& snapRotation);
};

}  // namespace vantry::Commons::Extensions
