/*
 * Loads and unloads scenes by name, mostly through a queue: LoadAdditive and Unload check a
 * request and append it, and ProcessPending carries the queue out when the frame loop calls it.
 * LoadNow and CreateEmpty skip the queue and act at once. State owns the scenes, each scene owns
 * its root objects, and the raw pointers handed out, the active scene included, are borrowed.
 * Listeners hear of a load after the objects are attached and of an unload after the scene is
 * freed.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <deque>

#include "engine/assets/Assets.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Listeners.h"
#include "engine/core/Loop.h"
#include "engine/platform/App.h"
#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"

namespace engine {
namespace {

struct Request {
  bool load;
  std::string name;
  bool cancelsLoad = false;  // an unload that replaced the scene's pending load
};

struct State {
  std::vector<std::unique_ptr<Scene>> scenes;  // load order
  Scene* active = nullptr;
  std::deque<Request> pending;
  Listeners<Scene&> loaded;
  Listeners<const std::string&> unloaded;
};

State& S() {
  static State state;
  return state;
}

// "intro" becomes "scenes/intro". LoadAdditive adds ".json" for its existence check, while LoadNow
// passes the name without an extension.
std::string SceneAsset(std::string_view name) { return "scenes/" + std::string(name); }

}  // namespace

// The returned vector is a separate list of borrowed pointers, so a caller can destroy roots while
// walking it.
std::vector<GameObject*> Scene::Roots() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (const auto& r : roots_) out.push_back(r.get());
  return out;
}

// Looks only at the queue; requests that ProcessPending has already taken out no longer count.
bool SceneManager::IsLoading(std::string_view name) {
  for (const auto& r : S().pending) {
    if (r.load && r.name == name) return true;
  }
  return false;
}

bool SceneManager::LoadAdditive(std::string_view name) {
  // A scene whose unload is still queued counts as loaded, so it can't be requested again until
  // that unload has run.
  if (Find(name) != nullptr || IsLoading(name)) {
    Log::Error("[SceneManager] scene '" + std::string(name) + "' is already loaded or loading");
    return false;
  }
  bool exists = false;
  // A lookup that throws LoadError counts as a missing scene, so the caller gets false instead of
  // an exception.
  try {
    exists = Assets::Exists(SceneAsset(name) + ".json");
  } catch (const LoadError&) {
    exists = false;
  }
  if (!exists) {
    Log::Error("[SceneManager] no scene named '" + std::string(name) + "'");
    return false;
  }
  S().pending.push_back({true, std::string(name)});
  return true;
}

Scene& SceneManager::LoadNow(std::string_view name) {
  if (Scene* existing = Find(name)) return *existing;
  const std::string asset = SceneAsset(name);
  // Read and built before the scene is listed, so a failure here leaves the scene list unchanged.
  SceneFile::Built built = SceneFile::Build(Assets::ReadJson(asset), Assets::DisplayName(asset));
  auto scene = std::make_unique<Scene>();
  scene->name_ = std::string(name);
  Scene* raw = scene.get();
  State& s = S();
  // The kept scene stays last in the load order.
  auto kept = std::find_if(s.scenes.begin(), s.scenes.end(), [](const auto& p) { return p->name_ == kKeptSceneName; });
  // Without a kept scene find_if gives end() and this appends; otherwise [A, kept] becomes [A, B,
  // kept].
  s.scenes.insert(kept, std::move(scene));
  raw->loaded_ = true;
  // Only fills an empty slot; later loads leave the active scene alone. The scene is listed and
  // marked loaded before Attach, so code reached from there can find it by name.
  if (s.active == nullptr) s.active = raw;
  SceneFile::Attach(std::move(built), *raw, nullptr);
  Trace::Line("scene", "loaded " + raw->name_);
  S().loaded.Notify("scene loaded", *raw);
  return *raw;
}

bool SceneManager::Unload(std::string_view name) {
  State& s = S();
  if (name == kKeptSceneName || (Find(name) == nullptr && !IsLoading(name))) {
    Log::Warning("[SceneManager] cannot unload scene '" + std::string(name) + "': not loaded");
    return false;
  }
  // Still loading: the load is dropped and the unload stands in its place.
  const bool cancelsLoad = Find(name) == nullptr;
  if (cancelsLoad) {
    // The scene was not found, yet the check above passed, so a queued load must exist and find_if
    // can't return end().
    s.pending.erase(std::find_if(s.pending.begin(), s.pending.end(),
                                 [&](const Request& r) { return r.load && r.name == name; }));
  }
  s.pending.push_back({false, std::string(name), cancelsLoad});
  return true;
}

namespace {
void UnloadNow(const std::string& name, bool cancelsLoad) {
  State& s = S();
  // The scene never existed, so there is nothing to destroy, but unloaded listeners are still
  // told, without a loaded notification before it.
  if (cancelsLoad) {
    Trace::Line("scene", "load cancelled " + name);
    S().unloaded.Notify("scene unloaded", name);
    return;
  }
  auto it = std::find_if(s.scenes.begin(), s.scenes.end(), [&](const auto& p) { return p->Name() == name; });
  // A second queued unload of the same scene ends here, with no trace line or notification.
  if (it == s.scenes.end()) return;
  Scene* scene = it->get();
  for (GameObject* root : scene->Roots()) Lifecycle::DestroyNow(*root);
  // Searched again by address, because callbacks run by the destruction may have changed the
  // vector and invalidated the iterator.
  it = std::find_if(s.scenes.begin(), s.scenes.end(), [&](const auto& p) { return p.get() == scene; });
  std::unique_ptr<Scene> owned = std::move(*it);
  s.scenes.erase(it);
  // Falls back to the earliest loaded scene left: unloading active A from [A, B, kept] makes B
  // active. With none left it is null until Active() or a load fills it.
  if (s.active == scene) s.active = s.scenes.empty() ? nullptr : s.scenes.front().get();
  owned.reset();
  Trace::Line("scene", "unloaded " + name);
  // name belongs to the request, not to the scene, so it is still valid after the scene is freed.
  S().unloaded.Notify("scene unloaded", name);
}
}  // namespace

void SceneManager::ProcessPending() {
  State& s = S();
  std::deque<Request> requests;
  // Requests made by callbacks during this pass go into the emptied queue and wait for the next
  // call, which also keeps this loop's iterators valid.
  std::swap(requests, s.pending);
  for (const auto& r : requests) {
    if (r.load) {
      try {
        LoadNow(r.name);
      } catch (const LoadError& e) {
        // Broken content: whoever asked for the scene would wait for it for good.
        App::Fail(std::string("cannot load scene '") + r.name + "': " + e.what());
      } catch (const std::exception& e) {
        // Other exceptions are only logged, and the remaining requests still run.
        Log::Error(std::string("[SceneManager] cannot load scene '") + r.name + "': " + e.what());
      }
    } else {
      UnloadNow(r.name, r.cancelsLoad);
    }
  }
}

Scene* SceneManager::Find(std::string_view name) {
  for (const auto& s : S().scenes) {
    if (s->Name() == name) return s.get();
  }
  return nullptr;
}

Scene& SceneManager::Active() {
  State& s = S();
  // Creates "Default" on demand, so callers always get a scene.
  if (s.active == nullptr) s.active = &CreateEmpty("Default");
  return *s.active;
}

// Borrowed: the scene must be one that State owns, so that UnloadNow can move the pointer on when
// it removes that scene.
void SceneManager::SetActive(Scene& scene) { S().active = &scene; }

std::vector<Scene*> SceneManager::LoadedScenes() {
  std::vector<Scene*> out;
  for (const auto& s : S().scenes) out.push_back(s.get());
  return out;
}

// Returns an existing scene of that name unchanged. A new one is neither announced to listeners
// nor made active here.
Scene& SceneManager::CreateEmpty(std::string_view name) {
  if (Scene* existing = Find(name)) return *existing;
  auto scene = std::make_unique<Scene>();
  scene->name_ = std::string(name);
  scene->loaded_ = true;
  Scene* raw = scene.get();
  State& s = S();
  if (name == kKeptSceneName) {
    s.scenes.push_back(std::move(scene));
  } else {
    auto kept = std::find_if(s.scenes.begin(), s.scenes.end(), [](const auto& p) { return p->name_ == kKeptSceneName; });
    s.scenes.insert(kept, std::move(scene));
  }
  return *raw;
}

Scene& SceneManager::KeptScene() { return CreateEmpty(kKeptSceneName); }

void SceneManager::MoveToScene(GameObject& root, Scene& scene) {
  // Only roots can move, since a child is owned by its parent; a call with a child or with the
  // scene it is already in does nothing.
  if (root.Parent() != nullptr || root.GetScene() == &scene) return;
  Scene* from = root.GetScene();
  if (from == nullptr) return;
  auto it = std::find_if(from->roots_.begin(), from->roots_.end(), [&](const auto& p) { return p.get() == &root; });
  if (it == from->roots_.end()) return;
  // Only ownership moves. The object keeps its address, so root and other pointers to it stay
  // valid.
  std::unique_ptr<GameObject> owned = std::move(*it);
  from->roots_.erase(it);
  scene.roots_.push_back(std::move(owned));
  // Each object stores its own scene pointer, so the whole subtree is updated, with an explicit
  // stack instead of recursion.
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->scene_ = &scene;
    for (const auto& c : o->Children()) stack.push_back(c.get());
  }
}

bool SceneManager::MoveToScene(GameObject& root, std::string_view sceneName) {
  Scene* scene = Find(sceneName);
  if (scene == nullptr) {
    Log::Warning("[SceneManager] cannot move '" + root.Name() + "' into scene '" + std::string(sceneName) +
                 "': not loaded");
    return false;
  }
  MoveToScene(root, *scene);
  return true;
}

int SceneManager::AddLoadedListener(LoadedListener listener) { return S().loaded.Add(std::move(listener)); }

int SceneManager::AddUnloadedListener(UnloadedListener listener) { return S().unloaded.Add(std::move(listener)); }

void SceneManager::RemoveListener(int token) {
  // An unknown token matches neither list and is ignored.
  if (!S().loaded.Remove(token)) S().unloaded.Remove(token);
}

void SceneManager::Reset() {
  State& s = S();
  // Queue and listeners are emptied before the teardown, so old requests and listeners don't
  // outlast it.
  s.pending.clear();
  s.loaded.Clear();
  s.unloaded.Clear();
  while (!s.scenes.empty()) {
    Scene* scene = s.scenes.back().get();
    // Roots are destroyed while their scene still exists; pop_back frees it afterwards.
    for (GameObject* root : scene->Roots()) Lifecycle::DestroyNow(*root);
    s.scenes.pop_back();
  }
  s.active = nullptr;
}

}  // namespace engine
