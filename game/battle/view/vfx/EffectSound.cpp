#include "game/battle/view/vfx/EffectSound.h"

#include "game/sfx/SfxPlayer.h"
#include "game/sfx/SoundType.h"

namespace vestrel {

void EffectSound::Play(const std::string& soundName) {
  if (soundName.empty()) return;
  SfxPlayer* player = SfxPlayer::instance();
  if (player == nullptr) return;
  // The templates are read strictly, so the name is one of the types.
  for (int i = 1; i <= SOUND_TYPE_COUNT; ++i) {
    if (soundName == SoundTypeName(static_cast<SoundType>(i))) {
      player->PlaySound(static_cast<SoundType>(i));
      return;
    }
  }
}

}  // namespace vestrel
