#pragma once

#include <array>

#include "engine/math/Vector3.h"

namespace engine {

// 4x4 float matrix, column-major, acting on column vectors (p' = M * p).
// Euler angles are degrees, applied z first, then x, then y (R = Ry * Rx * Rz).
struct Matrix {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix Identity() { return {}; }
  static Matrix Translation(Vector3 t);
  static Matrix Scale(Vector3 s);
  static Matrix RotationEuler(Vector3 eulerDegrees);
  static Matrix TRS(Vector3 translation, Vector3 eulerDegrees, Vector3 scale);
  // The linear part from three basis columns (no translation).
  static Matrix FromColumns(Vector3 x, Vector3 y, Vector3 z);

  float& operator()(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
  float operator()(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }

  Matrix operator*(const Matrix& o) const;
  bool operator==(const Matrix&) const = default;

  Vector3 MultiplyPoint(Vector3 p) const;   // applies translation
  Vector3 MultiplyVector(Vector3 v) const;  // ignores translation
  Vector3 GetColumn(int column) const;
  Vector3 translation() const { return GetColumn(3); }

  float Determinant() const;
  // The identity when the matrix is singular.
  Matrix Inverse() const;

  // Splits an affine matrix without shear into translation, Euler angles and scale. A mirrored
  // matrix reports the mirroring as a negative x scale. Returns false for a singular matrix.
  bool Decompose(Vector3& translation, Vector3& eulerDegrees, Vector3& scale) const;

  // Euler angles (degrees) of a pure rotation matrix, in the same convention as RotationEuler.
  static Vector3 EulerFromRotation(const Matrix& rotation);

  static bool Approximately(const Matrix& a, const Matrix& b, float epsilon = 1e-4f);
};

}  // namespace engine
