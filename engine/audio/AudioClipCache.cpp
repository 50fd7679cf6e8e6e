#include "engine/audio/AudioClipCache.h"

#include <array>
#include <cctype>

#include <spdlog/spdlog.h>

namespace engine {

namespace {

bool IsSound(const std::filesystem::path& file) {
  static constexpr std::array<std::string_view, 5> EXTENSIONS{".wav", ".ogg", ".mp3", ".flac", ".opus"};
  std::string ext = file.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (std::string_view known : EXTENSIONS) {
    if (ext == known) return true;
  }
  return false;
}

}  // namespace

AudioClipCache::AudioClipCache(IAudio& audio, const Resources& resources) : _audio(audio), _resources(resources) {}

std::shared_ptr<AudioClip> AudioClipCache::Load(std::string_view path) {
  auto file = _resources.Resolve(path);
  // Keyed by the file found, so "Sounds/click" and "Sounds/click.wav" share one clip; a miss is
  // kept under the path asked for, so it is logged once.
  std::string key = file ? file->lexically_normal().string() : std::string("?").append(path);
  if (auto it = _clips.find(key); it != _clips.end()) return it->second;
  std::shared_ptr<AudioClip> clip;
  if (file) {
    clip = _audio.LoadClip(*file);
  } else {
    spdlog::error("AudioClipCache: sound '{}' not found under {}", path, _resources.Root().string());
  }
  _clips.emplace(std::move(key), clip);
  return clip;
}

std::vector<std::shared_ptr<AudioClip>> AudioClipCache::LoadFolder(std::string_view folder) {
  std::vector<std::shared_ptr<AudioClip>> result;
  std::string prefix(folder);
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  for (const Resources::Entry& entry : _resources.ListFolder(folder)) {
    if (!IsSound(entry.path)) continue;
    if (auto clip = Load(prefix + entry.path.filename().string())) result.push_back(std::move(clip));
  }
  return result;
}

}  // namespace engine
