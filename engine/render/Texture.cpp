#include "engine/render/Texture.h"

#include <utility>

namespace engine {

Texture::Texture(std::string name, int width, int height) : _name(std::move(name)), _width(width), _height(height) {}

Texture::~Texture() = default;

}  // namespace engine
