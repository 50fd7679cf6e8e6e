#include "game/ui/general/DragController.h"

#include <algorithm>
#include <limits>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "game/ui/general/CanvasAspectRatioManager.h"
#include "game/ui/general/KeyInputHandler.h"
#include "game/ui/general/UiPointerEvents.h"

namespace vestrel {

namespace {
engine::DragAxis::Settings AxisSettings(float extendableRange) {
  engine::DragAxis::Settings settings;
  settings.smoothStrength = DragController::SMOOTH_STRENGTH;
  settings.smoothAmountFactor = DragController::SMOOTH_AMOUNT_FACTOR;
  settings.maxDragTimeForSmoothing = DragController::MAX_DRAG_TIME_FOR_SMOOTHING;
  settings.repositionSpeed = DragController::REPOSITION_SPEED;
  settings.moveSpeedByKeys = DragController::MOVE_SPEED_BY_KEYS;
  settings.extendableRange = extendableRange;
  settings.springBackWhileKeyHeld = true;
  return settings;
}
}  // namespace

DragController::DragController() : _axis(AxisSettings(_extendableRange)) {}

void DragController::ResetStatics() {
  _activeDragControllers.clear();
  _dragControlDisabled = false;
}

void DragController::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_mover);
  map.Remap(_dragReceiver);
  _bound = false;
}

void DragController::Setup(engine::GameObject* mover, engine::Image* dragReceiver) {
  _mover = mover;
  _dragReceiver = dragReceiver;
  _bound = false;
  if (enabled() && gameObject().activeInHierarchy()) {
    Bind();
    ComputeLimits();
  }
}

void DragController::SetLimits(float minLocYpos, float maxLocYpos) {
  _minLocYpos = minLocYpos;
  _maxLocYpos = maxLocYpos;
  _originalLimitsSaved = false;
  SyncAxisLimits();
  if (enabled() && gameObject().activeInHierarchy() && mover() != nullptr) ComputeLimits();
}

void DragController::SetExtendableRange(float range) {
  _extendableRange = std::max(0.0f, range);
  _axis.settings().extendableRange = _extendableRange;
}

void DragController::Bind() {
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

engine::RectTransform* DragController::mover() const {
  engine::GameObject* object = _mover.get();
  return object != nullptr ? object->rectTransform() : nullptr;
}

float DragController::_moverYpos() const {
  const engine::RectTransform* m = mover();
  return m != nullptr ? m->anchoredPosition().y : 0.0f;
}

float DragController::_moverHeight() const {
  const engine::RectTransform* m = mover();
  return m != nullptr ? m->rect().height : 0.0f;
}

bool DragController::PointerY(const engine::PointerEventData& eventData, float& y) const {
  const engine::RectTransform* m = mover();
  if (m == nullptr) return false;
  const engine::GameObject* parent = m->gameObject().parent();
  const engine::RectTransform* space = parent != nullptr ? parent->rectTransform() : nullptr;
  const engine::UISystem* ui = engine::UISystem::For(*this);
  if (space == nullptr || ui == nullptr) return false;
  const auto local = ui->ScreenPointToLocal(*space, eventData.position);
  if (!local) return false;
  y = local->y;
  return true;
}

void DragController::SyncAxisLimits() {
  _axis.SetLimits(_minLocYpos, _maxLocYpos);
  _axis.SetUpperOffset(_maxLocYposOffset);
}

void DragController::ComputeLimits() {
  if (!_originalLimitsSaved) {
    _originalMinLocYpos = _minLocYpos;
    _originalMaxLocYpos = _maxLocYpos;
    _originalLimitsSaved = true;
  }
  if (_priority == Priority::MoverChildren && _dragReceiver.get() != nullptr) {
    _dragReceiver->gameObject().SetAsFirstSibling();
  }
  if (mover() != nullptr) {
    float d = _referenceMoverHeight - _moverHeight();
    if (_anchorPoint == AnchorPoint::Top) {
      if (CanvasAspectRatioManager::lowerThanMinAR()) d = 0.0f;
      _maxLocYpos = std::clamp(_originalMaxLocYpos + d, 0.0f, std::numeric_limits<float>::max());
    } else {
      _minLocYpos = std::clamp(_originalMinLocYpos - d, std::numeric_limits<float>::lowest(), 0.0f);
    }
  }
  SyncAxisLimits();
}

void DragController::RecalulateLimits() {
  if (!gameObject().activeInHierarchy()) return;
  StartRoutine(IE_RecalculateNextFrame());
}

engine::Routine DragController::IE_RecalculateNextFrame() {
  co_await engine::NextFrame{};
  ComputeLimits();
}

void DragController::RecaluculateLimitsAllDragControllers() {
  const std::vector<DragController*> controllers = _activeDragControllers;
  for (DragController* controller : controllers) controller->RecalulateLimits();
}

void DragController::OnEnable() {
  Bind();
  if (std::find(_activeDragControllers.begin(), _activeDragControllers.end(), this) == _activeDragControllers.end()) {
    _activeDragControllers.push_back(this);
  }
  KeyInputHandler::AddVerticalKeyListener(this);
  ComputeLimits();
}

void DragController::OnDisable() {
  std::erase(_activeDragControllers, this);
  KeyInputHandler::RemoveVerticalKeyListener(this);
  if (_resetOnDisable) ResetToMinimumPosition();
}

void DragController::ResetToMinimumPosition() {
  _axis.CancelDrag();
  const float rest = _anchorPoint == AnchorPoint::Top ? _minLocYpos : _maxLocYpos;
  _axis.SetPosition(rest);
  ApplyPosition();
}

void DragController::SetEnabled(bool enable) {
  if (_dragReceiver.get() != nullptr) _dragReceiver->gameObject().SetActive(enable);
  engine::Component::SetEnabled(enable);
}

void DragController::SetYPosition(float yPos) {
  _axis.SetPosition(yPos);
  ApplyPosition();
}

void DragController::SetMaxLocYPosOffset(float value) {
  _maxLocYposOffset = value;
  SyncAxisLimits();
}

float DragController::GetStartingSmoothOutAmount() const { return _axis.StartingGlideStep(_lastPointerY); }

void DragController::ApplyPosition() {
  engine::RectTransform* m = mover();
  if (m == nullptr) return;
  m->SetAnchoredPosition({_startTransformAnchPos.x, _axis.position()});
}

void DragController::UiDrag(const engine::PointerEventData& eventData) {
  float y = 0.0f;
  if (!PointerY(eventData, y)) return;
  _lastPointerY = y;
  if (!_axis.isDragging()) {
    if (const engine::RectTransform* m = mover()) {
      const engine::Vector2 position = m->anchoredPosition();
      _startTransformAnchPos = {position.x, position.y, 0.0f};
    }
    _axis.SetPosition(_moverYpos());
  }
  _axis.Drag(y);
  ApplyPosition();
}

void DragController::UiEndDrag(const engine::PointerEventData& eventData) {
  float y = _lastPointerY;
  PointerY(eventData, y);
  _axis.EndDrag(y);
}

void DragController::UiMouseUp(const engine::PointerEventData& eventData) {
  if (_axis.isDragging() || eventData.dragging || _priority != Priority::DragReceiver) return;
  engine::UISystem* ui = engine::UISystem::For(*this);
  if (ui == nullptr) return;
  ui->PassTapThrough(_dragReceiver.get(), eventData.position);
}

void DragController::Update() {
  if (!_dragControlDisabled && mover() != nullptr) {
    if (!_axis.isDragging()) _axis.SetPosition(_moverYpos());
    int keyDirection = 0;
    if (_upKeyPressed) keyDirection -= 1;
    if (_downKeyPressed) keyDirection += 1;
    _axis.Tick(static_cast<float>(time().deltaTime()), keyDirection);
    if (!_axis.isDragging()) ApplyPosition();
  }
  _upKeyPressed = false;
  _downKeyPressed = false;
}

}  // namespace vestrel
