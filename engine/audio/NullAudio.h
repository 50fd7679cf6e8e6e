#pragma once

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioCall.h"

namespace engine {

// Audio for headless runs: plays nothing, records every request in order. Clips load when their
// file exists, so a wrong path still shows up in tests as a missing clip.
class NullAudio : public IAudio {
public:
  std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& file) override;

  void PlayOneShot(const AudioClip* clip, float volume, float pitch) override;
  void PlayMusic(const AudioClip* clip, bool loop) override;
  void SetMusicVolume(float volume) override;
  float musicVolume() const override { return _musicVolume; }
  void StopMusic() override;
  bool isMusicPlaying() const override { return !_music.empty(); }

  const std::vector<AudioCall>& calls() const { return _calls; }
  // Names of the one-shots played so far, in order.
  std::vector<std::string> OneShots() const;
  const std::string& currentMusic() const { return _music; }
  void ClearCalls() { _calls.clear(); }

private:
  std::vector<AudioCall> _calls;
  std::string _music;
  float _musicVolume = 1.0f;
};

}  // namespace engine
