#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

// The value equal to angle modulo 360 that lies nearest to reference.
float Unwrap(float angle, float reference) {
  return angle + 360.0f * std::round((reference - angle) / 360.0f);
}

Vector3 UnwrapEuler(Vector3 e, Vector3 reference) {
  return {Unwrap(e.x, reference.x), Unwrap(e.y, reference.y), Unwrap(e.z, reference.z)};
}

float AngleDistance(Vector3 a, Vector3 b) { return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.z - b.z); }

// Of the two Euler triples describing a rotation, the one nearest the reference (each angle
// unwrapped toward it), so reparenting does not turn 200 into -160 or flip a card's axes.
Vector3 NearestEuler(const Matrix& rotation, Vector3 reference) {
  const Vector3 e = Matrix::EulerFromRotation(rotation);
  const Vector3 a = UnwrapEuler(e, reference);
  const Vector3 b = UnwrapEuler({180.0f - e.x, e.y + 180.0f, e.z + 180.0f}, reference);
  return AngleDistance(a, reference) <= AngleDistance(b, reference) ? a : b;
}

Matrix RotationPart(const Matrix& m) {
  Vector3 t, e, s;
  m.Decompose(t, e, s);
  return Matrix::RotationEuler(e);
}

}  // namespace

Transform::Transform(GameObject& owner) : _owner(&owner) {}

Transform::~Transform() = default;

Transform* Transform::parent() const {
  GameObject* p = _owner->parent();
  return p != nullptr ? &p->transform() : nullptr;
}

void Transform::SetLocalPosition(Vector3 position) {
  _localPosition = position;
  MarkDirty();
}

void Transform::SetLocalEulerAngles(Vector3 degrees) {
  _localEuler = degrees;
  MarkDirty();
}

void Transform::SetLocalScale(Vector3 scale) {
  _localScale = scale;
  MarkDirty();
}

Vector3 Transform::position() const { return localToWorldMatrix().translation(); }

void Transform::SetPosition(Vector3 world) {
  const Transform* p = parent();
  SetLocalPosition(p != nullptr ? p->InverseTransformPoint(world) : world);
}

Vector3 Transform::eulerAngles() const {
  const Transform* p = parent();
  if (p == nullptr) return _localEuler;
  Vector3 t, e, s;
  localToWorldMatrix().Decompose(t, e, s);
  return e;
}

void Transform::SetEulerAngles(Vector3 worldDegrees) {
  const Transform* p = parent();
  if (p == nullptr) {
    SetLocalEulerAngles(worldDegrees);
    return;
  }
  const Matrix local = RotationPart(p->localToWorldMatrix()).Inverse() * Matrix::RotationEuler(worldDegrees);
  SetLocalEulerAngles(NearestEuler(local, _localEuler));
}

Vector3 Transform::lossyScale() const {
  const Transform* p = parent();
  if (p == nullptr) return _localScale;
  Vector3 t, e, s;
  localToWorldMatrix().Decompose(t, e, s);
  return s;
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
  const Vector3 forward = (worldTarget - position()).normalized();
  if (forward.sqrMagnitude() < 1e-12f) return;
  Vector3 right = Vector3::Cross(worldUp, forward).normalized();
  if (right.sqrMagnitude() < 1e-12f) {
    // Looking straight along the up vector: any right angle to it will do.
    right = Vector3::Cross(std::fabs(forward.x) < 0.9f ? Vector3::Right() : Vector3::Up(), forward).normalized();
  }
  const Matrix rotation = Matrix::FromColumns(right, Vector3::Cross(forward, right), forward);
  SetEulerAngles(UnwrapEuler(Matrix::EulerFromRotation(rotation), eulerAngles()));
}

Matrix Transform::localMatrix() const { return Matrix::TRS(localPosition(), _localEuler, _localScale); }

const Matrix& Transform::localToWorldMatrix() const {
  if (_worldDirty) {
    const Transform* p = parent();
    _world = p != nullptr ? p->localToWorldMatrix() * localMatrix() : localMatrix();
    _worldDirty = false;
  }
  return _world;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  _owner->SetParent(parent != nullptr ? &parent->gameObject() : nullptr, worldPositionStays);
}

void Transform::SetWorldMatrix(const Matrix& world) {
  const Transform* p = parent();
  const Matrix local = p != nullptr ? p->localToWorldMatrix().Inverse() * world : world;
  Vector3 t, e, s;
  if (!local.Decompose(t, e, s)) {
    // A zero scale somewhere: keep the rotation and place it; nothing better can be recovered.
    SetLocalPosition(t);
    return;
  }
  // Mirroring is reported on x; keep it on the axis the object already had it on, if any.
  Matrix rotation = Matrix::RotationEuler(e);
  if (s.x < 0.0f && _localScale.x >= 0.0f && (_localScale.y < 0.0f || _localScale.z < 0.0f)) {
    const bool onY = _localScale.y < 0.0f;
    s = {-s.x, onY ? -s.y : s.y, onY ? s.z : -s.z};
    // Re-derive the rotation for the moved mirror from the unscaled local basis.
    Matrix basis = local;
    basis.m[12] = basis.m[13] = basis.m[14] = 0.0f;
    rotation = basis * Matrix::Scale({1.0f / s.x, 1.0f / s.y, 1.0f / s.z});
  }
  _localScale = s;
  _localEuler = NearestEuler(rotation, _localEuler);
  SetLocalPosition(t);  // marks the world matrices dirty
}

void Transform::MarkDirty() {
  // A dirty node's descendants are all dirty already, so the walk can stop there.
  if (_worldDirty && _rectDirty) return;
  _worldDirty = true;
  _rectDirty = true;
  for (const auto& child : _owner->children()) child->transform().MarkDirty();
}

void Transform::CopyLocalValuesFrom(const Transform& other) {
  _localEuler = other._localEuler;
  _localScale = other._localScale;
  SetLocalPosition(other.localPosition());
}

}  // namespace engine
