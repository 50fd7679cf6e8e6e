#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AspectRatioFitter;
class CanvasScaler;
class GameObject;
class SafeAreaInset;
}  // namespace engine

namespace vestrel {

// Fits one canvas to the screen's height-to-width ratio: taller than maxAR the layout is boxed
// at 1 : maxAR (bands above and below, no safe-area inset); squatter than minAR it is boxed at
// idealARInverted (bands at the sides); in between the scaler matches width or height and the
// layout fills the safe area.
class CanvasAspectRatioFitter : public engine::Component {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<CanvasAspectRatioFitter>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;

  // The fitter's rect is the fitter's object's rect.
  void Setup(engine::CanvasScaler* canvasScaler, engine::AspectRatioFitter* aspectRatioFitter,
             engine::SafeAreaInset* safeArea);

  virtual void FitAspectRatio(float aspectRatio, float minAR, float maxAR, float idealARInverted);

protected:
  engine::CanvasScaler* canvasScaler() const { return _canvasScaler.get(); }
  engine::SafeAreaInset* safeArea() const { return _safeArea.get(); }

private:
  engine::Ref<engine::CanvasScaler> _canvasScaler;
  engine::Ref<engine::AspectRatioFitter> _aspectRatioFitter;
  engine::Ref<engine::GameObject> _aspectRatioFitterRectTf;
  engine::Ref<engine::SafeAreaInset> _safeArea;
};

}  // namespace vestrel
