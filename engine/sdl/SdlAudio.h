#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

class SdlAudioClip;

// IAudio on SDL_mixer. When no audio device can be opened (a server, a test with no sound card),
// it keeps working as a silent device: clips still load by path, plays are ignored.
class SdlAudio : public IAudio {
public:
  static constexpr int CHANNELS = 16;
  static constexpr int FREQUENCY = 44100;

  SdlAudio();
  ~SdlAudio() override;

  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool available() const { return _deviceOpen != nullptr; }

  // Safe to call from several threads at once (while the device stays open).
  std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& file) override;
  void PlayOneShot(const AudioClip* clip, float volume, float pitch) override;
  void PlayMusic(const AudioClip* clip, bool loop) override;
  void SetMusicVolume(float volume) override;
  float musicVolume() const override { return _musicVolume; }
  void StopMusic() override;
  bool isMusicPlaying() const override;

private:
  std::shared_ptr<int> _deviceOpen;
  // Clips may be decoded on several threads at once: the list of them is shared.
  std::mutex _clipsLock;
  std::vector<std::weak_ptr<SdlAudioClip>> _clips;  // released before the device closes
  bool _subsystem = false;
  float _musicVolume = 1.0f;
};

}  // namespace engine
