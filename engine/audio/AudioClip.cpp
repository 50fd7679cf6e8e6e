/*
 * Keeps a sound's name and file path, both moved in from by-value parameters.
 */
#include "engine/audio/AudioClip.h"

#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, std::filesystem::path file) : _name(std::move(name)), _file(std::move(file)) {}

AudioClip::~AudioClip() = default;

}  // namespace engine
