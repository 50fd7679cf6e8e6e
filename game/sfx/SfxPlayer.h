#pragma once

#include <memory>
#include <random>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/sfx/SoundType.h"

namespace engine {
class AudioClip;
class AudioClipCache;
class IAudio;
}  // namespace engine

namespace vestrel {

// Plays the short sounds on one shared effect source with a slightly random pitch; the same clip
// asked for several times in one frame is heard once.
class SfxPlayer : public engine::Component {
public:
  static constexpr float MIN_PITCH = 1.0f;
  static constexpr float MAX_PITCH = 1.08f;
  // Where the clips live: "<folder>/<SoundType name>".
  static constexpr const char* SOUND_FOLDER = "Audio/Sfx";

  static SfxPlayer* instance() { return _instance.get(); }
  static void ResetStatics() { _instance.Reset(); }

  // The audio service (null: silent) and the clip cache the 18 clips are loaded from (may be null).
  void Setup(engine::IAudio* audio, engine::AudioClipCache* clips);

  // Refreshes volume and pitch, then plays that sound's clip (None: nothing).
  void PlaySound(SoundType soundType);
  // With the volume and pitch as they are.
  void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);

  // The sound volume of the settings (0 while sound is off); read by the next PlaySound(SoundType).
  static void SetSoundVolume(float volume);
  static float soundVolume() { return _soundVolume; }

  float volume() const { return _volume; }
  float pitch() const { return _pitch; }
  const std::shared_ptr<engine::AudioClip>& ClipOf(SoundType soundType) const;

protected:
  void Awake() override;

private:
  void SetVolumeAndPitch();
  engine::Routine IE_ClearSoundPlayedThisFrame();

  inline static engine::Ref<SfxPlayer> _instance;
  inline static float _soundVolume = 1.0f;

  engine::IAudio* _audio = nullptr;
  std::shared_ptr<engine::AudioClip> clickSound, returnSound, purchaseSound, upgradeSound, drinkSound, collectSound,
      popupAppearSound, popupDisappearSound, addSound, selectSound, drawCardSound, playCardSound, destroyCardSound,
      dissolveSound, drumRollSound, taskDissolveSound, victorySound, readySound;
  const engine::AudioClip* soundPlayedThisFrame = nullptr;
  std::minstd_rand rnd;
  float _volume = 1.0f;
  float _pitch = MIN_PITCH;
};

}  // namespace vestrel
