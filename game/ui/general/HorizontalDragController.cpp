#include "game/ui/general/HorizontalDragController.h"

#include <algorithm>
#include <limits>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "game/ui/general/CanvasAspectRatioManager.h"
#include "game/ui/general/DragController.h"
#include "game/ui/general/KeyInputHandler.h"
#include "game/ui/general/UiPointerEvents.h"

namespace vestrel {

namespace {
engine::DragAxis::Settings AxisSettings(float extendableRange) {
  engine::DragAxis::Settings settings;
  settings.smoothStrength = HorizontalDragController::SMOOTH_STRENGTH;
  settings.smoothAmountFactor = HorizontalDragController::SMOOTH_AMOUNT_FACTOR;
  settings.maxDragTimeForSmoothing = HorizontalDragController::MAX_DRAG_TIME_FOR_SMOOTHING;
  settings.repositionSpeed = HorizontalDragController::REPOSITION_SPEED;
  settings.moveSpeedByKeys = HorizontalDragController::MOVE_SPEED_BY_KEYS;
  settings.extendableRange = extendableRange;
  // A map waits for the key to be released before it springs back.
  settings.springBackWhileKeyHeld = false;
  return settings;
}
}  // namespace

HorizontalDragController::HorizontalDragController() : _axis(AxisSettings(_extendableRange)) {}

void HorizontalDragController::ResetStatics() { _activeDragControllers.clear(); }

void HorizontalDragController::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_mover);
  map.Remap(_dragReceiver);
  _bound = false;
}

void HorizontalDragController::Setup(engine::GameObject* mover, engine::Image* dragReceiver) {
  _mover = mover;
  _dragReceiver = dragReceiver;
  _bound = false;
  if (enabled() && gameObject().activeInHierarchy()) {
    Bind();
    RecalulateLimits();
  }
}

void HorizontalDragController::SetLimits(float minLocXpos, float maxLocXpos) {
  _minLocXpos = minLocXpos;
  _maxLocXpos = maxLocXpos;
  _originalLimitsSaved = false;
  SyncAxisLimits();
  // As the vertical controller does: limits given while enabled are fitted to the mover at once.
  if (enabled() && gameObject().activeInHierarchy() && mover() != nullptr) ComputeLimits();
}

void HorizontalDragController::SetExtendableRange(float range) {
  _extendableRange = std::max(0.0f, range);
  _axis.settings().extendableRange = _extendableRange;
}

void HorizontalDragController::Bind() {
  if (_bound) return;
  engine::Image* receiver = _dragReceiver.get();
  if (receiver == nullptr) return;
  auto* events = receiver->GetComponent<UiPointerEvents>();
  if (events == nullptr) events = receiver->gameObject().AddComponent<UiPointerEvents>();
  events->Drag.Remove(this);
  events->EndDrag.Remove(this);
  events->PointerUp.Remove(this);
  events->Drag.Add(this, [this](engine::PointerEventData& e) { UiDrag(e); });
  events->EndDrag.Add(this, [this](engine::PointerEventData& e) { UiEndDrag(e); });
  events->PointerUp.Add(this, [this](engine::PointerEventData& e) { UiMouseUp(e); });
  _bound = true;
}

engine::RectTransform* HorizontalDragController::mover() const {
  engine::GameObject* object = _mover.get();
  return object != nullptr ? object->rectTransform() : nullptr;
}

float HorizontalDragController::_moverXpos() const {
  const engine::RectTransform* m = mover();
  return m != nullptr ? m->anchoredPosition().x : 0.0f;
}

float HorizontalDragController::moverWidth() const {
  const engine::RectTransform* m = mover();
  return m != nullptr ? m->rect().width : 0.0f;
}

bool HorizontalDragController::PointerX(const engine::PointerEventData& eventData, float& x) const {
  const engine::RectTransform* m = mover();
  if (m == nullptr) return false;
  const engine::GameObject* parent = m->gameObject().parent();
  const engine::RectTransform* space = parent != nullptr ? parent->rectTransform() : nullptr;
  const engine::UISystem* ui = engine::UISystem::For(*this);
  if (space == nullptr || ui == nullptr) return false;
  const auto local = ui->ScreenPointToLocal(*space, eventData.position);
  if (!local) return false;
  x = local->x;
  return true;
}

void HorizontalDragController::SyncAxisLimits() {
  _axis.SetLimits(_minLocXpos, _maxLocXpos);
  _axis.SetLowerOffset(_minLocXposOffset);
}

void HorizontalDragController::ComputeLimits() {
  if (!_originalLimitsSaved) {
    _originalMinLocXpos = _minLocXpos;
    _originalMaxLocXpos = _maxLocXpos;
    _originalLimitsSaved = true;
  }
  if (_priority == Priority::MoverChildren && _dragReceiver.get() != nullptr) {
    _dragReceiver->gameObject().SetAsFirstSibling();
  }
  if (mover() != nullptr) {
    const float d = CanvasAspectRatioManager::lowerThanMinAR() ? 0.0f : _referenceMoverWidth - moverWidth();
    if (_anchorPoint == AnchorPoint::Left || _anchorPoint == AnchorPoint::Center) {
      _maxLocXpos = std::clamp(_originalMaxLocXpos + d, 0.0f, std::numeric_limits<float>::max());
    }
    if (_anchorPoint == AnchorPoint::Right || _anchorPoint == AnchorPoint::Center) {
      _minLocXpos = std::clamp(_originalMinLocXpos - d, std::numeric_limits<float>::lowest(), 0.0f);
    }
  }
  SyncAxisLimits();
}

void HorizontalDragController::RecalulateLimits() {
  if (!gameObject().activeInHierarchy()) return;
  StartRoutine(IE_RecalculateNextFrame());
}

engine::Routine HorizontalDragController::IE_RecalculateNextFrame() {
  co_await engine::NextFrame{};
  ComputeLimits();
}

void HorizontalDragController::RecaluculateLimitsAllDragControllers() {
  const std::vector<HorizontalDragController*> controllers = _activeDragControllers;
  for (HorizontalDragController* controller : controllers) controller->RecalulateLimits();
}

void HorizontalDragController::OnEnable() {
  Bind();
  if (std::find(_activeDragControllers.begin(), _activeDragControllers.end(), this) == _activeDragControllers.end()) {
    _activeDragControllers.push_back(this);
  }
  KeyInputHandler::AddHorizontalKeyListener(this);
  RecalulateLimits();
}

void HorizontalDragController::OnDisable() {
  std::erase(_activeDragControllers, this);
  KeyInputHandler::RemoveHorizontalKeyListener(this);
  if (_resetOnDisable) ResetToMinimumPosition();
}

void HorizontalDragController::ResetToMinimumPosition() {
  _axis.CancelDrag();
  if (_anchorPoint == AnchorPoint::Center) return;
  _axis.SetPosition(_anchorPoint == AnchorPoint::Right ? _minLocXpos : _maxLocXpos);
  ApplyPosition();
}

void HorizontalDragController::SetEnabled(bool enable) {
  if (_dragReceiver.get() != nullptr) _dragReceiver->gameObject().SetActive(enable);
  engine::Component::SetEnabled(enable);
}

void HorizontalDragController::SetXPosition(float xPos) {
  _axis.SetPosition(xPos);
  ApplyPosition();
}

void HorizontalDragController::SetMinLocXPosOffset(float value) {
  _minLocXposOffset = value;
  SyncAxisLimits();
}

float HorizontalDragController::GetStartingSmoothOutAmount() const { return _axis.StartingGlideStep(_lastPointerX); }

void HorizontalDragController::ApplyPosition() {
  engine::RectTransform* m = mover();
  if (m == nullptr) return;
  m->SetAnchoredPosition({_axis.position(), _startTransformAnchPos.y});
}

void HorizontalDragController::UiDrag(const engine::PointerEventData& eventData) {
  float x = 0.0f;
  if (!PointerX(eventData, x)) return;
  _lastPointerX = x;
  if (!_axis.isDragging()) {
    if (const engine::RectTransform* m = mover()) {
      const engine::Vector2 position = m->anchoredPosition();
      _startTransformAnchPos = {position.x, position.y, 0.0f};
    }
    _axis.SetPosition(_moverXpos());
  }
  _axis.Drag(x);
  ApplyPosition();
}

void HorizontalDragController::UiEndDrag(const engine::PointerEventData& eventData) {
  float x = _lastPointerX;
  PointerX(eventData, x);
  _axis.EndDrag(x);
}

void HorizontalDragController::UiMouseUp(const engine::PointerEventData& eventData) {
  if (_axis.isDragging() || eventData.dragging || _priority != Priority::DragReceiver) return;
  engine::UISystem* ui = engine::UISystem::For(*this);
  if (ui == nullptr) return;
  ui->PassTapThrough(_dragReceiver.get(), eventData.position);
}

void HorizontalDragController::Update() {
  if (!DragController::dragControlDisabled() && mover() != nullptr) {
    if (!_axis.isDragging()) _axis.SetPosition(_moverXpos());
    int keyDirection = 0;
    if (_leftKeyPressed) keyDirection += 1;
    if (_rightKeyPressed) keyDirection -= 1;
    _axis.Tick(static_cast<float>(time().deltaTime()), keyDirection);
    if (!_axis.isDragging()) ApplyPosition();
  }
  _leftKeyPressed = false;
  _rightKeyPressed = false;
}

}  // namespace vestrel
