/*
 * Fits the generic resource cache to sounds.
 */
#include "engine/audio/AudioClipCache.h"

namespace engine {

// The loader captures the service by reference, so audio must outlive this cache.
AudioClipCache::AudioClipCache(IAudio& audio, const Resources& resources)
    : ResourceCache<AudioClip>(resources, "AudioClipCache: sound", {".wav", ".ogg", ".mp3", ".flac", ".opus"},
                               [&audio](const std::filesystem::path& file) { return audio.LoadClip(file); }) {}

}  // namespace engine
