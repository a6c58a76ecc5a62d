// The physics of the scene: one collision world shared by the Rigidbody and Collider components,
// stepped by the loop (Loop.h, step 4) and queried through the functions below.
//
// Each fixed step, after the OnPhysicsStep callbacks: bodies and colliders take the placements
// that game code gave their objects; the world simulates; dynamic bodies write their placements
// back; then the step's events reach the components of each collider's event target (its
// Rigidbody's object, else its own): all contact exits, stays and enters, then trigger exits,
// stays and enters (see physics/IContactListener.h for the order inside each group). For one
// pair both sides are called: the moving body's side first for a contact, the trigger's for a
// trigger. A contact carries the first contact point and its normal from the receiving collider
// into the other. Only live (enabled and active) components are called. A handler may move
// bodies, switch layers, enable, disable or destroy colliders and objects; events still queued
// for a collider disabled or an object deactivated in a handler are dropped.
//
// Queries see every enabled collider of an active object, with the state of the last call that
// changed it (no step needed). Masks are bit masks (1 << layer). Results are nearest first; when
// more colliders qualify than the buffer holds, the nearest are kept. They allocate nothing
// once a buffer of that size has been seen.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
namespace physics {
class World;
}

class Physics {
 public:
  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

  // Installs the step as the loop's physics hook and the layer-changed hook. Once at start-up,
  // and again after ResetEngineForTests.
  static void Install();
  // Names the layers (engine::Layers and the world's matrix) and sets which pairs collide, from a
  // settings file (see assets/README.md). Throws LoadError naming the file and the field.
  static void LoadLayerSettings(std::string_view relative = "settings/PhysicsLayers");

  // One fixed step (the loop's physics hook).
  static void Step(float dt);

  static Vector3 Gravity();
  static void SetGravity(const Vector3& gravity);
  static bool GetIgnoreLayerCollision(int a, int b);
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);

  // Every collider the ray enters within maxDistance (one hit each); mesh triangles are hit from
  // the front only, and a collider that contains the origin is not hit.
  static int Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, std::span<RaycastHit> out,
                     uint32_t layerMask = kAllLayers, bool includeTriggers = true);
  // The nearest such hit; false when there is none.
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                      uint32_t layerMask = kAllLayers, bool includeTriggers = true);
  // Colliders touching the sphere (meshes by their triangles), nearest surface first.
  static int OverlapSphere(const Vector3& centre, float radius, std::span<Collider*> out,
                           uint32_t layerMask = kAllLayers, bool includeTriggers = true);
  // Every collider a sphere of `radius` touches while moving from origin along direction up to
  // maxDistance (one hit each, at first touch); colliders the sphere touches at the start are
  // left out. The hit point is the first touching point, the normal faces the motion.
  static int SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                        std::span<RaycastHit> out, uint32_t layerMask = kAllLayers, bool includeTriggers = true);

  // The live bodies (enabled, on active objects), for the renderer's interpolation between steps.
  static std::span<Rigidbody* const> Bodies();

  // The world itself, for engine code and tests.
  static physics::World& World();
  // A fresh world and registry (part of ResetEngineForTests).
  static void Reset();

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class ContactDispatcher;

  static uint32_t Epoch();
  template <class T>
  static void AddTo(std::vector<T*>& list, T& item);
  template <class T>
  static void RemoveFrom(std::vector<T*>& list, T& item);
  static void Register(Collider& collider);
  static void Unregister(Collider& collider);
  static void Register(Rigidbody& body);
  static void Unregister(Rigidbody& body);
  // Re-attaches the live colliders under root whose Rigidbody has changed.
  static void RehomeColliders(GameObject& root);
  static void SyncToWorld();
  // Writes dynamic bodies' placements back to their objects (once per step).
  static void WriteBack();
  static void OnLayerChanged(GameObject& object);
};

}  // namespace engine
