#pragma once

namespace engine {
class AudioClipCache;
class IAudio;
class Input;
}  // namespace engine

namespace vestrel {

// What the player's settings say about frame rate, battle speed and volumes. Until the saved
// settings exist the app keeps one of these; every scene reads it when it starts.
struct ShellSettings {
  bool enable60FPS = true;
  float combatSpeed = 1.0f;
  float musicVolume = 1.0f;
  float soundVolume = 1.0f;
};

// What the scenes may use from the running app; any may be missing (headless runs: no audio, no
// input). Everything here must outlive the scenes.
struct AppServices {
  engine::IAudio* audio = nullptr;
  engine::AudioClipCache* clips = nullptr;
  const engine::Input* input = nullptr;
  const ShellSettings* settings = nullptr;
};

}  // namespace vestrel
