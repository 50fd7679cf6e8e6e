/*
 * Sorts the colour keys once on construction, so that Evaluate can find the surrounding pair by
 * binary search.
 */
#include "engine/particles/ColorGradient.h"

#include <algorithm>

namespace engine {

ColorGradient::ColorGradient(std::vector<Key> keys) : _keys(std::move(keys)) {
  // Stable, so keys that share a time keep their given order and can form a hard colour step.
  std::stable_sort(_keys.begin(), _keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

Color ColorGradient::Evaluate(float time) const {
  if (_keys.empty()) return Color::White();
  if (!(time > _keys.front().time)) return _keys.front().color;  // also NaN
  if (time >= _keys.back().time) return _keys.back().color;
  // The returns above guarantee a key on both sides here. With keys at 0.2 and 0.6, time 0.3
  // blends by 0.1 / 0.4 = 0.25.
  const auto next = std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  const Key& b = *next;
  const Key& a = *(next - 1);
  const float span = b.time - a.time;
  return span > 0.0f ? Color::LerpUnclamped(a.color, b.color, (time - a.time) / span) : b.color;
}

}  // namespace engine
