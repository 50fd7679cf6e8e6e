/*
 * Applies one of three layouts to a canvas, chosen by comparing its height-to-width ratio with two
 * limits. Setup stores the scaler, fitter and safe-area references, and FitAspectRatio drives
 * whichever of them are present. Each branch sets all the state it depends on, so the method can
 * be called again after a resize.
 */
#include "game/ui/general/CanvasAspectRatioFitter.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/SafeAreaInset.h"

namespace vestrel {

void CanvasAspectRatioFitter::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_canvasScaler);
  map.Remap(_aspectRatioFitter);
  map.Remap(_aspectRatioFitterRectTf);
  map.Remap(_safeArea);
}

void CanvasAspectRatioFitter::Setup(engine::CanvasScaler* canvasScaler, engine::AspectRatioFitter* aspectRatioFitter,
                                    engine::SafeAreaInset* safeArea) {
  _canvasScaler = canvasScaler;
  _aspectRatioFitter = aspectRatioFitter;
  _aspectRatioFitterRectTf = aspectRatioFitter != nullptr ? &aspectRatioFitter->gameObject() : nullptr;
  _safeArea = safeArea;
}

void CanvasAspectRatioFitter::FitAspectRatio(float aspectRatio, float minAR, float maxAR, float idealARInverted) {
  using Match = engine::CanvasScaler::ScreenMatchMode;
  using Mode = engine::AspectRatioFitter::AspectMode;
  engine::CanvasScaler* scaler = _canvasScaler.get();
  engine::AspectRatioFitter* fitter = _aspectRatioFitter.get();
  engine::SafeAreaInset* safeArea = _safeArea.get();
  // Both comparisons are strict, so a ratio equal to either limit takes the unboxed branch.
  if (aspectRatio > maxAR) {
    if (scaler != nullptr) scaler->SetScreenMatchMode(Match::Expand);
    if (fitter != nullptr) {
      // The fitter takes width over height, hence the inverse. With maxAR 2.1 this is about 0.476,
      // so a 1080 x 2400 screen gets a box 2268 high.
      fitter->SetAspectRatio(1.0f / maxAR);
      fitter->SetAspectMode(Mode::FitInParent);
    }
    if (safeArea != nullptr) safeArea->SetEnabled(false);
  } else if (aspectRatio < minAR) {
    if (scaler != nullptr) scaler->SetScreenMatchMode(Match::Expand);
    if (fitter != nullptr) {
      fitter->SetAspectRatio(idealARInverted);
      fitter->SetAspectMode(Mode::FitInParent);
    }
    if (safeArea != nullptr) safeArea->SetEnabled(true);
  } else {
    if (scaler != nullptr) scaler->SetScreenMatchMode(Match::MatchWidthOrHeight);
    if (fitter != nullptr) fitter->SetAspectMode(Mode::None);
    // Clears any size left by an earlier boxed fit, so the rect again matches its anchors.
    if (engine::GameObject* rect = _aspectRatioFitterRectTf.get(); rect != nullptr && rect->rectTransform() != nullptr) {
      rect->rectTransform()->SetSizeDelta({0.0f, 0.0f});
    }
    if (safeArea != nullptr) safeArea->SetEnabled(true);
  }
}

}  // namespace vestrel
