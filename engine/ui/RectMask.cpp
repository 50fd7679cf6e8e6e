/*
 * Supplies the screen bounds of its rect as a clip area, or nothing while inactive, after Awake
 * ensures that a rect transform exists.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/UIGeometry.h"

namespace engine {

void RectMask::Awake() { gameObject().EnsureRectTransform(); }

std::optional<Rect> RectMask::ClipRect(float screenHeight) const {
  const RectTransform* rt = rectTransform();
  if (rt == nullptr || !isActiveAndEnabled()) return std::nullopt;
  return UIGeometry::ScreenBounds(*rt, screenHeight);
}

}  // namespace engine
