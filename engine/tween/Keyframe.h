#pragma once

namespace engine {

// One key of an AnimationCurve. Tangents are slopes (value per unit of time) on each side of the
// key, so a key can have a corner.
struct Keyframe {
  float time = 0.f;
  float value = 0.f;
  float inTangent = 0.f;
  float outTangent = 0.f;

  friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

}  // namespace engine
