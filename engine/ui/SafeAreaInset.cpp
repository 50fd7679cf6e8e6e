/*
 * Converts the safe area from screen units to anchor fractions of the parent, so the rect follows
 * it with zero offsets.
 */
#include "engine/ui/SafeAreaInset.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

void SafeAreaInset::Awake() { gameObject().EnsureRectTransform(); }

void SafeAreaInset::ApplyLayout(const UISystem& ui) {
  RectTransform* rt = rectTransform();
  const Vector2 screen = ui.screenSize();
  // A screen without a size would mean dividing by zero below.
  if (rt == nullptr || screen.x <= 0.0f || screen.y <= 0.0f) return;
  const Rect safe = ui.safeArea();
  // On a screen 1000 wide with a safe area from 50 to 950, the x anchors become 0.05 and 0.95.
  const Vector2 min{safe.xMin() / screen.x, safe.yMin() / screen.y};
  const Vector2 max{safe.xMax() / screen.x, safe.yMax() / screen.y};
  if (rt->anchorMin() != min || rt->anchorMax() != max) rt->SetAnchors(min, max);
  if (rt->offsetMin() != Vector2{0.0f, 0.0f}) rt->SetOffsetMin({0.0f, 0.0f});
  if (rt->offsetMax() != Vector2{0.0f, 0.0f}) rt->SetOffsetMax({0.0f, 0.0f});
}

void SafeAreaInset::OnDisable() {
  if (RectTransform* rt = rectTransform()) rt->Stretch();
}

}  // namespace engine
