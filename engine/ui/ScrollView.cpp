/*
 * Moves a content rect along one axis from drags, keys and glide. The drag handlers convert the
 * pointer with PointerOnAxis and feed it to _motion, which holds the scroll position;
 * ApplyPosition then writes that position into the content's anchored position. Outside a drag the
 * content is the authority: Update reads its position back into _motion before ticking, so both
 * sides agree at the start of a step.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIGeometry.h"
#include "engine/ui/UISystem.h"

namespace engine {

void ScrollView::Awake() { gameObject().EnsureRectTransform(); }

void ScrollView::RemapReferences(const CloneMap& map) { map.Remap(_content); }

RectTransform* ScrollView::content() const {
  GameObject* object = _content.get();
  return object != nullptr ? object->rectTransform() : nullptr;
}

void ScrollView::SetContent(RectTransform* content) {
  _content = content != nullptr ? &content->gameObject() : nullptr;
  _motion.CancelDrag();
  // Starts from where the content already is, so attaching it does not make it jump.
  if (content != nullptr) _motion.SetPosition(scrollPosition());
}

float ScrollView::scrollPosition() const {
  const RectTransform* c = content();
  if (c == nullptr) return 0.0f;
  return _axis == Axis::Vertical ? c->anchoredPosition().y : c->anchoredPosition().x;
}

void ScrollView::SetScrollPosition(float position) {
  _motion.SetPosition(position);
  ApplyPosition();
}

void ScrollView::ApplyPosition() {
  RectTransform* c = content();
  if (c == nullptr) return;
  Vector2 p = c->anchoredPosition();
  (_axis == Axis::Vertical ? p.y : p.x) = _motion.position();
  if (p != c->anchoredPosition()) c->SetAnchoredPosition(p);
}

void ScrollView::FitLimitsToContent() {
  const RectTransform* c = content();
  const RectTransform* view = rectTransform();
  if (c == nullptr || view == nullptr) return;
  const float overflow = _axis == Axis::Vertical ? c->size().y - view->size().y : c->size().x - view->size().x;
  // Vertical content scrolls up (positive y) to show what is below; sideways content scrolls left.
  if (_axis == Axis::Vertical) {
    // A view 400 high with content 1000 high scrolls from 0 to 600; content shorter than the view
    // gives 0 to 0, which leaves nothing to scroll.
    _motion.SetLimits(0.0f, std::max(0.0f, overflow));
  } else {
    _motion.SetLimits(-std::max(0.0f, overflow), 0.0f);
  }
}

bool ScrollView::PointerOnAxis(const PointerEventData& eventData, float& value) const {
  const RectTransform* c = content();
  if (c == nullptr) return false;
  const GameObject* parent = c->gameObject().parent();
  // Measured in the parent's space because the content itself moves during the drag; in its own
  // space the reading would shift with each move.
  const RectTransform* space = parent != nullptr ? parent->rectTransform() : nullptr;
  const UISystem* ui = UISystem::For(*this);
  if (space == nullptr || ui == nullptr) return false;
  const auto local = ui->ScreenPointToLocal(*space, eventData.position);
  if (!local) return false;
  value = _axis == Axis::Vertical ? local->y : local->x;
  return true;
}

void ScrollView::OnPointerClick(PointerEventData& eventData) {
  if (!_passTapsThrough || eventData.dragging || _motion.isDragging()) return;
  UISystem* ui = UISystem::For(*this);
  if (ui == nullptr) return;
  ui->PassTapThrough(GetComponent<Graphic>(), eventData.position);
}

void ScrollView::OnBeginDrag(PointerEventData& eventData) {
  // From where the finger went down, so the content stays under it past the drag threshold.
  PointerEventData press = eventData;
  press.position = eventData.pressPosition;
  float pointer = 0.0f;
  if (!PointerOnAxis(press, pointer)) return;
  _motion.SetPosition(scrollPosition());
  _motion.BeginDrag(pointer);
}

void ScrollView::OnDrag(PointerEventData& eventData) {
  float pointer = 0.0f;
  if (!PointerOnAxis(eventData, pointer)) return;
  if (!_motion.isDragging()) _motion.SetPosition(scrollPosition());
  _motion.Drag(pointer);
  ApplyPosition();
}

void ScrollView::OnEndDrag(PointerEventData& eventData) {
  float pointer = 0.0f;
  if (!PointerOnAxis(eventData, pointer)) {
    // Without a pointer reading there is no release point, but the drag still has to end or Update
    // would keep treating it as held.
    _motion.CancelDrag();
    return;
  }
  _motion.EndDrag(pointer);
}

// A drag cut off by disabling must not still be held when the view comes back.
void ScrollView::OnDisable() { _motion.CancelDrag(); }

void ScrollView::Update() {
  if (content() == nullptr) return;
  // Someone else may have placed the content (SetAnchoredPosition): follow it.
  if (!_motion.isDragging()) _motion.SetPosition(scrollPosition());
  _motion.Tick(static_cast<float>(time().deltaTime()), _keyDirection);
  // A key counts for one tick, so whoever holds it must set the direction again each frame.
  _keyDirection = 0;
  ApplyPosition();
}

}  // namespace engine
