/*
 * Plays short clips with a fresh volume and pitch for each request by sound type. Setup loads one
 * clip per type, ClipOf maps a type to its clip, and PlaySound hands the clip to the audio
 * service. The clip started last is remembered until the end of the frame, so an immediate repeat
 * is dropped. Setup has to run before sounds can be heard, because until then both the service and
 * the clips are null.
 */
#include "game/sfx/SfxPlayer.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClipCache.h"

namespace vestrel {

namespace {
// ClipOf returns a reference, so its empty result needs an object that outlives the call.
const std::shared_ptr<engine::AudioClip> NO_CLIP;
}  // namespace

void SfxPlayer::Setup(engine::IAudio* audio, engine::AudioClipCache* clips) {
  _audio = audio;
  // Without a cache the audio service is still set and the clip fields keep what they had.
  if (clips == nullptr) return;
  // Click is loaded from "Audio/Sfx/Click", so changing a name in SoundTypeName also changes the
  // path.
  auto load = [clips](SoundType type) { return clips->Load(std::string(SOUND_FOLDER) + "/" + SoundTypeName(type)); };
  clickSound = load(SoundType::Click);
  returnSound = load(SoundType::Return);
  purchaseSound = load(SoundType::Purchase);
  upgradeSound = load(SoundType::Upgrade);
  drinkSound = load(SoundType::Drink);
  collectSound = load(SoundType::Collect);
  popupAppearSound = load(SoundType::PopupAppear);
  popupDisappearSound = load(SoundType::PopupDisappear);
  addSound = load(SoundType::Add);
  selectSound = load(SoundType::Select);
  drawCardSound = load(SoundType::DrawCard);
  playCardSound = load(SoundType::PlayCard);
  destroyCardSound = load(SoundType::DestroyCard);
  dissolveSound = load(SoundType::Dissolve);
  drumRollSound = load(SoundType::DrumRoll);
  taskDissolveSound = load(SoundType::TaskDissolve);
  victorySound = load(SoundType::Victory);
  readySound = load(SoundType::Ready);
}

void SfxPlayer::Awake() {
  // Set before the scene's first frame, so screens enabled with the scene can already play.
  _instance = this;
  // Seeded before SetVolumeAndPitch draws its first number.
  rnd.seed(std::random_device{}());
  SetVolumeAndPitch();
}

// Clamps to 0 to 1, so 1.5 is stored as 1. A playing sound is not touched.
void SfxPlayer::SetSoundVolume(float volume) { _soundVolume = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume); }

void SfxPlayer::SetVolumeAndPitch() {
  _volume = _soundVolume;
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  float r = unit(rnd);
  if (r >= 1.0f) r = 0.0f;  // some libraries reach the upper end
  // An r of 0.5 gives 1 + 0.5 * 0.08 = 1.04.
  _pitch = MIN_PITCH + r * (MAX_PITCH - MIN_PITCH);
}

const std::shared_ptr<engine::AudioClip>& SfxPlayer::ClipOf(SoundType soundType) const {
  switch (soundType) {
    case SoundType::Click: return clickSound;
    case SoundType::Return: return returnSound;
    case SoundType::Purchase: return purchaseSound;
    case SoundType::Upgrade: return upgradeSound;
    case SoundType::Drink: return drinkSound;
    case SoundType::Collect: return collectSound;
    case SoundType::PopupAppear: return popupAppearSound;
    case SoundType::PopupDisappear: return popupDisappearSound;
    case SoundType::Add: return addSound;
    case SoundType::Select: return selectSound;
    case SoundType::DrawCard: return drawCardSound;
    case SoundType::PlayCard: return playCardSound;
    case SoundType::DestroyCard: return destroyCardSound;
    case SoundType::Dissolve: return dissolveSound;
    case SoundType::DrumRoll: return drumRollSound;
    case SoundType::TaskDissolve: return taskDissolveSound;
    case SoundType::Victory: return victorySound;
    case SoundType::Ready: return readySound;
    case SoundType::None: break;
  }
  return NO_CLIP;
}

void SfxPlayer::PlaySound(SoundType soundType) {
  SetVolumeAndPitch();
  const auto& clip = ClipOf(soundType);
  // None and clips that were not loaded end here in silence.
  if (clip) PlaySound(clip);
}

void SfxPlayer::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
  if (!clip || clip.get() == soundPlayedThisFrame) return;
  if (_audio != nullptr) _audio->PlayOneShot(clip.get(), _volume, _pitch);
  // Kept as a bare address because it is only compared, not followed.
  soundPlayedThisFrame = clip.get();
  StartRoutine(IE_ClearSoundPlayedThisFrame());
}

engine::Routine SfxPlayer::IE_ClearSoundPlayedThisFrame() {
  // Waiting for the end of the frame lets the same clip play again in the next one.
  co_await engine::EndOfFrame{};
  soundPlayedThisFrame = nullptr;
}

}  // namespace vestrel
