#include "engine/scene/SceneManager.h"

#include <exception>
#include <optional>
#include <string>

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"

namespace engine {

namespace {
// Progress of a load that is built and waits for its activation.
constexpr float LOADED_PROGRESS = 0.9f;
constexpr const char* PERSISTENT_SCENE_NAME = "DontDestroyOnLoad";
}  // namespace

SceneManager::SceneManager(Engine& engine) : _engine(&engine) {
  _active = MakeScene("");
  _active->_live = true;
  _persistent = MakeScene(PERSISTENT_SCENE_NAME);
  _persistent->_live = true;
}

SceneManager::~SceneManager() = default;

std::unique_ptr<Scene> SceneManager::MakeScene(std::string name) {
  return std::make_unique<Scene>(Scene::Key{}, *this, std::move(name));
}

void SceneManager::RegisterScene(std::string name, Builder builder) { _builders[std::move(name)] = std::move(builder); }

bool SceneManager::HasScene(std::string_view name) const { return _builders.find(name) != _builders.end(); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  auto operation = std::make_shared<AsyncOperation>(std::string(name));
  if (!HasScene(name)) {
    spdlog::error("Cannot load scene \"{}\": no scene is registered under that name", name);
    operation->Complete(true);
    return operation;
  }
  _queue.push_back(PendingLoad{operation, nullptr});
  return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadStartScene(std::string_view name) {
  const bool between = _engine->phase() == Engine::Phase::Idle && _queue.empty();
  auto operation = LoadSceneAsync(name);
  if (operation->isDone()) return operation;
  if (!between) {
    spdlog::warn("Start scene \"{}\" asked inside a frame or behind another load; it loads in turn", name);
    return operation;
  }
  BuildPending();
  return operation;
}

void SceneManager::BuildPending() {
  if (_queue.empty() || _queue.front().scene) return;
  PendingLoad& load = _queue.front();
  const std::string name = load.operation->sceneName();
  auto scene = MakeScene(name);
  std::optional<std::string> failure;
  try {
    _builders.at(name)(*scene);
  } catch (const std::exception& e) {
    failure = e.what();
  } catch (...) {
    // Left to the frame's own guard, the load would stay at the head of the queue and be
    // rebuilt (and fail) every frame.
    failure = "unknown exception";
  }
  if (failure) {
    spdlog::error("Building scene \"{}\" failed: {}", name, *failure);
    auto operation = load.operation;
    _queue.pop_front();
    operation->Complete(true);
    return;
  }
  load.scene = std::move(scene);
  load.operation->SetProgress(LOADED_PROGRESS);
}

void SceneManager::ActivatePending() {
  if (_queue.empty() || !_queue.front().scene || !_queue.front().operation->allowSceneActivation) return;
  PendingLoad load = std::move(_queue.front());
  _queue.pop_front();

  UnloadScene(*_active);
  _active = std::move(load.scene);
  _engine->WakeScene(*_active);
  try {
    load.operation->Complete(false);
    sceneLoaded.Invoke(*_active);
  } catch (const std::exception& e) {
    spdlog::error("A listener of the load of \"{}\" threw: {}", _active->name(), e.what());
  }
}

void SceneManager::UnloadScene(Scene& scene) {
  _engine->TearDownScene(scene);
  scene._roots.clear();
}

void SceneManager::UnloadAll() {
  UnloadScene(*_active);
  UnloadScene(*_persistent);
  // A scene still waiting for activation has only woken what was moved into it; those get their
  // hooks like everything else.
  for (auto& load : _queue) {
    if (load.scene) UnloadScene(*load.scene);
  }
  _queue.clear();
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
  if (object == nullptr || object->IsDestroyed()) return;
  GameObject* root = object->root();
  if (root != object) {
    spdlog::warn("DontDestroyOnLoad(\"{}\"): not a root object; keeping its root \"{}\"", object->name(), root->name());
  }
  if (&root->scene() == _persistent.get()) return;
  std::unique_ptr<GameObject> owned = root->DetachFromSiblings();
  _persistent->_roots.push_back(std::move(owned));
  root->SetSceneRecursive(*_persistent);
  // An object of a scene still waiting for activation wakes now that it lives in a running scene.
  _engine->ReconcileTree(*root);
}

}  // namespace engine
