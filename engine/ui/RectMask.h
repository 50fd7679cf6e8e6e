#pragma once

#include "engine/core/Component.h"
#include "engine/ui/IClipper.h"

namespace engine {

// Clips the object's children to its rect: what lies outside is neither drawn nor hit. The
// clip is the rect's bounding box on screen, so keep masked rects unrotated.
class RectMask : public Component, public IClipper {
public:
  std::optional<Rect> ClipRect(float screenHeight) const override;

  std::unique_ptr<Component> Clone() const override { return std::make_unique<RectMask>(*this); }

protected:
  void Awake() override;
};

}  // namespace engine
