// Scenes: named sets of root objects, loaded additively from assets/scenes/<name>.json and
// unloaded by name. Loads and unloads requested during a frame complete at the start of a later
// frame (the first step of Loop::RunFrame), in request order:
//   load:   every object of the file is created, then OnCreated/OnEnabled run in file order, then
//           the loaded listeners run (in subscription order);
//   unload: the scene's objects are destroyed (OnDisabled, OnDestroyed), then the unloaded
//           listeners run. An unload asked for while the scene's load is still pending cancels
//           that load: nothing of the scene is created, and the unloaded listeners still run at
//           the same point, so whoever waits for the unload is told.
// A "DontDestroyOnLoad" scene holds objects kept across loads; it is never unloaded.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  const std::string& Name() const { return name_; }
  bool IsLoaded() const { return loaded_; }
  // A snapshot of the root objects in order.
  std::vector<GameObject*> Roots() const;
  size_t RootCount() const { return roots_.size(); }

 private:
  friend class SceneManager;
  friend class GameObject;
  friend class Lifecycle;
  friend class Transform;
  friend class SceneFile;
  std::string name_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

class SceneManager {
 public:
  static constexpr const char* kKeptSceneName = "DontDestroyOnLoad";

  // Requests an additive load. Returns false (and logs an error) when no such scene file exists
  // or the scene is already loaded or loading.
  static bool LoadAdditive(std::string_view name);
  // Loads at once (the first scene at start-up; tests). Throws LoadError on a bad file.
  static Scene& LoadNow(std::string_view name);
  // Requests an unload (or cancels a pending load, see above). Returns false (and logs a warning)
  // when the scene is neither loaded nor loading.
  static bool Unload(std::string_view name);
  static bool IsLoading(std::string_view name);

  static Scene* Find(std::string_view name);
  // The scene that GameObject::Create and template instantiation put new roots into. When none is
  // set, an empty scene named "Default" is made on demand.
  static Scene& Active();
  static void SetActive(Scene& scene);
  // Loaded scenes in load order (the kept scene last, when it exists).
  static std::vector<Scene*> LoadedScenes();
  // An empty, loaded scene made at run time.
  static Scene& CreateEmpty(std::string_view name);
  static void MoveToScene(GameObject& root, Scene& scene);
  // Moves a root into the loaded scene of that name; false (and a warning) when there is none.
  static bool MoveToScene(GameObject& root, std::string_view sceneName);
  static Scene& KeptScene();

  using LoadedListener = std::function<void(Scene&)>;
  using UnloadedListener = std::function<void(const std::string&)>;
  static int AddLoadedListener(LoadedListener listener);
  static int AddUnloadedListener(UnloadedListener listener);
  static void RemoveListener(int token);

  // Completes the pending loads and unloads. Called by the loop at the start of each frame.
  static void ProcessPending();
  static void Reset();
};

}  // namespace engine
