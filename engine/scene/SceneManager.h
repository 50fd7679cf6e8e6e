#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/events/Event.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Scene.h"

namespace engine {

class Engine;

// Scenes are registered by name as builder functions. Loading one builds it inactive at the end of
// the frame the load was asked in; it activates at the start of a later frame (once its activation
// is allowed): the old scene's objects get OnDisable, then OnDestroy, and are freed, except those
// kept with DontDestroyOnLoad; then the new scene's objects get Awake, OnEnable and Start, and
// sceneLoaded is raised. Loads asked while one is pending wait their turn.
class SceneManager {
public:
  using Builder = std::function<void(Scene&)>;

  explicit SceneManager(Engine& engine);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // Registering a name again replaces its builder.
  void RegisterScene(std::string name, Builder builder);
  bool HasScene(std::string_view name) const;

  // An unknown name is logged as an error and gives an operation that is done and failed.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  // Same, for callers that do not hold the activation back.
  std::shared_ptr<AsyncOperation> LoadScene(std::string_view name) { return LoadSceneAsync(name); }
  // The scene a run starts in: asked between frames with no other load pending, it is built at
  // once, so it activates at the start of the next frame and that frame already draws it (a
  // one-frame screenshot shows it). Asked anywhere else it loads as LoadSceneAsync does (logged).
  std::shared_ptr<AsyncOperation> LoadStartScene(std::string_view name);
  bool isLoading() const { return !_queue.empty(); }

  // Before the first load, the active scene is an empty scene named "".
  Scene& activeScene() { return *_active; }
  const Scene& activeScene() const { return *_active; }
  const std::string& activeSceneName() const { return _active->name(); }
  // Objects kept across scene loads live here.
  Scene& persistentScene() { return *_persistent; }

  // Keeps the object's root (and everything under it) across scene loads.
  void DontDestroyOnLoad(GameObject* object);

  // Raised after a scene has been activated and its objects have started.
  Event<Scene&> sceneLoaded;

  // Searches the active scene, then the persistent one.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;

  Engine& engine() const { return *_engine; }

  // ---- driven by the engine ----
  // Start of frame: activate the loaded scene at the head of the queue if allowed.
  void ActivatePending();
  // End of frame: build the scene at the head of the queue if not built yet.
  void BuildPending();
  // Frees every scene (engine shutdown), calling OnDisable and OnDestroy.
  void UnloadAll();

private:
  struct PendingLoad {
    std::shared_ptr<AsyncOperation> operation;
    std::unique_ptr<Scene> scene;  // built, waiting for activation
  };

  std::unique_ptr<Scene> MakeScene(std::string name);
  void UnloadScene(Scene& scene);

  Engine* _engine;
  std::map<std::string, Builder, std::less<>> _builders;
  std::unique_ptr<Scene> _active;
  std::unique_ptr<Scene> _persistent;
  std::deque<PendingLoad> _queue;
};

template <class T>
T* SceneManager::FindObjectOfType(bool includeInactive) const {
  if (T* found = _active->FindObjectOfType<T>(includeInactive)) return found;
  return _persistent->FindObjectOfType<T>(includeInactive);
}

}  // namespace engine
