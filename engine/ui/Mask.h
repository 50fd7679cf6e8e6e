#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/IClipper.h"

namespace engine {

class Graphic;

// Clips the object's children to the graphic on the same object (a rounded panel, a shaped
// window). Drawing is cut at the graphic's bounding box on screen; hits must also land on the
// graphic itself, so an image with an alpha threshold masks clicks to its visible shape.
// showMaskGraphic off hides the graphic while it still masks.
class Mask : public Component, public IClipper {
public:
  bool showMaskGraphic() const { return _showMaskGraphic; }
  void SetShowMaskGraphic(bool show) { _showMaskGraphic = show; }

  Graphic* graphic() const;

  std::optional<Rect> ClipRect(float screenHeight) const override;
  bool AllowsHit(Vector2 screenPoint, float screenHeight) const override;

  std::unique_ptr<Component> Clone() const override { return std::make_unique<Mask>(*this); }

protected:
  void Awake() override;

private:
  bool _showMaskGraphic = true;
};

}  // namespace engine
