/*
 * Holds the Vector2 functions that need square roots, clamping or the full definition of Vector3.
 */
#include "engine/math/Vector2.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Vector3.h"

namespace engine {

Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

float Vector2::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vector2 Vector2::normalized() const {
  const float m = magnitude();
  // Vectors too short to have a usable direction become zero instead of being divided by almost
  // nothing. A NaN length fails the comparison and gives zero too.
  return m > 1e-12f ? *this / m : Zero();
}

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f)); }

bool Vector2::Approximately(Vector2 a, Vector2 b, float epsilon) {
  return std::fabs(a.x - b.x) <= epsilon && std::fabs(a.y - b.y) <= epsilon;
}

}  // namespace engine
