#pragma once

#include <cstddef>

#include "engine/math/Matrix.h"
#include "engine/math/Vector3.h"
#include "engine/routines/RoutineFramePool.h"

namespace engine {

class GameObject;
class RectTransform;

// Position, rotation and scale of a GameObject relative to its parent. Local Euler angles are
// kept exactly as set (200 stays 200, it is not folded to -160), so code may compare them with
// thresholds; world values are derived.
class Transform {
public:
  explicit Transform(GameObject& owner);
  virtual ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;
  // Every object has one: recycled by size like the objects themselves (Object).
  static void* operator new(std::size_t size) { return detail::RoutineFramePool::Allocate(size); }
  static void operator delete(void* block, std::size_t size) noexcept { detail::RoutineFramePool::Free(block, size); }

  GameObject& gameObject() const { return *_owner; }
  Transform* parent() const;
  virtual RectTransform* asRect() { return nullptr; }
  virtual const RectTransform* asRect() const { return nullptr; }

  virtual Vector3 localPosition() const { return _localPosition; }
  virtual void SetLocalPosition(Vector3 position);
  Vector3 localEulerAngles() const { return _localEuler; }
  void SetLocalEulerAngles(Vector3 degrees);
  Vector3 localScale() const { return _localScale; }
  void SetLocalScale(Vector3 scale);

  // World space.
  Vector3 position() const;
  void SetPosition(Vector3 world);
  Vector3 eulerAngles() const;
  void SetEulerAngles(Vector3 worldDegrees);
  // World scale as far as a scale can describe it (exact without rotated, non-uniform parents).
  Vector3 lossyScale() const;

  Matrix localMatrix() const;
  const Matrix& localToWorldMatrix() const;
  Matrix worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }

  Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint(local); }
  Vector3 InverseTransformPoint(Vector3 world) const { return worldToLocalMatrix().MultiplyPoint(world); }
  Vector3 TransformVector(Vector3 local) const { return localToWorldMatrix().MultiplyVector(local); }
  Vector3 InverseTransformVector(Vector3 world) const { return worldToLocalMatrix().MultiplyVector(world); }

  // Turns the local +z axis toward a world point, with +y as close to worldUp as possible.
  // Does nothing when the point is this transform's own position.
  void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::Up());

  // Same as GameObject::SetParent.
  void SetParent(Transform* parent, bool worldPositionStays = true);

  // Gives this transform the given world matrix by choosing local values (used when reparenting
  // keeps the world transform). Euler angles are chosen closest to the current local ones.
  void SetWorldMatrix(const Matrix& world);

protected:
  // The world matrix of this transform and every descendant must be recomputed.
  void MarkDirty();
  void CopyLocalValuesFrom(const Transform& other);

  Vector3 _localPosition{};
  // A RectTransform's size, which follows from its parent chain, must be recomputed. Kept here so
  // that MarkDirty marks it down the same walk as the world matrix.
  mutable bool _rectDirty = true;

private:
  friend class GameObject;

  GameObject* _owner;
  Vector3 _localEuler{};
  Vector3 _localScale{1.0f, 1.0f, 1.0f};
  mutable Matrix _world;
  mutable bool _worldDirty = true;
};

}  // namespace engine
