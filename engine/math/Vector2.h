/*
 * Provides a two-float value type whose plain arithmetic is inline and usable in constant
 * expressions. Functions that need the maths library are declared here and defined out of line.
 * Binary operators return a new vector, while the compound ones change the left side and return it
 * for chaining.
 */
#pragma once

namespace engine {

// Vector3.h includes this header, so including it here would form a cycle. A reference parameter
// needs no more than the declaration.
struct Vector3;

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  // Drops z, as when a world position is read in screen or canvas space.
  explicit Vector2(const Vector3& v);

  static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 One() { return {1.0f, 1.0f}; }

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Exact comparison; computed values are better compared with Approximately.
  constexpr bool operator==(const Vector2&) const = default;

  float magnitude() const;
  // Enough for comparing lengths without a square root: (3, 4) gives 25, where magnitude gives 5.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  Vector2 normalized() const;

  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  // Component-wise product.
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static float Distance(Vector2 a, Vector2 b);
  // t is clamped to [0, 1].
  static Vector2 Lerp(Vector2 a, Vector2 b, float t);
  // A t outside 0..1 extrapolates: from 0 to 10, t = 1.5 gives 15.
  static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
  static bool Approximately(Vector2 a, Vector2 b, float epsilon = 1e-4f);
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

}  // namespace engine
