#pragma once

#include "engine/audio/Audio.h"
#include "engine/resources/ResourceCache.h"

namespace engine {

// Sounds by asset path ("Sounds/click", extension optional), loaded once through the audio service.
class AudioClipCache : public ResourceCache<AudioClip> {
public:
  AudioClipCache(IAudio& audio, const Resources& resources);
};

}  // namespace engine
