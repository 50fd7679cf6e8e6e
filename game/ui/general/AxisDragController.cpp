/*
 * Moves a content rect along one axis by drags, held keys and glides. engine::DragAxis works out
 * the motion; this component feeds it pointer, key and time values and writes its position back to
 * the rect. Bind routes the receiver's events to UiDrag, UiEndDrag and UiMouseUp, and Update ticks
 * the axis each frame. Limits go through ComputeLimits, which stores the authored pair, lets the
 * subclass refit and then hands the result to the axis.
 */
#include "game/ui/general/AxisDragController.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "game/ui/general/UiPointerEvents.h"

namespace vestrel {

namespace {
engine::DragAxis::Settings AxisSettings(float extendableRange, bool springBackWhileKeyHeld) {
  engine::DragAxis::Settings settings;
  settings.smoothStrength = AxisDragController::SMOOTH_STRENGTH;
  settings.smoothAmountFactor = AxisDragController::SMOOTH_AMOUNT_FACTOR;
  settings.maxDragTimeForSmoothing = AxisDragController::MAX_DRAG_TIME_FOR_SMOOTHING;
  settings.repositionSpeed = AxisDragController::REPOSITION_SPEED;
  settings.moveSpeedByKeys = AxisDragController::MOVE_SPEED_BY_KEYS;
  settings.extendableRange = extendableRange;
  settings.springBackWhileKeyHeld = springBackWhileKeyHeld;
  return settings;
}
}  // namespace

// _extendableRange is declared before _axis, so its default of 50 is already set when AxisSettings
// reads it. Declared after _axis, it would be read before it had a value.
AxisDragController::AxisDragController(Behaviour behaviour)
    : _behaviour(behaviour), _axis(AxisSettings(_extendableRange, behaviour.springBackWhileKeyHeld)) {}

void AxisDragController::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_mover);
  map.Remap(_dragReceiver);
  // After the remap the receiver may be another object, whose events do not know this controller
  // yet, so Bind has to run again.
  _bound = false;
}

void AxisDragController::Setup(engine::GameObject* mover, engine::Image* dragReceiver) {
  _mover = mover;
  _dragReceiver = dragReceiver;
  _bound = false;
  // On an inactive object nothing more happens now; OnEnable does the binding and the limits
  // later.
  if (enabled() && gameObject().activeInHierarchy()) {
    Bind();
    if (_behaviour.limitsAtOnce) {
      ComputeLimits();
    } else {
      RecalulateLimits();
    }
  }
}

void AxisDragController::SetAxisLimits(float min, float max) {
  _minLoc = min;
  _maxLoc = max;
  // Makes the new pair the authored one: with the flag cleared, the next ComputeLimits stores
  // these values as the originals.
  _originalLimitsSaved = false;
  SyncAxisLimits();
  // Limits given while enabled are fitted to the content at once.
  if (enabled() && gameObject().activeInHierarchy() && mover() != nullptr) ComputeLimits();
}

void AxisDragController::SetExtendableRange(float range) {
  // A negative range becomes 0, so -20 allows no pull beyond the limits.
  _extendableRange = std::max(0.0f, range);
  _axis.settings().extendableRange = _extendableRange;
}

void AxisDragController::SetLowerOffset(float offset) {
  _lowerOffset = offset;
  SyncAxisLimits();
}

void AxisDragController::SetUpperOffset(float offset) {
  _upperOffset = offset;
  SyncAxisLimits();
}

void AxisDragController::Bind() {
  if (_bound) return;
  engine::Image* receiver = _dragReceiver.get();
  // _bound stays false without a receiver, so a later Setup or OnEnable tries again.
  if (receiver == nullptr) return;
  auto* events = receiver->GetComponent<UiPointerEvents>();
  if (events == nullptr) events = receiver->gameObject().AddComponent<UiPointerEvents>();
  // Setup and RemapReferences clear _bound even if the receiver stays the same. Removing the old
  // handlers first keeps one event from being handled twice.
  events->Drag.Remove(this);
  events->EndDrag.Remove(this);
  events->PointerUp.Remove(this);
  events->Drag.Add(this, [this](engine::PointerEventData& e) { UiDrag(e); });
  events->EndDrag.Add(this, [this](engine::PointerEventData& e) { UiEndDrag(e); });
  events->PointerUp.Add(this, [this](engine::PointerEventData& e) { UiMouseUp(e); });
  _bound = true;
}

engine::RectTransform* AxisDragController::mover() const {
  engine::GameObject* object = _mover.get();
  return object != nullptr ? object->rectTransform() : nullptr;
}

float AxisDragController::moverPosition() const {
  const engine::RectTransform* m = mover();
  if (m == nullptr) return 0.0f;
  return _behaviour.axis == Axis::Y ? m->anchoredPosition().y : m->anchoredPosition().x;
}

float AxisDragController::moverSize() const {
  const engine::RectTransform* m = mover();
  if (m == nullptr) return 0.0f;
  return _behaviour.axis == Axis::Y ? m->rect().height : m->rect().width;
}

// Writes value only when it returns true; UiEndDrag relies on this to keep its fallback.
bool AxisDragController::PointerOnAxis(const engine::PointerEventData& eventData, float& value) const {
  const engine::RectTransform* m = mover();
  if (m == nullptr) return false;
  const engine::GameObject* parent = m->gameObject().parent();
  const engine::RectTransform* space = parent != nullptr ? parent->rectTransform() : nullptr;
  const engine::UISystem* ui = engine::UISystem::For(*this);
  if (space == nullptr || ui == nullptr) return false;
  const auto local = ui->ScreenPointToLocal(*space, eventData.position);
  if (!local) return false;
  value = _behaviour.axis == Axis::Y ? local->y : local->x;
  return true;
}

void AxisDragController::SyncAxisLimits() {
  _axis.SetLimits(_minLoc, _maxLoc);
  _axis.SetLowerOffset(_lowerOffset);
  _axis.SetUpperOffset(_upperOffset);
}

void AxisDragController::ComputeLimits() {
  // The authored limits are saved once, before the first fit changes _minLoc and _maxLoc. Saving
  // them on each call would make every fit build on the one before.
  if (!_originalLimitsSaved) {
    _originalMinLoc = _minLoc;
    _originalMaxLoc = _maxLoc;
    _originalLimitsSaved = true;
  }
  if (_priority == Priority::MoverChildren && _dragReceiver.get() != nullptr) {
    _dragReceiver->gameObject().SetAsFirstSibling();
  }
  // With a reference size of 1000 and content of 1400 the difference is -400. It is measured
  // against the fixed reference, so a second call with the same content gives -400 again.
  if (mover() != nullptr) FitLimits(_referenceMoverSize - moverSize());
  SyncAxisLimits();
}

void AxisDragController::RecalulateLimits() {
  if (!gameObject().activeInHierarchy()) return;
  StartRoutine(IE_RecalculateNextFrame());
}

engine::Routine AxisDragController::IE_RecalculateNextFrame() {
  co_await engine::NextFrame{};
  ComputeLimits();
}

void AxisDragController::OnEnable() {
  // Bind returns early when already bound, so switching the component on repeatedly adds no
  // handlers.
  Bind();
  Register();
  if (_behaviour.limitsAtOnce) {
    ComputeLimits();
  } else {
    RecalulateLimits();
  }
}

void AxisDragController::OnDisable() {
  Unregister();
  if (_resetOnDisable) ResetToMinimumPosition();
}

void AxisDragController::ResetToMinimumPosition() {
  // The drag is dropped first, so it ends even when there is no resting position to move to.
  _axis.CancelDrag();
  const std::optional<float> rest = RestingPosition();
  if (!rest) return;
  _axis.SetPosition(*rest);
  ApplyPosition();
}

void AxisDragController::SetEnabled(bool enable) {
  if (_dragReceiver.get() != nullptr) _dragReceiver->gameObject().SetActive(enable);
  engine::Component::SetEnabled(enable);
}

void AxisDragController::SetPosition(float position) {
  _axis.SetPosition(position);
  ApplyPosition();
}

float AxisDragController::GetStartingSmoothOutAmount() const { return _axis.StartingGlideStep(_lastPointer); }

// The other coordinate stays where it was when the last drag began.
void AxisDragController::ApplyPosition() {
  engine::RectTransform* m = mover();
  if (m == nullptr) return;
  if (_behaviour.axis == Axis::Y) {
    m->SetAnchoredPosition({_startTransformAnchPos.x, _axis.position()});
  } else {
    m->SetAnchoredPosition({_axis.position(), _startTransformAnchPos.y});
  }
}

void AxisDragController::UiDrag(const engine::PointerEventData& eventData) {
  float pointer = 0.0f;
  if (!PointerOnAxis(eventData, pointer)) return;
  _lastPointer = pointer;
  // Runs on the first event of a drag, before Drag is called. It notes the rect's coordinates, so
  // that a vertical drag starting at (30, 120) keeps writing x as 30, and starts the axis from the
  // rect's real position.
  if (!_axis.isDragging()) {
    if (const engine::RectTransform* m = mover()) {
      const engine::Vector2 position = m->anchoredPosition();
      _startTransformAnchPos = {position.x, position.y, 0.0f};
    }
    _axis.SetPosition(moverPosition());
  }
  _axis.Drag(pointer);
  ApplyPosition();
}

void AxisDragController::UiEndDrag(const engine::PointerEventData& eventData) {
  // If the pointer cannot be converted, the last known value stands in, so the drag is still
  // ended.
  float pointer = _lastPointer;
  PointerOnAxis(eventData, pointer);
  _axis.EndDrag(pointer);
}

void AxisDragController::UiMouseUp(const engine::PointerEventData& eventData) {
  // Only a release without a drag counts as a tap, and it is passed on only when the receiver has
  // priority.
  if (_axis.isDragging() || eventData.dragging || _priority != Priority::DragReceiver) return;
  engine::UISystem* ui = engine::UISystem::For(*this);
  if (ui == nullptr) return;
  ui->PassTapThrough(_dragReceiver.get(), eventData.position);
}

void AxisDragController::Update() {
  if (!_dragControlDisabled && mover() != nullptr) {
    // Outside a drag the rect's own position is taken over before the tick, so a move along the
    // axis made by other code is carried on instead of undone.
    if (!_axis.isDragging()) _axis.SetPosition(moverPosition());
    // Both keys together cancel out: -1 + 1 gives 0.
    int keyDirection = 0;
    if (_lowerKeyPressed) keyDirection -= 1;
    if (_upperKeyPressed) keyDirection += 1;
    _axis.Tick(static_cast<float>(time().deltaTime()), keyDirection);
    // During a drag UiDrag has already written the position, so it is not written again here.
    if (!_axis.isDragging()) ApplyPosition();
  }
  // Cleared every frame, even while control is disabled, so a held key must be reported again each
  // frame and an old press cannot move the content later.
  _lowerKeyPressed = false;
  _upperKeyPressed = false;
}

}  // namespace vestrel
