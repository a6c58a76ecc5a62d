/*
 * Turns an object's local placement into world values and back. Nothing derived is stored: a world
 * getter recurses through the owner's parents up to the root when called, so a change to an
 * ancestor shows at once and the cost grows with depth. World setters convert into the parent's
 * space and store a local value. Parent and child links live in GameObject and Scene; the
 * hierarchy methods read them there or reorder the list that owns the object.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"

namespace engine {

glm::quat QuaternionFromEuler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  // The rightmost factor acts first, which gives the order Z, X, Y. EulerFromQuaternion reads its
  // angles out of the matrix of this same product, so the two must change together.
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 EulerFromQuaternion(const glm::quat& qIn) {
  // Inverse of Y * X * Z, angles in [0, 360).
  const glm::quat q = glm::normalize(qIn);
  const glm::mat3 m = glm::mat3_cast(q);
  // m = Ry * Rx * Rz; m[2][1] (column 2, row 1) = -sin(x)
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  // The clamp above keeps a rounding overshoot past 1 from making asin return NaN. asin covers -90
  // to 90 degrees, so (120, 0, 0) comes back as the equal rotation (60, 180, 180).
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // With x near 90 or -90 degrees, y and z turn about the same axis and cannot be told apart, so
    // y takes both turns: (90, 30, 10) comes back as (90, 20, 0).
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  auto wrap = [](float deg) {
    float d = std::fmod(deg, 360.0f);
    if (d < 0) d += 360.0f;
    // Keeps a tiny negative angle from showing up as almost 360.
    if (d >= 359.9999f) d = 0.0f;
    return d;
  };
  return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

glm::vec3 Transform::LocalEulerAngles() const { return EulerFromQuaternion(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { localRotation_ = QuaternionFromEuler(degrees); }

glm::mat4 Transform::LocalToWorld() const {
  // Read from the right: scale, then rotation, then translation, so the object's own scale does
  // not stretch its offset from the parent.
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(glm::mat4(1.0f), localScale_);
  if (const GameObject* p = owner_.Parent()) return p->GetTransform().LocalToWorld() * local;
  return local;
}

glm::mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

glm::vec3 Transform::Position() const {
  if (const GameObject* p = owner_.Parent()) return p->GetTransform().TransformPoint(localPosition_);
  return localPosition_;
}

void Transform::SetPosition(const glm::vec3& world) {
  if (const GameObject* p = owner_.Parent()) {
    // Needs an invertible parent matrix, so no ancestor may have a zero scale.
    localPosition_ = p->GetTransform().InverseTransformPoint(world);
  } else {
    localPosition_ = world;
  }
}

glm::quat Transform::Rotation() const {
  if (const GameObject* p = owner_.Parent()) return p->GetTransform().Rotation() * localRotation_;
  return localRotation_;
}

void Transform::SetRotation(const glm::quat& world) {
  if (const GameObject* p = owner_.Parent()) {
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
    // keeps rounding from building up over repeated sets.
    localRotation_ = glm::normalize(glm::inverse(p->GetTransform().Rotation()) * world);
  } else {
    localRotation_ = glm::normalize(world);
  }
}

glm::vec3 Transform::EulerAngles() const { return EulerFromQuaternion(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuaternionFromEuler(degrees)); }

glm::vec3 Transform::LossyScale() const {
  if (const GameObject* p = owner_.Parent()) return p->GetTransform().LossyScale() * localScale_;
  return localScale_;
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  SetPosition(p);
  SetRotation(q);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return Rotation() * local; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
  return glm::inverse(Rotation()) * world;
}
glm::vec3 Transform::TransformVector(const glm::vec3& local) const {
  // The w of 0 drops the translation but keeps rotation and scale, whereas TransformDirection
  // applies rotation alone.
  return glm::vec3(LocalToWorld() * glm::vec4(local, 0.0f));
}

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
  const glm::vec3 dir = worldTarget - Position();
  // A target at the object's own position gives no direction, so the rotation stays as it is.
  if (glm::length(dir) < 1e-6f) return;
  const glm::vec3 f = glm::normalize(dir);
  glm::vec3 r = glm::cross(worldUp, f);
  // Looking along worldUp makes the first cross product vanish. With the default up and a target
  // straight above, the Z axis stands in and r becomes (-1, 0, 0).
  if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, 1), f);
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  // The columns are where the X, Y and Z axes end up, matching Right, Up and Forward.
  SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

void Transform::Rotate(const glm::vec3& eulerDegrees) {
  localRotation_ = glm::normalize(localRotation_ * QuaternionFromEuler(eulerDegrees));
}

Transform* Transform::Parent() const {
  GameObject* p = owner_.Parent();
  return p != nullptr ? &p->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  owner_.SetParent(parent != nullptr ? &parent->Owner() : nullptr, worldPositionStays);
}

int Transform::ChildCount() const { return static_cast<int>(owner_.Children().size()); }

Transform* Transform::GetChild(int index) const {
  const auto& children = owner_.Children();
  if (index < 0 || static_cast<size_t>(index) >= children.size()) return nullptr;
  return &children[static_cast<size_t>(index)]->GetTransform();
}

int Transform::GetSiblingIndex() const {
  if (GameObject* p = owner_.Parent()) {
    const auto& list = p->Children();
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i].get() == &owner_) return static_cast<int>(i);
    }
  } else if (Scene* scene = owner_.GetScene()) {
    const auto roots = scene->Roots();
    for (size_t i = 0; i < roots.size(); ++i) {
      if (roots[i] == &owner_) return static_cast<int>(i);
    }
  }
  // Also the answer for an object with neither parent nor scene.
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  std::vector<std::unique_ptr<GameObject>>* list = nullptr;
  if (owner_.parent_ != nullptr) {
    list = &owner_.parent_->children_;
  } else if (owner_.scene_ != nullptr) {
    list = &owner_.scene_->roots_;
  } else {
    return;
  }
  auto it = std::find_if(list->begin(), list->end(), [&](const auto& p) { return p.get() == &owner_; });
  if (it == list->end()) return;
  // Holding the object here keeps it alive while its emptied slot is erased. Pointers to it stay
  // valid, but iterators into the list do not, so callers must not be looping over these siblings.
  std::unique_ptr<GameObject> owned = std::move(*it);
  list->erase(it);
  // The index counts positions after the removal: in A, B, C, moving A to 1 gives B, A, C. Values
  // past the end are clamped, which SetAsLastSibling relies on.
  const size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list->size())));
  list->insert(list->begin() + static_cast<std::ptrdiff_t>(at), std::move(owned));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Walks one name per level and takes the first child that matches, without going back to try a
// later sibling of the same name. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    Transform* next = nullptr;
    for (const auto& child : current->owner_.Children()) {
      if (child->Name() == part) {
        next = &child->GetTransform();
        break;
      }
    }
    if (next == nullptr) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

// The walk starts at the object itself, so a transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const GameObject* o = &owner_; o != nullptr; o = o->Parent()) {
    if (o == &ancestor.owner_) return true;
  }
  return false;
}

}  // namespace engine
