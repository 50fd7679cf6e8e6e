#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/tween/Keyframe.h"

namespace engine {

// A curve sampled by time: cubic Hermite between neighbouring keys, held flat outside the key
// range. An empty curve reads as the straight line 0 -> 1 over [0, 1] (clamped), so a curve that
// was never authored still moves things instead of pinning them at 0. A single key is constant.
class AnimationCurve {
public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Flat tangents at both ends: starts and stops smoothly.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

  // From an asset: an array of {"time", "value", "inTangent", "outTangent"} (tangents may be left
  // out and read as 0). Anything else is logged and gives none, so the caller picks a fallback.
  static std::optional<AnimationCurve> FromJson(const nlohmann::json& json);
  nlohmann::json ToJson() const;

  float Evaluate(float time) const;

  // Keeps the keys ordered by time; a key added at a time already used goes after it.
  void AddKey(const Keyframe& key);
  const std::vector<Keyframe>& keys() const { return _keys; }
  bool empty() const { return _keys.empty(); }

  friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
  std::vector<Keyframe> _keys;
};

}  // namespace engine
