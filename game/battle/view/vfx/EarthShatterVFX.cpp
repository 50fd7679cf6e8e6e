/*
 * Plays one sound at 0, 0.25, 0.5 and 0.75 seconds after the start, counted by _timesPlayed.
 */
#include "game/battle/view/vfx/EarthShatterVFX.h"

#include "engine/time/Time.h"
#include "game/battle/view/vfx/EffectSound.h"

namespace vestrel {

void EarthShatterVFX::Start() {
  _startedAt = time().time();
  Update();
}

void EarthShatterVFX::Update() {
  const double elapsed = time().time() - _startedAt;
  // A long frame catches up on all sounds due; the small tolerance absorbs rounding.
  while (_timesPlayed < TIMES_TO_PLAY && elapsed + 1e-9 >= DELAY * _timesPlayed) {
    EffectSound::Play(_audioClip);
    ++_timesPlayed;
  }
}

}  // namespace vestrel
