/*
 * Keeps a picture's size and, when a backend supplies one, a byte-per-pixel alpha mask. A backend
 * can build the mask with AlphaOfRgba and hand it to SetAlphaMask, after which AlphaAt answers
 * lookups from it.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <spdlog/spdlog.h>

namespace engine {

Texture::Texture(std::string name, int width, int height) : _name(std::move(name)), _width(width), _height(height) {}

Texture::~Texture() = default;

void Texture::SetAlphaMask(std::vector<std::uint8_t> alpha) {
  // Negative sizes count as 0, and both factors are widened first so the product is not computed
  // in int.
  const auto expected = static_cast<std::size_t>(std::max(0, _width)) * static_cast<std::size_t>(std::max(0, _height));
  if (!alpha.empty() && alpha.size() != expected) {
    spdlog::error("Texture '{}': alpha mask of {} bytes refused, the picture has {} pixels", _name, alpha.size(), expected);
    return;
  }
  // An empty vector passes the check and removes the mask, while a refused one leaves the old mask
  // in place.
  _alpha = std::move(alpha);
}

std::optional<float> Texture::AlphaAt(Vector2 uv) const {
  if (_alpha.empty() || _width <= 0 || _height <= 0) return std::nullopt;
  // NaN and infinity have no int value, so they must go before the casts below.
  if (!std::isfinite(uv.x) || !std::isfinite(uv.y)) return std::nullopt;
  // With width 4, u = 0.5 gives column 2; u = 1.0 gives 4, which is clamped to 3, the last column.
  const int x = std::clamp(static_cast<int>(std::floor(uv.x * static_cast<float>(_width))), 0, _width - 1);
  const int y = std::clamp(static_cast<int>(std::floor(uv.y * static_cast<float>(_height))), 0, _height - 1);
  return static_cast<float>(_alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)]) / 255.0f;
}

std::vector<std::uint8_t> Texture::AlphaOfRgba(const std::uint8_t* rgba, int width, int height, int pitchBytes) {
  std::vector<std::uint8_t> alpha;
  if (rgba == nullptr || width <= 0 || height <= 0) return alpha;
  alpha.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    // Rows are stepped by pitch rather than width * 4, so padding at a row's end is passed over.
    const std::uint8_t* row = rgba + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitchBytes);
    for (int x = 0; x < width; ++x) alpha.push_back(row[static_cast<std::size_t>(x) * 4 + 3]);
  }
  return alpha;
}

}  // namespace engine
