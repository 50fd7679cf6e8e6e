#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/routines/Routine.h"
#include "game/ui/general/CanvasAspectRatioFitter.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace vestrel {

// The board canvas fits itself to the battlefield picture rather than boxing the layout: its
// reference height follows the picture's height once the frame's layout is final, and on screens
// taller than maxAR it grows with the screen so the board keeps the width it has at maxAR (the
// safe-area inset is off there, as the board sits inside the picture anyway).
class FieldCanvas : public CanvasAspectRatioFitter {
public:
  static constexpr float REFERENCE_WIDTH = 1080.0f;
  static constexpr float REFERENCE_HEIGHT = 1920.0f;

  // The board under a screen canvas: the battlefield picture behind everything, and the board's
  // root named rootName, centred in the safe area at the reference size; the canvas fits itself.
  struct Board {
    FieldCanvas* fit = nullptr;
    engine::GameObject* root = nullptr;
  };
  static Board Build(engine::Scene& scene, engine::GameObject* canvas, const char* rootName);

  std::unique_ptr<Component> Clone() const override { return std::make_unique<FieldCanvas>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;

  void SetBattlefieldBackground(engine::GameObject* battlefieldBackground);
  void FitAspectRatio(float aspectRatio, float minAR, float maxAR, float idealARInverted) override;

  // The reference resolution and safe-area choice for a ratio and a background height (canvas units).
  struct Fit {
    engine::Vector2 referenceResolution;
    bool safeArea = true;
  };
  static Fit ComputeFit(float aspectRatio, float maxAR, float backgroundHeight);
  // Fits run (a fit waits for the end of its frame).
  int fitsApplied() const { return _fitsApplied; }

protected:
  // A fit asked for while the canvas was not yet running (the scene being built) runs here.
  void Start() override;

private:
  engine::Routine IE_Fit(float aspectRatio, float maxAR);

  engine::Ref<engine::GameObject> _battlefieldBackground;
  int _fitsApplied = 0;
  bool _running = false;
  bool _fitPending = false;
  float _pendingAspectRatio = 0.0f;
  float _pendingMaxAR = 0.0f;
};

}  // namespace vestrel
