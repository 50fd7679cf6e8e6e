/*
 * Supplies the clip rect and the hit test for masking, both worked out anew on each call. ClipRect
 * gives nothing while the mask is inactive or has no rect transform, while AllowsHit leaves the
 * decision to an enabled graphic's own Raycast.
 */
#include "engine/ui/Mask.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIGeometry.h"

namespace engine {

void Mask::Awake() { gameObject().EnsureRectTransform(); }

Graphic* Mask::graphic() const { return GetComponent<Graphic>(); }

std::optional<Rect> Mask::ClipRect(float screenHeight) const {
  const RectTransform* rt = rectTransform();
  if (rt == nullptr || !isActiveAndEnabled()) return std::nullopt;
  return UIGeometry::ScreenBounds(*rt, screenHeight);
}

bool Mask::AllowsHit(Vector2 screenPoint, float screenHeight) const {
  const Graphic* shape = graphic();
  // Without a graphic the mask is its rect.
  if (shape == nullptr || !shape->isActiveAndEnabled()) return true;
  return shape->Raycast(screenPoint, screenHeight);
}

}  // namespace engine
