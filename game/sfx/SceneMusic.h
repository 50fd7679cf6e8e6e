#pragma once

#include <memory>
#include <string>

namespace engine {
class AudioClip;
}  // namespace engine

namespace vestrel {

// One row of the music table: the track of a scene.
struct SceneMusic {
  std::string scene;
  std::shared_ptr<engine::AudioClip> audioTrack;
};

}  // namespace vestrel
