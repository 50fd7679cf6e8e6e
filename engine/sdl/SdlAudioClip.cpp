/*
 * Holds one decoded sound and builds what playback needs from it on demand: resampled chunks keyed
 * by speed step, and a music stream. Both are kept in caches that const calls fill, failures
 * included, so a failed attempt is not repeated at each play. The accessors first check that the
 * device is still open, and ReleaseMixerData empties everything while the mixer can still free it.
 */
#include "engine/sdl/SdlAudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>
#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

namespace engine {

namespace {

// Linear resampling of interleaved frames; `speed` > 1 plays faster and higher.
template <class Sample>
std::vector<std::uint8_t> Resample(const std::uint8_t* data, std::size_t bytes, int channels, double speed) {
  std::size_t frameBytes = sizeof(Sample) * static_cast<std::size_t>(channels);
  std::size_t inFrames = bytes / frameBytes;
  // Interpolation needs two neighbouring frames; the empty result makes PitchedChunk fall back to
  // the original.
  if (inFrames < 2) return {};
  // Five frames at speed 2 give 4 / 2 + 1 = 3 output frames, read at positions 0, 2 and 4.
  auto outFrames = static_cast<std::size_t>(static_cast<double>(inFrames - 1) / speed) + 1;
  std::vector<Sample> in(inFrames * static_cast<std::size_t>(channels));
  std::memcpy(in.data(), data, inFrames * frameBytes);
  std::vector<Sample> out(outFrames * static_cast<std::size_t>(channels));
  for (std::size_t f = 0; f < outFrames; ++f) {
    double at = static_cast<double>(f) * speed;
    // Stopping at the last but one frame keeps i + 1 in range: position 4 of five frames gives i =
    // 3 and t = 1, which is exactly the last frame.
    auto i = std::min(static_cast<std::size_t>(at), inFrames - 2);
    double t = std::min(1.0, at - static_cast<double>(i));
    for (int c = 0; c < channels; ++c) {
      double a = in[i * channels + c];
      double b = in[(i + 1) * channels + c];
      out[f * channels + c] = static_cast<Sample>(a + (b - a) * t);
    }
  }
  std::vector<std::uint8_t> bytesOut(out.size() * sizeof(Sample));
  std::memcpy(bytesOut.data(), out.data(), bytesOut.size());
  return bytesOut;
}

}  // namespace

SdlAudioClip::SdlAudioClip(std::string name, std::filesystem::path file, Mix_Chunk* chunk,
                           std::weak_ptr<void> deviceOpen)
    : AudioClip(std::move(name), std::move(file)), _chunk(chunk), _deviceOpen(std::move(deviceOpen)) {}

SdlAudioClip::~SdlAudioClip() { ReleaseMixerData(); }

// Runs from the device and again from the destructor, so pointers are nulled and the map cleared
// to make the second call do nothing.
void SdlAudioClip::ReleaseMixerData() {
  for (auto& [step, pitched] : _pitched) {
    if (pitched.chunk) Mix_FreeChunk(pitched.chunk);
  }
  _pitched.clear();
  if (_chunk) Mix_FreeChunk(_chunk);
  _chunk = nullptr;
  if (_music) Mix_FreeMusic(_music);
  _music = nullptr;
  // Keeps Music from opening a new stream after the release.
  _musicFailed = true;
}

Mix_Chunk* SdlAudioClip::PitchedChunk(int step) const {
  Mix_Chunk* original = chunk();
  if (!original || step == 100) return original;
  // An entry without a chunk records an earlier failure and yields the original.
  if (auto it = _pitched.find(step); it != _pitched.end()) return it->second.chunk ? it->second.chunk : original;

  Pitched pitched;
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  // Decoded chunks are in the device's output format, so its spec tells how to read their bytes.
  if (Mix_QuerySpec(&frequency, &format, &channels) != 0 && channels > 0) {
    double speed = step / 100.0;
    if (format == AUDIO_S16SYS) {
      pitched.samples = Resample<std::int16_t>(original->abuf, original->alen, channels, speed);
    } else if (format == AUDIO_F32SYS) {
      pitched.samples = Resample<float>(original->abuf, original->alen, channels, speed);
    } else if (format == AUDIO_S32SYS) {
      pitched.samples = Resample<std::int32_t>(original->abuf, original->alen, channels, speed);
    }
  }
  if (!pitched.samples.empty()) {
    pitched.chunk = Mix_QuickLoad_RAW(pitched.samples.data(), static_cast<Uint32>(pitched.samples.size()));
    if (pitched.chunk) pitched.chunk->volume = original->volume;
  }
  if (!pitched.chunk) spdlog::debug("Audio: '{}' plays at its own pitch (format {:#x})", name(), format);
  Mix_Chunk* result = pitched.chunk ? pitched.chunk : original;
  // Moving the vector keeps its buffer in place, so the chunk's pointer into the samples stays
  // valid inside the map.
  _pitched.emplace(step, std::move(pitched));
  return result;
}

Mix_Music* SdlAudioClip::Music() const {
  if (_deviceOpen.expired()) return nullptr;
  if (!_music && !_musicFailed) {
    _music = Mix_LoadMUS(file().c_str());
    if (!_music) {
      _musicFailed = true;
      spdlog::error("Audio: cannot stream '{}' as music ({})", file().string(), Mix_GetError());
    }
  }
  return _music;
}

}  // namespace engine
