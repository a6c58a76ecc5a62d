/*
 * Drives component callbacks and object ownership from one shared State: three per-frame lists, a
 * start queue and two destroy queues. Changes to an object's active flag, parent or components end
 * in RefreshActive or RefreshComponent, which compare the wanted state with the last announced
 * one, update the lists through SetLive and fire the callback. RunStarts and RunList walk their
 * lists by index, so callbacks can add or remove entries during a pass. Deferred destruction takes
 * two steps: MarkDestroy takes components off the lists and queues the target, then FlushDestroys
 * runs the final callbacks and frees it.
 */
#include "engine/core/Lifecycle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {

// A listed component stores its own index in listSlot_ or startSlot_. Removal writes null at that
// index and sets the dirty flag, so other indices stay valid until the list is compacted.
struct State {
  std::vector<Component*> lists[3];
  bool dirty[3] = {false, false, false};
  int iterating[3] = {0, 0, 0};
  std::vector<Component*> starts;
  bool startsDirty = false;
  int startsIterating = 0;
  std::vector<Ref<GameObject>> destroyObjects;
  std::vector<Ref<Component>> destroyComponents;
};

State& S() {
  static State state;
  return state;
}

// The order must match Lifecycle::List and Component::listSlot_, since one index is used for all
// three.
constexpr uint32_t kListBits[3] = {Component::kFrame, Component::kLateFrame, Component::kPhysicsStep};

}  // namespace

// Adds or removes list entries without touching live_ or calling anything. A mask of kFrame |
// kPhysicsStep (1 | 4 = 5) joins lists 0 and 2. The slot tests make repeated calls harmless.
void Lifecycle::SetLive(Component& c, bool live) {
  State& s = S();
  if (live) {
    for (int l = 0; l < 3; ++l) {
      if ((c.mask_ & kListBits[l]) != 0 && c.listSlot_[l] < 0) {
        c.listSlot_[l] = static_cast<int32_t>(s.lists[l].size());
        s.lists[l].push_back(&c);
      }
    }
    if (!c.started_) {
      // RunList skips components that have not started, so one without an OnStart override counts
      // as started at once instead of waiting for RunStarts.
      if ((c.mask_ & Component::kStart) == 0) {
        c.started_ = true;
      } else if (c.startSlot_ < 0) {
        c.startSlot_ = static_cast<int32_t>(s.starts.size());
        s.starts.push_back(&c);
      }
    }
    return;
  }
  for (int l = 0; l < 3; ++l) {
    if (c.listSlot_[l] >= 0) {
      s.lists[l][static_cast<size_t>(c.listSlot_[l])] = nullptr;
      c.listSlot_[l] = -1;
      s.dirty[l] = true;
    }
  }
  if (c.startSlot_ >= 0) {
    s.starts[static_cast<size_t>(c.startSlot_)] = nullptr;
    c.startSlot_ = -1;
    s.startsDirty = true;
  }
}

void Lifecycle::RefreshComponent(Component& c) {
  GameObject& owner = *c.owner_;
  // A pending component may still have live_ set although it is off the lists. Its OnDisabled is
  // left to the destroy flush.
  if (c.destroyPending_ || owner.destroyPending_) return;
  if (owner.activeInHierarchy_ && !c.created_) {
    // Set before the call, so that a nested refresh from inside OnCreated cannot run it a second
    // time.
    c.created_ = true;
    GuardedCall("OnCreated", &c, [&] { c.OnCreated(); });
    if (c.destroyPending_ || owner.destroyPending_) return;
  }
  // Worked out after OnCreated, because that callback may itself have changed the enabled or
  // active state.
  const bool shouldLive = c.created_ && c.enabled_ && owner.activeInHierarchy_;
  if (shouldLive && !c.live_) {
    // The flag and the lists change before OnEnabled runs. If OnEnabled deactivates the object,
    // the nested refresh sees a live component and takes it off again.
    c.live_ = true;
    SetLive(c, true);
    GuardedCall("OnEnabled", &c, [&] { c.OnEnabled(); });
  } else if (!shouldLive && c.live_) {
    c.live_ = false;
    SetLive(c, false);
    GuardedCall("OnDisabled", &c, [&] { c.OnDisabled(); });
  }
}

void Lifecycle::RefreshActive(GameObject& obj) {
  // A root has no parent to follow, so it counts as active under a loaded scene.
  const bool parentActive =
      obj.parent_ != nullptr ? obj.parent_->activeInHierarchy_ : (obj.scene_ != nullptr && obj.scene_->loaded_);
  const bool nowActive = obj.activeSelf_ && parentActive;
  const bool changed = nowActive != obj.activeInHierarchy_;
  obj.activeInHierarchy_ = nowActive;
  // Routines stop on the change to inactive, before any OnDisabled of this object. Disabling a
  // single component does not come through here.
  if (!nowActive && changed) {
    for (const auto& c : obj.components_) Routines::StopAllOf(*c);
  }
  // The size is read again on each turn because a callback may add components and reallocate the
  // vector.
  for (size_t i = 0; i < obj.components_.size(); ++i) RefreshComponent(*obj.components_[i]);
  // Callbacks may reparent or create children, so a copy is walked. A child that has moved away is
  // skipped below, as SetParent has already refreshed it.
  std::vector<GameObject*> children;
  children.reserve(obj.children_.size());
  for (const auto& child : obj.children_) children.push_back(child.get());
  for (GameObject* child : children) {
    if (child->parent_ == &obj) RefreshActive(*child);
  }
}

void Lifecycle::ActivateInFileOrder(const std::vector<GameObject*>& objects) {
  std::vector<Ref<GameObject>> refs;
  refs.reserve(objects.size());
  for (GameObject* obj : objects) {
    refs.emplace_back(obj);
    // A top is an object whose parent is outside the batch. For a batch of A and its child B, only
    // A qualifies, and the recursion from A sets B's flag.
    const bool isTop = obj->parent_ == nullptr ||
                       std::find(objects.begin(), objects.end(), obj->parent_) == objects.end();
    if (isTop) {
      const bool parentActive = obj->parent_ != nullptr ? obj->parent_->activeInHierarchy_
                                                        : (obj->scene_ != nullptr && obj->scene_->loaded_);
      ComputeActiveFlags(*obj, parentActive);
    }
  }
  // This second pass starts once the flags of the whole batch are set, so an early OnCreated sees
  // later objects with their final active state. The refs let it skip objects that a callback
  // destroyed.
  for (auto& ref : refs) {
    GameObject* obj = ref.Get();
    if (obj == nullptr) continue;
    for (size_t i = 0; i < obj->components_.size(); ++i) RefreshComponent(*obj->components_[i]);
  }
}

void Lifecycle::ComputeActiveFlags(GameObject& obj, bool parentActive) {
  obj.activeInHierarchy_ = obj.ActiveSelf() && parentActive;
  for (const auto& child : obj.Children()) ComputeActiveFlags(*child, obj.activeInHierarchy_);
}

void Lifecycle::RunStarts() {
  State& s = S();
  ++s.startsIterating;
  // Entries added by an OnStart land at or beyond n and wait for the next call.
  const size_t n = s.starts.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = s.starts[i];
    if (c == nullptr) continue;
    // The slot is released before the callback, so an OnStart that disables its component finds no
    // stale index to clear.
    s.starts[i] = nullptr;
    c->startSlot_ = -1;
    s.startsDirty = true;
    if (c->started_) continue;
    c->started_ = true;
    GuardedCall("OnStart", c, [&] { c->OnStart(); });
  }
  --s.startsIterating;
  // Compacts once no pass is running, keeping the order: [null, A, null, B] becomes [A, B], with
  // slots 0 and 1.
  if (s.startsIterating == 0 && s.startsDirty) {
    size_t w = 0;
    for (Component* c : s.starts) {
      if (c == nullptr) continue;
      c->startSlot_ = static_cast<int32_t>(w);
      s.starts[w++] = c;
    }
    s.starts.resize(w);
    s.startsDirty = false;
  }
}

void Lifecycle::RunList(List list, const char* callbackName) {
  State& s = S();
  auto& v = s.lists[list];
  ++s.iterating[list];
  // A component that goes live during the pass is appended past n and first runs in the next pass.
  // One switched off and on again also moves to the end.
  const size_t n = v.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = v[i];
    if (c == nullptr || !c->started_) continue;
    switch (list) {
      case kFrameList: GuardedCall(callbackName, c, [c] { c->OnFrame(); }); break;
      case kLateList: GuardedCall(callbackName, c, [c] { c->OnLateFrame(); }); break;
      case kPhysicsList: GuardedCall(callbackName, c, [c] { c->OnPhysicsStep(); }); break;
    }
  }
  --s.iterating[list];
  if (s.iterating[list] == 0 && s.dirty[list]) {
    size_t w = 0;
    for (Component* c : v) {
      if (c == nullptr) continue;
      c->listSlot_[list] = static_cast<int32_t>(w);
      v[w++] = c;
    }
    v.resize(w);
    s.dirty[list] = false;
  }
}

namespace {
// Gathers the targets before calling any, since a handler may change the hierarchy being walked.
// Each is checked again just before its call, as an earlier handler may have disabled or destroyed
// it.
template <class F>
void ForEachLiveWithMask(uint32_t bit, F&& fn) {
  std::vector<Ref<Component>> targets;
  for (Scene* scene : SceneManager::LoadedScenes()) {
    for (GameObject* root : scene->Roots()) {
      for (Component* c : root->GetComponentsInChildren<Component>(false)) {
        if (c->IsActiveAndEnabled() && (c->CallbackMask() & bit) != 0) targets.emplace_back(c);
      }
    }
  }
  for (auto& ref : targets) {
    if (Component* c = ref.Get(); c != nullptr && c->IsActiveAndEnabled()) fn(*c);
  }
}
}  // namespace

void Lifecycle::BroadcastAppPaused(bool paused) {
  ForEachLiveWithMask(Component::kAppPaused,
                      [&](Component& c) { GuardedCall("OnAppPaused", &c, [&] { c.OnAppPaused(paused); }); });
}

void Lifecycle::BroadcastAppFocus(bool focused) {
  ForEachLiveWithMask(Component::kAppFocus,
                      [&](Component& c) { GuardedCall("OnAppFocus", &c, [&] { c.OnAppFocus(focused); }); });
}

// Callbacks stop at once, but live_ is kept so that the flush knows OnDisabled is still owed.
// Children are queued before their parent: for P with child C the queue is C, P.
void Lifecycle::MarkDestroy(GameObject& obj) {
  if (obj.destroyPending_) return;
  obj.destroyPending_ = true;
  for (const auto& c : obj.components_) SetLive(*c, false);
  for (const auto& child : obj.children_) MarkDestroy(*child);
  S().destroyObjects.emplace_back(&obj);
}

void Lifecycle::MarkDestroy(Component& c) {
  if (c.destroyPending_) return;
  c.destroyPending_ = true;
  SetLive(c, false);
  S().destroyComponents.emplace_back(&c);
}

// Runs the final callbacks for a subtree, parents first, without freeing anything. OnDestroyed
// goes only to components whose OnCreated has run.
void Lifecycle::DestroyComponentsOf(GameObject& obj) {
  for (size_t i = 0; i < obj.components_.size(); ++i) {
    Component& c = *obj.components_[i];
    Routines::StopAllOf(c);
    SetLive(c, false);
    if (c.live_) {
      c.live_ = false;
      GuardedCall("OnDisabled", &c, [&] { c.OnDisabled(); });
    }
    if (c.created_) GuardedCall("OnDestroyed", &c, [&] { c.OnDestroyed(); });
  }
  std::vector<GameObject*> children;
  for (const auto& child : obj.children_) children.push_back(child.get());
  for (GameObject* child : children) {
    child->destroyPending_ = true;
    DestroyComponentsOf(*child);
  }
}

// Passes ownership to the caller, so dropping the result frees the object and its subtree. Returns
// null if the owner's list does not hold it. scene_ is left as it was, and SetParent relies on
// that when making a root.
std::unique_ptr<GameObject> Lifecycle::Detach(GameObject& obj) {
  auto take = [&](std::vector<std::unique_ptr<GameObject>>& owners) -> std::unique_ptr<GameObject> {
    auto it = std::find_if(owners.begin(), owners.end(), [&](const auto& p) { return p.get() == &obj; });
    if (it == owners.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    owners.erase(it);
    return owned;
  };
  if (obj.parent_ != nullptr) {
    auto owned = take(obj.parent_->children_);
    obj.parent_ = nullptr;
    return owned;
  }
  if (obj.scene_ != nullptr) return take(obj.scene_->roots_);
  return nullptr;
}

void Lifecycle::DestroyNow(GameObject& obj) {
  // Set first, so that RefreshComponent ignores this object's components if a final callback
  // changes its active state.
  obj.destroyPending_ = true;
  for (const auto& c : obj.components_) SetLive(*c, false);
  DestroyComponentsOf(obj);
  std::unique_ptr<GameObject> owned = Detach(obj);
  owned.reset();
}

void Lifecycle::FlushDestroys() {
  State& s = S();
  // Destroy callbacks may destroy more; keep going until nothing is pending.
  for (int round = 0; round < 64 && (!s.destroyComponents.empty() || !s.destroyObjects.empty()); ++round) {
    // The queue is moved out so that callbacks append to a fresh one. An object destroyed from a
    // component's OnDestroyed here still goes in this round; one destroyed from an object's
    // callbacks waits for the next. After 64 rounds the rest stays queued for a later flush.
    auto components = std::move(s.destroyComponents);
    s.destroyComponents.clear();
    for (auto& ref : components) {
      Component* c = ref.Get();
      if (c == nullptr) continue;
      GameObject& owner = *c->owner_;
      Routines::StopAllOf(*c);
      if (c->live_) {
        c->live_ = false;
        GuardedCall("OnDisabled", c, [&] { c->OnDisabled(); });
      }
      if (c->created_) GuardedCall("OnDestroyed", c, [&] { c->OnDestroyed(); });
      // Looked up after the callbacks, because they may have changed the owner's component list.
      auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                             [&](const auto& p) { return p.get() == c; });
      if (it != owner.components_.end()) owner.components_.erase(it);
    }
    auto objects = std::move(s.destroyObjects);
    s.destroyObjects.clear();
    for (auto& ref : objects) {
      if (GameObject* obj = ref.Get()) DestroyNow(*obj);
    }
  }
}

// Skips the null holes that removals leave until the next compaction.
size_t Lifecycle::LiveCount(List list) {
  size_t n = 0;
  for (Component* c : S().lists[list]) n += c != nullptr ? 1 : 0;
  return n;
}

void Lifecycle::Reset() { S() = State(); }

// ---- GameObject ----

namespace {
void (*g_layerHook)(GameObject&) = nullptr;
}

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
  children_.clear();
  components_.clear();
}

// The scene link and the entry in its roots must exist before RefreshActive, which reads the
// scene's loaded state.
GameObject* GameObject::Create(std::string name, Scene* scene) {
  Scene& target = scene != nullptr ? *scene : SceneManager::Active();
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* raw = owned.get();
  raw->scene_ = &target;
  target.roots_.push_back(std::move(owned));
  Lifecycle::RefreshActive(*raw);
  return raw;
}

GameObject* GameObject::CreateChild(GameObject& parent, std::string name) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* raw = owned.get();
  raw->scene_ = parent.scene_;
  raw->parent_ = &parent;
  // The layer is copied directly, so the layer hook is not called for a new child.
  raw->layer_ = parent.layer_;
  parent.children_.push_back(std::move(owned));
  Lifecycle::RefreshActive(*raw);
  return raw;
}

void GameObject::SetLayer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  if (g_layerHook != nullptr) g_layerHook(*this);
}

void SetLayerChangedHook(void (*hook)(GameObject&)) { g_layerHook = hook; }

// Under an inactive parent this changes just the object's own flag; OnEnabled follows when the
// parent becomes active.
void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Lifecycle::RefreshActive(*this);
}

namespace {
// The setter is passed in because scene_ is private to GameObject, and a lambda written inside a
// member function may assign it.
void SetSceneRecursive(GameObject& obj, Scene* scene, void (*assign)(GameObject&, Scene*)) {
  assign(obj, scene);
  for (const auto& child : obj.Children()) SetSceneRecursive(*child, scene, assign);
}
}  // namespace

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  for (GameObject* p = parent; p != nullptr; p = p->parent_) {
    if (p == this) return;  // cannot parent under its own descendant
  }
  // Read before Detach, which clears the parent link that world placement depends on.
  const glm::vec3 worldPos = transform_.Position();
  const glm::quat worldRot = transform_.Rotation();
  const glm::vec3 worldScale = transform_.LossyScale();
  std::unique_ptr<GameObject> owned = Lifecycle::Detach(*this);
  if (!owned) return;
  parent_ = parent;
  Scene* newScene = parent != nullptr ? parent->scene_ : scene_;
  SetSceneRecursive(*this, newScene, [](GameObject& o, Scene* s) { o.scene_ = s; });
  if (parent != nullptr) {
    parent->children_.push_back(std::move(owned));
  } else {
    newScene->roots_.push_back(std::move(owned));
  }
  if (worldPositionStays) {
    transform_.SetPosition(worldPos);
    transform_.SetRotation(worldRot);
    const glm::vec3 parentScale = parent != nullptr ? parent->transform_.LossyScale() : glm::vec3(1.0f);
    // Divides per axis: a world scale of 6 under a parent scale of 2 gives a local scale of 3.
    transform_.SetLocalScale(worldScale / parentScale);
  }
  Lifecycle::RefreshActive(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component, uint32_t mask) {
  Component& c = *component;
  c.owner_ = this;
  // Owner and mask must be set before the refresh, which reads both to run OnCreated and to choose
  // the lists.
  c.mask_ = mask;
  components_.push_back(std::move(component));
  Lifecycle::RefreshComponent(c);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // typeid on the dereferenced pointer gives the concrete class, which is the key of the
  // registered mask. The pointer must not be null.
  const uint32_t mask = ComponentMaskFor(typeid(*raw));
  Attach(std::move(component), mask);
  return raw;
}

namespace {
// Visits an object before its children, and an inactive object hides its whole subtree from the
// search.
template <class Pred>
void CollectObjects(GameObject& obj, Pred& pred, std::vector<GameObject*>& out, bool firstOnly) {
  if (!obj.ActiveInHierarchy()) return;
  if (pred(obj)) {
    out.push_back(&obj);
    if (firstOnly) return;
  }
  for (const auto& child : obj.Children()) {
    if (firstOnly && !out.empty()) return;
    CollectObjects(*child, pred, out, firstOnly);
  }
}

template <class Pred>
std::vector<GameObject*> FindObjects(Pred pred, bool firstOnly) {
  std::vector<GameObject*> out;
  for (Scene* scene : SceneManager::LoadedScenes()) {
    for (GameObject* root : scene->Roots()) {
      CollectObjects(*root, pred, out, firstOnly);
      if (firstOnly && !out.empty()) return out;
    }
  }
  return out;
}
}  // namespace

GameObject* GameObject::FindWithTag(std::string_view tag) {
  auto found = FindObjects([&](GameObject& o) { return o.tag_ == tag; }, true);
  return found.empty() ? nullptr : found.front();
}

std::vector<GameObject*> GameObject::FindAllWithTag(std::string_view tag) {
  return FindObjects([&](GameObject& o) { return o.tag_ == tag; }, false);
}

GameObject* GameObject::Find(std::string_view name) {
  auto found = FindObjects([&](GameObject& o) { return o.name_ == name; }, true);
  return found.empty() ? nullptr : found.front();
}

void Destroy(GameObject* object) {
  if (object != nullptr) Lifecycle::MarkDestroy(*object);
}

void Destroy(Component* component) {
  if (component != nullptr) Lifecycle::MarkDestroy(*component);
}

void DestroyImmediate(GameObject* object) {
  if (object != nullptr) Lifecycle::DestroyNow(*object);
}

void KeepAcrossLoads(GameObject& object) {
  // Scenes own only roots, so passing a child keeps the entire tree it belongs to.
  GameObject* root = &object;
  while (root->Parent() != nullptr) root = root->Parent();
  SceneManager::MoveToScene(*root, SceneManager::KeptScene());
}

}  // namespace engine
