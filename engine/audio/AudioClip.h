#pragma once

#include <filesystem>
#include <string>

namespace engine {

// A loaded sound. Backends derive from it to hold decoded data; callers keep it by shared pointer
// and pass it back to the audio service to play it.
class AudioClip {
public:
  AudioClip(std::string name, std::filesystem::path file);
  virtual ~AudioClip();

  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return _name; }
  const std::filesystem::path& file() const { return _file; }

private:
  std::string _name;
  std::filesystem::path _file;
};

}  // namespace engine
