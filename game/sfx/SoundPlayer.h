#pragma once

#include "engine/core/Component.h"
#include "game/sfx/SoundType.h"

namespace vestrel {

// Lets a control play a sound from its event.
class SoundPlayer : public engine::Component {
public:
  void SetSoundType(SoundType soundType) { _soundType = soundType; }
  SoundType soundType() const { return _soundType; }
  void PlaySound();

private:
  SoundType _soundType = SoundType::None;
};

}  // namespace vestrel
