#include "engine/sdl/SdlAudio.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

#include "engine/sdl/SdlAudioClip.h"

namespace engine {

namespace {

int MixerVolume(float volume) {
  if (!(volume > 0.0f)) return 0;
  return std::clamp(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

}  // namespace

SdlAudio::SdlAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    spdlog::warn("Audio: no audio ({}); playing silently", SDL_GetError());
    return;
  }
  _subsystem = true;
  if (Mix_OpenAudio(FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    spdlog::warn("Audio: cannot open the audio device ({}); playing silently", Mix_GetError());
    return;
  }
  Mix_AllocateChannels(CHANNELS);
  // SDL picks its sample converters on its first conversion, without a lock: clips decoding on
  // several threads at once could see none yet and fail ("No conversion from source format to
  // float available"). One conversion built here, before any clip decodes, settles them.
  SDL_AudioCVT settle{};
  SDL_BuildAudioCVT(&settle, AUDIO_S16SYS, 1, FREQUENCY / 2, AUDIO_F32SYS, 2, FREQUENCY);
  _deviceOpen = std::make_shared<int>(0);
  spdlog::info("Audio: device open on driver '{}'", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?");
}

SdlAudio::~SdlAudio() {
  if (_deviceOpen) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    const std::lock_guard lock(_clipsLock);
    for (auto& weak : _clips) {
      if (auto clip = weak.lock()) clip->ReleaseMixerData();
    }
    _deviceOpen.reset();
    Mix_CloseAudio();
  }
  if (_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioClip> SdlAudio::LoadClip(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    spdlog::error("Audio: sound '{}' not found", file.string());
    return nullptr;
  }
  Mix_Chunk* chunk = nullptr;
  if (_deviceOpen) {
    // The stream is closed here rather than by the mixer, which forgets to on some refusals.
    SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb");
    chunk = stream ? Mix_LoadWAV_RW(stream, 0) : nullptr;
    if (stream) SDL_RWclose(stream);
    if (!chunk) {
      spdlog::error("Audio: cannot decode '{}' ({})", file.string(), Mix_GetError());
      return nullptr;
    }
  }
  auto clip = std::make_shared<SdlAudioClip>(file.stem().string(), file, chunk,
                                             _deviceOpen ? std::weak_ptr<void>(_deviceOpen) : std::weak_ptr<void>());
  const std::lock_guard lock(_clipsLock);
  std::erase_if(_clips, [](const std::weak_ptr<SdlAudioClip>& weak) { return weak.expired(); });
  _clips.push_back(clip);
  return clip;
}

void SdlAudio::PlayOneShot(const AudioClip* clip, float volume, float pitch) {
  if (!clip || !_deviceOpen) return;
  const auto* own = dynamic_cast<const SdlAudioClip*>(clip);
  if (!own) {
    spdlog::error("Audio: clip '{}' was not loaded by this device", clip->name());
    return;
  }
  // Pitch in hundredths: a handful of resampled copies covers the random pitch range.
  int step = std::isfinite(pitch) ? std::clamp(static_cast<int>(std::lround(pitch * 100.0f)), 25, 400) : 100;
  Mix_Chunk* chunk = own->PitchedChunk(step);
  if (!chunk) return;
  int channel = Mix_GroupAvailable(-1);
  if (channel < 0) {
    channel = Mix_GroupOldest(-1);
    if (channel >= 0) Mix_HaltChannel(channel);
  }
  if (channel < 0) return;
  // Volume goes on the channel before it starts so overlapping plays keep their own levels.
  Mix_Volume(channel, MixerVolume(volume));
  if (Mix_PlayChannel(channel, chunk, 0) < 0) spdlog::warn("Audio: '{}' not played ({})", clip->name(), Mix_GetError());
}

void SdlAudio::PlayMusic(const AudioClip* clip, bool loop) {
  if (!clip || !_deviceOpen) return;
  const auto* own = dynamic_cast<const SdlAudioClip*>(clip);
  if (!own) {
    spdlog::error("Audio: clip '{}' was not loaded by this device", clip->name());
    return;
  }
  Mix_Music* music = own->Music();
  if (!music) return;
  Mix_VolumeMusic(MixerVolume(_musicVolume));
  if (Mix_PlayMusic(music, loop ? -1 : 0) != 0) spdlog::warn("Audio: music '{}' not played ({})", clip->name(), Mix_GetError());
}

void SdlAudio::SetMusicVolume(float volume) {
  _musicVolume = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f);
  if (_deviceOpen) Mix_VolumeMusic(MixerVolume(_musicVolume));
}

void SdlAudio::StopMusic() {
  if (_deviceOpen) Mix_HaltMusic();
}

bool SdlAudio::isMusicPlaying() const { return _deviceOpen && Mix_PlayingMusic() != 0; }

}  // namespace engine
