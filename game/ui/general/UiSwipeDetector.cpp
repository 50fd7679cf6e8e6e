/*
 * Recognises a sideways swipe on an image and, if asked, hands a tap that was no swipe to what
 * lies beneath. Setup or OnEnable leads to Bind, which subscribes to the image's UiPointerEvents.
 * A press then stores _startXpos and the release is compared with it, both converted by PointerX.
 */
#include "game/ui/general/UiSwipeDetector.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "game/ui/general/UiPointerEvents.h"

namespace vestrel {

void UiSwipeDetector::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_rect);
  map.Remap(_image);
  // The clone has to subscribe to its own image; with the copied flag left true, Bind would return
  // at once.
  _bound = false;
}

void UiSwipeDetector::Setup(engine::Image* image, bool raycastAgain) {
  _image = image;
  _rect = image != nullptr ? &image->gameObject() : nullptr;
  _raycastAgain = raycastAgain;
  _bound = false;
  // OnEnable may have run while there was no image, when Bind does nothing; an inactive object is
  // left to OnEnable.
  if (enabled() && gameObject().activeInHierarchy()) Bind();
}

void UiSwipeDetector::OnEnable() { Bind(); }

void UiSwipeDetector::Bind() {
  if (_bound || _image.get() == nullptr) return;
  auto* events = _image->GetComponent<UiPointerEvents>();
  if (events == nullptr) events = _image->gameObject().AddComponent<UiPointerEvents>();
  // Removing first keeps one handler per event, so a release is not handled twice.
  events->PointerDown.Remove(this);
  events->PointerUp.Remove(this);
  events->PointerDown.Add(this, [this](engine::PointerEventData& e) { UiOnMouseDown(e); });
  events->PointerUp.Add(this, [this](engine::PointerEventData& e) { UiOnMouseUp(e); });
  _bound = true;
}

bool UiSwipeDetector::PointerX(const engine::PointerEventData& eventData, float& x) const {
  const engine::GameObject* rect = _rect.get();
  if (rect == nullptr) return false;
  const engine::GameObject* parent = rect->parent();
  // Measured in the parent, because in the surface's own space a move through SetPosition during
  // the swipe would shift the reading. A surface with no parent uses its own space.
  const engine::RectTransform* space = parent != nullptr ? parent->rectTransform() : rect->rectTransform();
  const engine::UISystem* ui = engine::UISystem::For(*this);
  if (space == nullptr || ui == nullptr) return false;
  const auto local = ui->ScreenPointToLocal(*space, eventData.position);
  if (!local) return false;
  x = local->x;
  return true;
}

void UiSwipeDetector::UiOnMouseDown(const engine::PointerEventData& eventData) {
  float x = 0.0f;
  if (PointerX(eventData, x)) _startXpos = x;
}

void UiSwipeDetector::UiOnMouseUp(const engine::PointerEventData& eventData) {
  float x = 0.0f;
  if (!PointerX(eventData, x)) return;
  switch (engine::SwipeGesture::Classify(_startXpos, x, minXdifference)) {
    case engine::SwipeGesture::Direction::Left:
      SwipeLeft.Invoke();
      // Returning here keeps a swipe from also being passed on as a tap.
      return;
    case engine::SwipeGesture::Direction::Right:
      SwipeRight.Invoke();
      return;
    case engine::SwipeGesture::Direction::None:
      break;
  }
  if (!_raycastAgain) return;
  if (engine::UISystem* ui = engine::UISystem::For(*this)) ui->PassTapThrough(_image.get(), eventData.position);
}

void UiSwipeDetector::SetSize(float width) {
  if (_rect.get() == nullptr || _rect->rectTransform() == nullptr) return;
  engine::RectTransform* rect = _rect->rectTransform();
  rect->SetSizeDelta({width, rect->sizeDelta().y});
}

void UiSwipeDetector::SetPosition(engine::Vector3 position) {
  if (_rect.get() == nullptr || _rect->rectTransform() == nullptr) return;
  _rect->rectTransform()->SetLocalPosition(position);
}

}  // namespace vestrel
