/*
 * Forwards the stored sound type to the shared SfxPlayer, if there is one.
 */
#include "game/sfx/SoundPlayer.h"

#include "game/sfx/SfxPlayer.h"

namespace vestrel {

void SoundPlayer::PlaySound() {
  if (SfxPlayer* sfx = SfxPlayer::instance()) sfx->PlaySound(_soundType);
}

}  // namespace vestrel
