/*
 * Turns each accepted request into a record, while the current music's name and volume carry over
 * from one call to the next.
 */
#include "engine/audio/NullAudio.h"

#include <algorithm>

#include <spdlog/spdlog.h>

namespace engine {

std::shared_ptr<AudioClip> NullAudio::LoadClip(const std::filesystem::path& file) {
  // With the error code, a failed lookup counts as not found instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    spdlog::error("NullAudio: sound '{}' not found", file.string());
    return nullptr;
  }
  return std::make_shared<AudioClip>(file.stem().string(), file);
}

void NullAudio::PlayOneShot(const AudioClip* clip, float volume, float pitch) {
  if (!clip) return;
  // The volume is clamped, so 1.5 is recorded as 1, but the pitch is kept as given.
  _calls.push_back(AudioCall{AudioCall::Kind::PlayOneShot, clip->name(), std::clamp(volume, 0.0f, 1.0f), pitch, false});
}

void NullAudio::PlayMusic(const AudioClip* clip, bool loop) {
  // A null clip leaves the current music in place.
  if (!clip) return;
  _music = clip->name();
  _calls.push_back(AudioCall{AudioCall::Kind::PlayMusic, clip->name(), _musicVolume, 1.0f, loop});
}

void NullAudio::SetMusicVolume(float volume) {
  _musicVolume = std::clamp(volume, 0.0f, 1.0f);
  _calls.push_back(AudioCall{AudioCall::Kind::SetMusicVolume, _music, _musicVolume, 1.0f, false});
}

void NullAudio::StopMusic() {
  // Recorded before the name is cleared, so the call tells which music stopped; with none playing
  // the name is empty.
  _calls.push_back(AudioCall{AudioCall::Kind::StopMusic, _music, _musicVolume, 1.0f, false});
  _music.clear();
}

std::vector<std::string> NullAudio::OneShots() const {
  std::vector<std::string> names;
  for (const AudioCall& call : _calls) {
    if (call.kind == AudioCall::Kind::PlayOneShot) names.push_back(call.clip);
  }
  return names;
}

}  // namespace engine
