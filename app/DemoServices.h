#pragma once

namespace engine {
class AudioClipCache;
class IAudio;
class Input;
}  // namespace engine

namespace vestrel {

// What the demo scene may use from the running app; any of them may be missing (headless runs).
struct DemoServices {
  engine::IAudio* audio = nullptr;
  engine::AudioClipCache* clips = nullptr;
  const engine::Input* input = nullptr;
};

}  // namespace vestrel
