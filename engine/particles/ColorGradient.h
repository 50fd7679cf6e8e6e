#pragma once

#include <vector>

#include "engine/math/Color.h"

namespace engine {

// Colour by time 0..1: straight blends between keys, held at the ends. No keys reads as white.
class ColorGradient {
public:
  struct Key {
    float time = 0.0f;
    Color color;
  };

  ColorGradient() = default;
  // Keys in any order; kept sorted by time.
  explicit ColorGradient(std::vector<Key> keys);
  static ColorGradient Between(const Color& from, const Color& to) { return ColorGradient({{0.0f, from}, {1.0f, to}}); }

  Color Evaluate(float time) const;
  const std::vector<Key>& keys() const { return _keys; }
  bool empty() const { return _keys.empty(); }

private:
  std::vector<Key> _keys;
};

}  // namespace engine
