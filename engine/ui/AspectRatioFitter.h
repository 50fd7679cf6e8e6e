#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ILayoutController.h"

namespace engine {

// Keeps its rect at a width-to-height ratio, fitted inside its parent's rect (or covering it).
class AspectRatioFitter : public Component, public ILayoutController {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<AspectRatioFitter>(*this); }
  enum class AspectMode {
    None,                 // leaves the rect alone
    WidthControlsHeight,  // height follows the width
    HeightControlsWidth,  // width follows the height
    FitInParent,          // largest rect of the ratio inside the parent, centred on the pivot
    EnvelopeParent,       // smallest rect of the ratio covering the parent
  };

  AspectMode aspectMode() const { return _aspectMode; }
  void SetAspectMode(AspectMode mode) { _aspectMode = mode; }
  // Width / height.
  float aspectRatio() const { return _aspectRatio; }
  void SetAspectRatio(float ratio);

  void ApplyLayout(const UISystem& ui) override;

protected:
  void Awake() override;

private:
  AspectMode _aspectMode = AspectMode::None;
  float _aspectRatio = 1.0f;
};

}  // namespace engine
