/*
 * Holds the Vector3 functions that need square roots, absolute values or clamping.
 */
#include "engine/math/Vector3.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Vector3::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vector3 Vector3::normalized() const {
  const float m = magnitude();
  // Same cut-off as Vector2: a length of 1e-12 or less, or NaN, gives zero.
  return m > 1e-12f ? *this / m : Zero();
}

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f)); }

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
  const Vector3 delta = target - current;
  const float distance = delta.magnitude();
  // Returning target itself makes arrival exact, with no rounding left over. The second test keeps
  // a zero distance out of the division below even if maxDistance is negative.
  if (distance <= maxDistance || distance < 1e-12f) return target;
  // From x = 0 towards x = 10 with a limit of 3, this gives x = 3.
  return current + delta / distance * maxDistance;
}

bool Vector3::Approximately(Vector3 a, Vector3 b, float epsilon) {
  return std::fabs(a.x - b.x) <= epsilon && std::fabs(a.y - b.y) <= epsilon && std::fabs(a.z - b.z) <= epsilon;
}

}  // namespace engine
