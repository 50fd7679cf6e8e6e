#pragma once

#include <string>

namespace engine {
class AudioClipCache;
class IAudio;
class Input;
}  // namespace engine

namespace vestrel {

// What the scenes may use from the running app; any may be missing (headless runs: no audio, no
// input, no clock). Everything here must outlive the scenes. The player's settings are read from
// the saved settings record (SaveMaster::settingsData) whenever a scene starts.
struct AppServices {
  engine::IAudio* audio = nullptr;
  engine::AudioClipCache* clips = nullptr;
  const engine::Input* input = nullptr;
  // The game clock's time server; empty: start-up makes no clock (headless tests never go online).
  std::string timeServerURL;
};

}  // namespace vestrel
