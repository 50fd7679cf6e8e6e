#pragma once

#include <array>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

// Transform of a UI element: a rectangle placed by anchors in its parent's rectangle.
//
// The anchors are fractions of the parent rect (0,0 bottom-left, 1,1 top-right). With both anchors
// at one point the size is sizeDelta; with stretched anchors the size is the anchored span plus
// sizeDelta. The pivot (fractions of the own rect) is the point placed at anchoredPosition from the
// anchor reference point, and the origin of the local space. Without a rect parent, the parent
// rect is a zero-size rect at the parent's origin.
class RectTransform final : public Transform {
public:
  enum class Axis { Horizontal, Vertical };

  explicit RectTransform(GameObject& owner);

  RectTransform* asRect() override { return this; }
  const RectTransform* asRect() const override { return this; }

  Vector2 anchorMin() const { return _anchorMin; }
  Vector2 anchorMax() const { return _anchorMax; }
  Vector2 pivot() const { return _pivot; }
  Vector2 sizeDelta() const { return _sizeDelta; }
  Vector2 anchoredPosition() const { return _anchoredPosition; }
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetSizeDelta(Vector2 v);
  void SetAnchoredPosition(Vector2 v);

  // Offsets of the rect's corners from their anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  // Sets the size along one axis, keeping the anchors (and the pivot's place).
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Fills the parent rect exactly.
  void Stretch();
  // Pins both anchors at one point of the parent rect (its centre by default), puts the pivot in
  // the middle and places the rect's centre at `position` from that point, `size` wide and high.
  void PlaceByCenter(Vector2 position, Vector2 size, Vector2 anchor = Vector2{0.5f, 0.5f});

  // The rect in this transform's local space (its origin is the pivot).
  Rect rect() const;
  Vector2 size() const;
  // The rect in the parent's local space.
  Rect rectInParentSpace() const;
  // Bottom-left, top-left, top-right, bottom-right, in world space.
  std::array<Vector3, 4> GetWorldCorners() const;
  Vector3 worldCenter() const;
  // Whether a world point lies inside the rect, tested in the rect's own plane.
  bool ContainsWorldPoint(Vector3 world) const;

  // The local position's x and y follow from the anchors and anchoredPosition; setting it moves
  // anchoredPosition (z is kept as given).
  Vector3 localPosition() const override;
  void SetLocalPosition(Vector3 position) override;

private:
  friend class GameObject;
  Rect ParentRect() const;
  Vector2 AnchorReference() const;

  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _sizeDelta{100.0f, 100.0f};
  Vector2 _anchoredPosition{};
  mutable Vector2 _size{};  // valid while _rectDirty is false
};

}  // namespace engine
