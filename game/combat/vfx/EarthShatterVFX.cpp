/*
 * Plays the audio clip TIMES_TO_PLAY times from a routine that Start begins.
 */
#include "game/combat/vfx/EarthShatterVFX.h"

#include "game/combat/vfx/EffectSound.h"

namespace vestrel {

void EarthShatterVFX::Start() { StartRoutine(IE_Play()); }

engine::Routine EarthShatterVFX::IE_Play() {
  for (int i = 0; i < TIMES_TO_PLAY; ++i) {
    // The first play comes at once; three plays would have two waits between them.
    if (i > 0) co_await engine::WaitForSeconds(DELAY);
    EffectSound::Play(_audioClip);
    ++_timesPlayed;
  }
}

}  // namespace vestrel
