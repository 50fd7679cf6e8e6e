#pragma once

#include <string>

namespace engine {
class SceneManager;
}

namespace vestrel {

class NetworkLayer;

// Turns the host's scene loads (NetworkLayer::SceneLoadRequested, raised on both devices) into this
// device's scene change through its active scene's LevelManager, so both fade and load alike.
// Lives as long as the layer's listener should.
class NetworkSceneLoader {
 public:
  NetworkSceneLoader(NetworkLayer& layer, engine::SceneManager& scenes);
  ~NetworkSceneLoader();
  NetworkSceneLoader(const NetworkSceneLoader&) = delete;
  NetworkSceneLoader& operator=(const NetworkSceneLoader&) = delete;

  void Load(const std::string& sceneName);

 private:
  NetworkLayer& _layer;
  engine::SceneManager& _scenes;
};

}  // namespace vestrel
