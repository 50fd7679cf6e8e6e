#pragma once

#include <string>

namespace engine {

// One request made of the null audio service, kept so tests can check what would have sounded.
struct AudioCall {
  enum class Kind { PlayOneShot, PlayMusic, SetMusicVolume, StopMusic };

  Kind kind = Kind::PlayOneShot;
  std::string clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;

  bool operator==(const AudioCall&) const = default;
};

}  // namespace engine
