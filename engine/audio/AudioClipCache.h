#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/resources/Resources.h"

namespace engine {

// Sounds by asset path ("Sounds/click", extension optional), loaded once through the audio service.
// A missing or broken sound is logged once and reads as none from then on.
class AudioClipCache {
public:
  AudioClipCache(IAudio& audio, const Resources& resources);

  std::shared_ptr<AudioClip> Load(std::string_view path);
  // Every sound directly in a folder, sorted by name.
  std::vector<std::shared_ptr<AudioClip>> LoadFolder(std::string_view folder);

  std::size_t size() const { return _clips.size(); }
  void Clear() { _clips.clear(); }

private:
  IAudio& _audio;
  const Resources& _resources;
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> _clips;
};

}  // namespace engine
