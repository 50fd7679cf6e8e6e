#pragma once

#include <filesystem>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

// Sound output: one music source and any number of overlapping one-shot effects. Volumes are
// 0..1, pitch 1 is the clip's own speed. Playing a null clip is ignored.
class IAudio {
public:
  virtual ~IAudio() = default;

  // A missing or undecodable file is logged and gives none.
  virtual std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& file) = 0;

  virtual void PlayOneShot(const AudioClip* clip, float volume, float pitch) = 0;

  // Replaces whatever music is playing.
  virtual void PlayMusic(const AudioClip* clip, bool loop) = 0;
  virtual void SetMusicVolume(float volume) = 0;
  virtual float musicVolume() const = 0;
  virtual void StopMusic() = 0;
  virtual bool isMusicPlaying() const = 0;
};

}  // namespace engine
