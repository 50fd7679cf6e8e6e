/*
 * Resizes a rect so that its width stays a fixed multiple of its height. Each ApplyLayout call
 * recomputes the size from the current rect or parent rect, so mode and ratio changes show only at
 * the next call. The parent modes also take over the anchors and the anchored position.
 */
#include "engine/ui/AspectRatioFitter.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace engine {

void AspectRatioFitter::Awake() { gameObject().EnsureRectTransform(); }

void AspectRatioFitter::SetAspectRatio(float ratio) {
  // Written as a negated test so that NaN is refused as well; ApplyLayout divides by this ratio.
  if (!(ratio > 0.0f)) {
    spdlog::warn("AspectRatioFitter '{}': ratio {} ignored, it must be above 0", gameObject().name(), ratio);
    return;
  }
  _aspectRatio = ratio;
}

void AspectRatioFitter::ApplyLayout(const UISystem&) {
  RectTransform* rt = rectTransform();
  if (rt == nullptr || _aspectMode == AspectMode::None) return;
  switch (_aspectMode) {
    case AspectMode::WidthControlsHeight:
      rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, rt->size().x / _aspectRatio);
      return;
    case AspectMode::HeightControlsWidth:
      rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, rt->size().y * _aspectRatio);
      return;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
      const GameObject* parent = gameObject().parent();
      const RectTransform* parentRect = parent != nullptr ? parent->rectTransform() : nullptr;
      if (parentRect == nullptr) return;
      const Vector2 p = parentRect->size();
      if (p.x <= 0.0f || p.y <= 0.0f) return;
      const bool wider = p.x / p.y > _aspectRatio;
      const bool fit = _aspectMode == AspectMode::FitInParent;
      // For a 200x100 parent and ratio 1, wider is true: fitting takes the height and gives
      // 100x100, enveloping takes the width and gives 200x200.
      Vector2 size = (wider == fit) ? Vector2{p.y * _aspectRatio, p.y} : Vector2{p.x, p.x / _aspectRatio};
      // With the anchors stretched to the parent's corners, sizeDelta is the difference from the
      // parent's size, so that 100x100 result is stored as (-100, 0).
      const Vector2 delta = size - p;
      if (rt->anchorMin() != Vector2{0.0f, 0.0f} || rt->anchorMax() != Vector2{1.0f, 1.0f}) {
        rt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
      }
      if (rt->anchoredPosition() != Vector2{0.0f, 0.0f}) rt->SetAnchoredPosition({0.0f, 0.0f});
      if (rt->sizeDelta() != delta) rt->SetSizeDelta(delta);
      return;
    }
    case AspectMode::None:
      return;
  }
}

}  // namespace engine
