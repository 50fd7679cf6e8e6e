#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

// A picture the renderer can draw. Backends derive from it to hold their own handle; the UI only
// needs the size and a name for logs and display lists. Shared: released when the last user lets go.
class Texture {
public:
  Texture(std::string name, int width, int height);
  virtual ~Texture();

  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  const std::string& name() const { return _name; }
  int width() const { return _width; }
  int height() const { return _height; }

  // Something draws can go into (IRenderer::CreateRenderTarget); backends mark theirs.
  bool isRenderTarget() const { return _renderTarget; }
  void MarkRenderTarget() { _renderTarget = true; }

  // The picture's alpha, kept by the backend for shaped hit tests: width * height bytes, top
  // row first. A mask of the wrong size is refused (logged).
  bool hasAlphaMask() const { return !_alpha.empty(); }
  void SetAlphaMask(std::vector<std::uint8_t> alpha);
  // Alpha from 0 to 1 at texture coordinates (u to the right, v down, 0..1, clamped to the
  // picture); none without a mask.
  std::optional<float> AlphaAt(Vector2 uv) const;
  // Takes the alpha bytes out of tightly packed RGBA rows.
  static std::vector<std::uint8_t> AlphaOfRgba(const std::uint8_t* rgba, int width, int height, int pitchBytes);

private:
  std::string _name;
  int _width;
  int _height;
  std::vector<std::uint8_t> _alpha;
  bool _renderTarget = false;
};

}  // namespace engine
