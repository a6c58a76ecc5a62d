// Engine-internal bookkeeping of component lifecycles: which components are live, the per-frame
// callback lists in the order components became live, pending starts and pending destroys.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Scene;

class Lifecycle {
 public:
  enum List { kFrameList = 0, kLateList = 1, kPhysicsList = 2 };

  // Recomputes active-in-hierarchy for obj's subtree and runs the callbacks that follow.
  static void RefreshActive(GameObject& obj);
  // Sets active-in-hierarchy for freshly attached objects, then runs OnCreated/OnEnabled of their
  // components object by object in the given (file) order.
  static void ActivateInFileOrder(const std::vector<GameObject*>& objects);
  // Brings one component in line with its object's state (OnCreated, OnEnabled / OnDisabled).
  static void RefreshComponent(Component& c);

  static void RunStarts();
  static void RunList(List list, const char* callbackName);
  static void BroadcastAppPaused(bool paused);
  static void BroadcastAppFocus(bool focused);

  static void MarkDestroy(GameObject& obj);
  static void MarkDestroy(Component& c);
  static void FlushDestroys();
  // Destroys at once: callbacks, then frees (detaches from its parent or scene).
  static void DestroyNow(GameObject& obj);

  static size_t LiveCount(List list);
  static void Reset();

 private:
  static void ComputeActiveFlags(GameObject& obj, bool parentActive);
  static void SetLive(Component& c, bool live);
  static void DestroyComponentsOf(GameObject& obj);

 public:
  // Takes obj out of its parent's children or its scene's roots.
  static std::unique_ptr<GameObject> Detach(GameObject& obj);
};

}  // namespace engine
