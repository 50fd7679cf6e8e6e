/*
 * Builds, multiplies, inverts and takes apart 4x4 transforms. The builders start from the identity
 * that a default Matrix holds and overwrite just the entries they need. TRS joins rotation, scale
 * and translation into one matrix; Decompose goes the other way, reading scale from the column
 * lengths and passing the normalised columns to EulerFromRotation. Determinant and Inverse share
 * the products worked out in Cofactors.
 */
#include "engine/math/Matrix.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float DEG_TO_RAD = std::numbers::pi_v<float> / 180.0f;
constexpr float RAD_TO_DEG = 180.0f / std::numbers::pi_v<float>;

// The 2x2 sub-determinants of the top two rows (s) and the bottom two rows (c) that both the
// determinant and the inverse are built from.
struct Cofactors {
  float s0, s1, s2, s3, s4, s5;
  float c0, c1, c2, c3, c4, c5;

  // The formulas hold whether each group of four elements is taken as a row or a column: a
  // transpose has the same determinant, and its inverse is the transposed inverse. For the
  // identity s0 and c5 are 1 and the rest 0, so the determinant is 1.
  explicit Cofactors(const std::array<float, 16>& a)
      : s0(a[0] * a[5] - a[4] * a[1]),
        s1(a[0] * a[6] - a[4] * a[2]),
        s2(a[0] * a[7] - a[4] * a[3]),
        s3(a[1] * a[6] - a[5] * a[2]),
        s4(a[1] * a[7] - a[5] * a[3]),
        s5(a[2] * a[7] - a[6] * a[3]),
        c0(a[8] * a[13] - a[12] * a[9]),
        c1(a[8] * a[14] - a[12] * a[10]),
        c2(a[8] * a[15] - a[12] * a[11]),
        c3(a[9] * a[14] - a[13] * a[10]),
        c4(a[9] * a[15] - a[13] * a[11]),
        c5(a[10] * a[15] - a[14] * a[11]) {}

  float Determinant() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};

// Touches the fourth column alone, so TRS can call it after the linear part is finished.
void SetTranslation(Matrix& r, Vector3 t) {
  r(0, 3) = t.x;
  r(1, 3) = t.y;
  r(2, 3) = t.z;
}

}  // namespace

Matrix Matrix::Translation(Vector3 t) {
  Matrix r;
  SetTranslation(r, t);
  return r;
}

Matrix Matrix::Scale(Vector3 s) {
  Matrix r;
  r(0, 0) = s.x;
  r(1, 1) = s.y;
  r(2, 2) = s.z;
  return r;
}

Matrix Matrix::RotationEuler(Vector3 e) {
  const float cx = std::cos(e.x * DEG_TO_RAD), sx = std::sin(e.x * DEG_TO_RAD);
  const float cy = std::cos(e.y * DEG_TO_RAD), sy = std::sin(e.y * DEG_TO_RAD);
  const float cz = std::cos(e.z * DEG_TO_RAD), sz = std::sin(e.z * DEG_TO_RAD);
  Matrix r;
  // Ry * Rx * Rz written out.
  r(0, 0) = cy * cz + sy * sx * sz;
  r(0, 1) = -cy * sz + sy * sx * cz;
  r(0, 2) = sy * cx;
  r(1, 0) = cx * sz;
  r(1, 1) = cx * cz;
  // The one entry that depends on x alone; EulerFromRotation starts from it.
  r(1, 2) = -sx;
  r(2, 0) = -sy * cz + cy * sx * sz;
  r(2, 1) = sy * sz + cy * sx * cz;
  r(2, 2) = cy * cx;
  return r;
}

Matrix Matrix::TRS(Vector3 translation, Vector3 eulerDegrees, Vector3 scale) {
  Matrix r = RotationEuler(eulerDegrees);
  // Scaling the columns equals multiplying by a scale matrix on the right, so a point is scaled
  // first, then rotated, then moved. Scaling rows instead would stretch along the parent axes.
  for (int row = 0; row < 3; ++row) {
    r(row, 0) *= scale.x;
    r(row, 1) *= scale.y;
    r(row, 2) *= scale.z;
  }
  SetTranslation(r, translation);
  return r;
}

Matrix Matrix::FromColumns(Vector3 x, Vector3 y, Vector3 z) {
  Matrix r;
  const Vector3 columns[3] = {x, y, z};
  for (int c = 0; c < 3; ++c) {
    r(0, c) = columns[c].x;
    r(1, c) = columns[c].y;
    r(2, c) = columns[c].z;
  }
  return r;
}

Matrix Matrix::operator*(const Matrix& o) const {
  Matrix r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += (*this)(row, k) * o(k, col);
      // Written to a separate result because both operands are still being read. In the product, o
      // acts on a point first and this matrix second.
      r(row, col) = sum;
    }
  }
  return r;
}

Vector3 Matrix::MultiplyPoint(Vector3 p) const {
  const Matrix& a = *this;
  Vector3 r{a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
  const float w = a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3);
  // Affine matrices give w = 1 and skip the division. When w is nearly zero the point has no
  // finite image, and the undivided coordinates are returned.
  if (w != 1.0f && std::fabs(w) > 1e-12f) r = r / w;
  return r;
}

Vector3 Matrix::MultiplyVector(Vector3 v) const {
  const Matrix& a = *this;
  return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
          a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Vector3 Matrix::GetColumn(int column) const { return {(*this)(0, column), (*this)(1, column), (*this)(2, column)}; }

float Matrix::Determinant() const { return Cofactors(m).Determinant(); }

Matrix Matrix::Inverse() const {
  const auto& a = m;
  const Cofactors cofactors(a);
  // The bindings follow the declaration order of the fields in Cofactors, so reordering those
  // fields would silently change the inverse.
  const auto [s0, s1, s2, s3, s4, s5, c0, c1, c2, c3, c4, c5] = cofactors;
  const float det = cofactors.Determinant();
  // The determinant grows with the product of the scales, so this also catches very small
  // transforms: a uniform scale of 1e-7 gives about 1e-21 and returns the identity.
  if (std::fabs(det) < 1e-20f) return Identity();
  const float inv = 1.0f / det;
  Matrix r;
  auto& b = r.m;
  b[0] = (a[5] * c5 - a[6] * c4 + a[7] * c3) * inv;
  b[1] = (-a[1] * c5 + a[2] * c4 - a[3] * c3) * inv;
  b[2] = (a[13] * s5 - a[14] * s4 + a[15] * s3) * inv;
  b[3] = (-a[9] * s5 + a[10] * s4 - a[11] * s3) * inv;
  b[4] = (-a[4] * c5 + a[6] * c2 - a[7] * c1) * inv;
  b[5] = (a[0] * c5 - a[2] * c2 + a[3] * c1) * inv;
  b[6] = (-a[12] * s5 + a[14] * s2 - a[15] * s1) * inv;
  b[7] = (a[8] * s5 - a[10] * s2 + a[11] * s1) * inv;
  b[8] = (a[4] * c4 - a[5] * c2 + a[7] * c0) * inv;
  b[9] = (-a[0] * c4 + a[1] * c2 - a[3] * c0) * inv;
  b[10] = (a[12] * s4 - a[13] * s2 + a[15] * s0) * inv;
  b[11] = (-a[8] * s4 + a[9] * s2 - a[11] * s0) * inv;
  b[12] = (-a[4] * c3 + a[5] * c1 - a[6] * c0) * inv;
  b[13] = (a[0] * c3 - a[1] * c1 + a[2] * c0) * inv;
  b[14] = (-a[12] * s3 + a[13] * s1 - a[14] * s0) * inv;
  b[15] = (a[8] * s3 - a[9] * s1 + a[10] * s0) * inv;
  return r;
}

Vector3 Matrix::EulerFromRotation(const Matrix& r) {
  // Rounding can push the entry just past 1 or -1, where asin would return NaN.
  const float m12 = std::fmax(-1.0f, std::fmin(1.0f, r(1, 2)));
  const float x = std::asin(-m12);
  float y = 0.0f;
  float z = 0.0f;
  // Away from the poles, both arguments of each atan2 carry the same positive factor cos(x), which
  // cancels. Near x = 90 or -90 that factor vanishes and the angles would be noise. For x = 90, y
  // = 30, z = 10 the other branch returns y = 20 and z = 0, which is the same rotation.
  if (std::fabs(m12) < 0.99999f) {
    y = std::atan2(r(0, 2), r(2, 2));
    z = std::atan2(r(1, 0), r(1, 1));
  } else {
    // Gimbal lock: only y + z (or y - z) is defined; put it all in y.
    y = std::atan2(-r(2, 0), r(0, 0));
  }
  return {x * RAD_TO_DEG, y * RAD_TO_DEG, z * RAD_TO_DEG};
}

bool Matrix::Decompose(Vector3& translation, Vector3& eulerDegrees, Vector3& scale) const {
  translation = GetColumn(3);
  Vector3 cx = GetColumn(0), cy = GetColumn(1), cz = GetColumn(2);
  scale = {cx.magnitude(), cy.magnitude(), cz.magnitude()};
  // The lengths are divisors further down. On this failure path translation and scale have already
  // been written, and the angles are set to zero.
  if (scale.x < 1e-12f || scale.y < 1e-12f || scale.z < 1e-12f) {
    eulerDegrees = Vector3::Zero();
    return false;
  }
  // A negative triple product means the axes are mirrored, which no rotation can express. Negating
  // scale.x flips the first column in the division below and leaves a proper rotation. A scale of
  // (2, -3, 4) therefore comes back as (-2, 3, 4) with a half turn about z.
  if (Vector3::Dot(Vector3::Cross(cx, cy), cz) < 0.0f) scale.x = -scale.x;
  eulerDegrees = EulerFromRotation(FromColumns(cx / scale.x, cy / scale.y, cz / scale.z));
  return true;
}

bool Matrix::Approximately(const Matrix& a, const Matrix& b, float epsilon) {
  // The tolerance is absolute and applies to each entry, so large translations need a larger
  // epsilon.
  for (std::size_t i = 0; i < 16; ++i) {
    if (std::fabs(a.m[i] - b.m[i]) > epsilon) return false;
  }
  return true;
}

}  // namespace engine
