#pragma once

#include <string>

namespace vestrel {

// The sounds an effect template names, by sound type name, through the scene's sound player
// (none in a headless battle: silent).
class EffectSound {
public:
  static void Play(const std::string& soundName);
};

}  // namespace vestrel
