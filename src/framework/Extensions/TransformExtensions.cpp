/*
 * Moves a node so that one of its descendants lands on a wanted world pose. The descendant's
 * matrix relative to the node is taken first, the node's pose is solved from it, and only then is
 * the node moved. The overloads taking a Transform gather the matrices and pass them to those that
 * calculate.
 */
#include "framework/Extensions/TransformExtensions.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <stdexcept>

#include "engine/math/MathHelpers.h"
#include "framework/Utility/EngineUtility.h"

namespace vantry::Commons::Extensions {

using Utility::EngineUtility;

engine::Matrix4x4 TransformExtensions::GetLocalToParentMatrix(const engine::Transform& transform) {
  const engine::Transform* parent = transform.Parent();
  if (parent == nullptr) throw std::logic_error("GetLocalToParentMatrix: the transform has no parent");
  return GetLocalToParentMatrix(transform, parent->LocalToWorld());
}

engine::Matrix4x4 TransformExtensions::GetLocalToParentMatrix(const engine::Transform& transform,
                                                              const engine::Matrix4x4& parentLocalToWorldMatrix) {
  return EngineUtility::GetLocalToParentMatrix(transform.LocalToWorld(), parentLocalToWorldMatrix);
}

TransformExtensions::Pose TransformExtensions::GetPoseToSnapChild(const engine::Transform& /*transform*/,
                                                                  const engine::Matrix4x4& childLocalToParentMatrix,
                                                                  const engine::Vector3& childLossyScale,
                                                                  const engine::Vector3& snapPosition,
                                                                  const engine::Quaternion& snapRotation) {
  // The child's world matrix is node times child-to-node, so the node is the wanted child matrix
  // times the inverse. With unit scale, a child at offset (2,0,0), snapped to (10,0,0) with a 90
  // degree turn about z, puts the node at (10,-2,0). A child scaled to zero on an axis has no
  // inverse.
  const engine::Matrix4x4 m =
      engine::TRS(snapPosition, snapRotation, childLossyScale) * glm::affineInverse(childLocalToParentMatrix);
  return Pose{EngineUtility::ExtractTranslation(m), EngineUtility::ExtractRotation(m)};
}

void TransformExtensions::SnapChild(engine::Transform& transform, const engine::Matrix4x4& childLocalToParentMatrix,
                                    const engine::Vector3& childLossyScale, const engine::Vector3& snapPosition,
                                    const engine::Quaternion& snapRotation) {
  const Pose pose = GetPoseToSnapChild(transform, childLocalToParentMatrix, childLossyScale, snapPosition, snapRotation);
  transform.SetPositionAndRotation(pose.position, pose.rotation);
}

void TransformExtensions::SnapChild(engine::Transform& transform, const engine::Transform& child,
                                    const engine::Vector3& snapPosition, const engine::Quaternion& snapRotation) {
  // Measuring against the node itself, not the child's direct parent, is what lets deeper
  // descendants work.
  SnapChild(transform, GetLocalToParentMatrix(child, transform.LocalToWorld()), child.LossyScale(), snapPosition,
            snapRotation);
}

}  // namespace vantry::Commons::Extensions
