#pragma once

#include <set>
#include <string>

#include "engine/math/Vector2.h"

namespace engine {

class IRenderer;
class MaterialRenderer;
class TextureCache;

// What graphics get from the UI system when they lay themselves out and draw.
struct UIContext {
  IRenderer& renderer;
  TextureCache* textures = nullptr;        // resolves picture paths; none in pure layout tests
  Vector2 screenSize;                      // output pixels
  float groupAlpha = 1.0f;                 // product of the canvas groups above the graphic
  std::set<std::string>* reportedTags = nullptr;  // literal rich-text tags already logged
  MaterialRenderer* materials = nullptr;   // draws graphics that carry a material; none: drawn plain
  double time = 0.0;                       // real seconds, for animated materials

  float screenHeight() const { return screenSize.y; }
};

}  // namespace engine
