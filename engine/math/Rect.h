#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// Axis-aligned rectangle: (x, y) is the minimum corner; y grows upward.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
  static constexpr Rect MinMax(float xMin_, float yMin_, float xMax_, float yMax_) {
    return {xMin_, yMin_, xMax_ - xMin_, yMax_ - yMin_};
  }

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 min() const { return {x, y}; }
  constexpr Vector2 max() const { return {x + width, y + height}; }
  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

  // Edges count as inside.
  bool Contains(Vector2 point) const;
  bool Overlaps(const Rect& other) const;
  // The overlap of two rects; empty (zero width or height) where they do not meet.
  static Rect Intersection(const Rect& a, const Rect& b);
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
