#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// A sound decoded by SDL_mixer. Pitched copies are resampled on first use and kept; the music
// stream opens on first PlayMusic. It may outlive the audio device: the device releases the mixer
// data of every clip still alive before it closes, and the clip plays nothing from then on.
class SdlAudioClip : public AudioClip {
public:
  SdlAudioClip(std::string name, std::filesystem::path file, Mix_Chunk* chunk, std::weak_ptr<void> deviceOpen);
  ~SdlAudioClip() override;

  // Frees everything held in the mixer; called by the device before it closes.
  void ReleaseMixerData();

  Mix_Chunk* chunk() const { return _deviceOpen.expired() ? nullptr : _chunk; }
  // The chunk resampled to play at `step` hundredths of its speed; the original when that fails.
  Mix_Chunk* PitchedChunk(int step) const;
  Mix_Music* Music() const;

private:
  struct Pitched {
    std::vector<std::uint8_t> samples;  // the chunk only points at these
    Mix_Chunk* chunk = nullptr;
  };

  Mix_Chunk* _chunk;
  // Caches filled on first play.
  mutable Mix_Music* _music = nullptr;
  mutable bool _musicFailed = false;
  mutable std::map<int, Pitched> _pitched;
  std::weak_ptr<void> _deviceOpen;
};

}  // namespace engine
