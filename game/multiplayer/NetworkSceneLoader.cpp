/*
 * Passes scene names raised by the layer on to the LevelManager of the active scene, listening
 * from construction until destruction.
 */
#include "game/multiplayer/NetworkSceneLoader.h"

#include <spdlog/spdlog.h>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/app/LevelManager.h"
#include "game/multiplayer/NetworkLayer.h"

namespace vestrel {

NetworkSceneLoader::NetworkSceneLoader(NetworkLayer& layer, engine::SceneManager& scenes)
    : _layer(layer), _scenes(scenes) {
  layer.SceneLoadRequested.Add(this, [this](const std::string& name) { Load(name); });
}

NetworkSceneLoader::~NetworkSceneLoader() { _layer.SceneLoadRequested.Remove(this); }

void NetworkSceneLoader::Load(const std::string& sceneName) {
  // Looked up for each load, since the active scene changes between loads and a kept pointer would
  // go stale.
  LevelManager* level = _scenes.activeScene().FindObjectOfType<LevelManager>();
  if (level == nullptr) {
    spdlog::error("duel: the host loads '{}' but this scene has no scene changer", sceneName);
    return;
  }
  level->LoadScene(sceneName);
}

}  // namespace vestrel
