/*
 * Places a rectangle relative to its parent's rectangle. The setters store anchors, pivot, size
 * delta and anchored position, then mark this node and its descendants dirty; size and local
 * position are worked out from those values when read. Both need the parent's rect, so a read can
 * climb the chain of rect parents until it meets a cached size.
 */
#include "engine/core/RectTransform.h"

#include "engine/core/GameObject.h"

namespace engine {

RectTransform::RectTransform(GameObject& owner) : Transform(owner) {}

void RectTransform::SetAnchorMin(Vector2 v) {
  _anchorMin = v;
  MarkDirty();
}

void RectTransform::SetAnchorMax(Vector2 v) {
  _anchorMax = v;
  MarkDirty();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  _anchorMin = min;
  _anchorMax = max;
  MarkDirty();
}

void RectTransform::SetPivot(Vector2 v) {
  _pivot = v;
  MarkDirty();
}

void RectTransform::SetSizeDelta(Vector2 v) {
  _sizeDelta = v;
  MarkDirty();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  _anchoredPosition = v;
  MarkDirty();
}

Vector2 RectTransform::offsetMin() const { return _anchoredPosition - Vector2::Scale(_sizeDelta, _pivot); }

Vector2 RectTransform::offsetMax() const {
  return _anchoredPosition + Vector2::Scale(_sizeDelta, Vector2::One() - _pivot);
}

void RectTransform::SetOffsetMin(Vector2 v) {
  // Moves the min corner and leaves the max corner in place. With pivot 0.5, size delta 100 and
  // position 0, the offsets are -50 and 50; setting min to -30 gives offset 20, size delta 80 and
  // position 10, so max is still 10 + 40 = 50.
  const Vector2 offset = v - offsetMin();
  _sizeDelta -= offset;
  _anchoredPosition += Vector2::Scale(offset, Vector2::One() - _pivot);
  MarkDirty();
}

void RectTransform::SetOffsetMax(Vector2 v) {
  // The mirror case: growth goes to the max side, and the position shifts by the pivot's share of
  // it so that offsetMin stays put.
  const Vector2 offset = v - offsetMax();
  _sizeDelta += offset;
  _anchoredPosition += Vector2::Scale(offset, _pivot);
  MarkDirty();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const Vector2 parentSize = ParentRect().size();
  if (axis == Axis::Horizontal) {
    // The anchored span already supplies part of the size: with a parent 400 wide and anchors at
    // 0.25 and 0.75 it gives 200, so a size of 300 needs a delta of 100.
    _sizeDelta.x = size - parentSize.x * (_anchorMax.x - _anchorMin.x);
  } else {
    _sizeDelta.y = size - parentSize.y * (_anchorMax.y - _anchorMin.y);
  }
  MarkDirty();
}

void RectTransform::Stretch() {
  _anchorMin = Vector2::Zero();
  _anchorMax = Vector2::One();
  _sizeDelta = Vector2::Zero();
  _anchoredPosition = Vector2::Zero();
  MarkDirty();
}

void RectTransform::PlaceByCenter(Vector2 position, Vector2 size, Vector2 anchor) {
  _anchorMin = anchor;
  _anchorMax = anchor;
  _pivot = Vector2{0.5f, 0.5f};
  _sizeDelta = size;
  _anchoredPosition = position;
  MarkDirty();
}

Rect RectTransform::ParentRect() const {
  const GameObject* p = gameObject().parent();
  if (p != nullptr) {
    if (const RectTransform* r = p->rectTransform()) return r->rect();
  }
  return {};
}

Vector2 RectTransform::AnchorReference() const {
  const Rect parent = ParentRect();
  // The pivot picks the point between the two anchors; when they coincide it has no effect here.
  const Vector2 anchor = _anchorMin + Vector2::Scale(_anchorMax - _anchorMin, _pivot);
  return parent.min() + Vector2::Scale(parent.size(), anchor);
}

Vector2 RectTransform::size() const {
  // Asked many times a frame (layout, raycasts, drawing) and otherwise a walk up the whole chain.
  if (_rectDirty) {
    // Reading the parent's size refreshes it first, so a clean size never sits below a rect parent
    // with a dirty one. MarkDirty relies on this when it stops at a dirty node.
    _size = Vector2::Scale(ParentRect().size(), _anchorMax - _anchorMin) + _sizeDelta;
    _rectDirty = false;
  }
  return _size;
}

Rect RectTransform::rect() const {
  const Vector2 s = size();
  return {-_pivot.x * s.x, -_pivot.y * s.y, s.x, s.y};
}

Rect RectTransform::rectInParentSpace() const {
  // Own rotation and scale left out: this is the layout rect.
  const Vector3 p = localPosition();
  const Rect r = rect();
  return {p.x + r.x, p.y + r.y, r.width, r.height};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  const Rect r = rect();
  const Matrix& m = localToWorldMatrix();
  return {m.MultiplyPoint({r.xMin(), r.yMin(), 0.0f}), m.MultiplyPoint({r.xMin(), r.yMax(), 0.0f}),
          m.MultiplyPoint({r.xMax(), r.yMax(), 0.0f}), m.MultiplyPoint({r.xMax(), r.yMin(), 0.0f})};
}

Vector3 RectTransform::worldCenter() const { return TransformPoint(Vector3(rect().center(), 0.0f)); }

bool RectTransform::ContainsWorldPoint(Vector3 world) const {
  // The local z is dropped, so a point in front of or behind the plane counts by its x and y
  // alone.
  return rect().Contains(Vector2(InverseTransformPoint(world)));
}

Vector3 RectTransform::localPosition() const {
  const Vector2 p = AnchorReference() + _anchoredPosition;
  return {p.x, p.y, _localPosition.z};
}

void RectTransform::SetLocalPosition(Vector3 position) {
  // Only z is stored in the base field; x and y are turned into an anchored position, since
  // localPosition() rebuilds them from the anchors.
  _anchoredPosition = Vector2(position) - AnchorReference();
  _localPosition.z = position.z;
  MarkDirty();
}

}  // namespace engine
