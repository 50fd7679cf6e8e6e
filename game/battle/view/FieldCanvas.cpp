/*
 * Fits the board canvas to the battlefield picture and builds that canvas's content. A request
 * enters at FitAspectRatio, is started at once or kept for Start, and waits in IE_Fit for the end
 * of the frame. ComputeFit then turns the ratio and the picture's height into a resolution for the
 * scaler and an on or off choice for the inset; a missing scaler or inset is skipped.
 */
#include "game/battle/view/FieldCanvas.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/SafeAreaInset.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "game/battle/view/BattlefieldBackground.h"
#include "game/ui/general/UiParts.h"

namespace vestrel {

void FieldCanvas::RemapReferences(const engine::CloneMap& map) {
  CanvasAspectRatioFitter::RemapReferences(map);
  // Clone copies the reference as it stands, so without this step the copy would go on measuring
  // the source's picture.
  map.Remap(_battlefieldBackground);
}

void FieldCanvas::SetBattlefieldBackground(engine::GameObject* battlefieldBackground) {
  _battlefieldBackground = battlefieldBackground;
}

FieldCanvas::Fit FieldCanvas::ComputeFit(float aspectRatio, float maxAR, float backgroundHeight) {
  Fit fit;
  // A picture without a height (not laid out, or a bad value) keeps the plain reference.
  const bool usable = std::isfinite(backgroundHeight) && backgroundHeight > 0.0f;
  // The reference shrinks as the picture grows: a height of 2400 gives 1920 * 1920 / 2400 = 1536,
  // and a height of 1920 gives 1920.
  fit.referenceResolution = {REFERENCE_WIDTH,
                             usable ? REFERENCE_HEIGHT * REFERENCE_HEIGHT / backgroundHeight : REFERENCE_HEIGHT};
  fit.safeArea = true;
  if (std::isfinite(aspectRatio) && maxAR > 0.0f && aspectRatio > maxAR) {
    // Replaces the height taken from the picture: a ratio of 2.4 with maxAR 2 gives 2.4 * 1920 / 2
    // = 2304. A ratio equal to maxAR keeps the picture's fit.
    fit.referenceResolution = {REFERENCE_WIDTH, aspectRatio * REFERENCE_HEIGHT / maxAR};
    fit.safeArea = false;
  }
  return fit;
}

void FieldCanvas::FitAspectRatio(float aspectRatio, float /*minAR*/, float maxAR, float /*idealARInverted*/) {
  if (!_running || !gameObject().activeInHierarchy()) {
    // Only the latest request is kept, as a second one overwrites the first.
    _fitPending = true;
    _pendingAspectRatio = aspectRatio;
    _pendingMaxAR = maxAR;
    return;
  }
  StartRoutine(IE_Fit(aspectRatio, maxAR));
}

void FieldCanvas::Start() {
  _running = true;
  if (!_fitPending) return;
  _fitPending = false;
  StartRoutine(IE_Fit(_pendingAspectRatio, _pendingMaxAR));
}

engine::Routine FieldCanvas::IE_Fit(float aspectRatio, float maxAR) {
  // The picture's rect is final only once this frame's layout has run.
  co_await engine::EndOfFrame{};
  // Stays 0 without a picture, which ComputeFit takes as unusable.
  float height = 0.0f;
  if (const engine::GameObject* background = _battlefieldBackground.get(); background != nullptr && background->rectTransform()) {
    height = background->rectTransform()->rect().height;
  } else {
    spdlog::warn("FieldCanvas '{}': no battlefield picture to fit to; the plain reference is kept", gameObject().name());
  }
  const Fit fit = ComputeFit(aspectRatio, maxAR, height);
  if (engine::CanvasScaler* scaler = canvasScaler()) scaler->SetReferenceResolution(fit.referenceResolution);
  if (engine::SafeAreaInset* inset = safeArea()) inset->SetEnabled(fit.safeArea);
  ++_fitsApplied;
}

FieldCanvas::Board FieldCanvas::Build(engine::Scene& scene, engine::GameObject* canvas, const char* rootName) {
  engine::Image* background = ui_parts::Fill(ui_parts::Stretched(canvas, "Battlefield"), engine::Color::White());
  background->gameObject().AddComponent<BattlefieldBackground>()->Setup(background);
  engine::GameObject* safeArea = scene.CreateUIObject("Board Safe Area", canvas);
  safeArea->rectTransform()->Stretch();
  auto* inset = safeArea->AddComponent<engine::SafeAreaInset>();
  Board board;
  board.root = ui_parts::Centre(safeArea, rootName, {}, {REFERENCE_WIDTH, REFERENCE_HEIGHT});
  // The canvas follows the screen's shape through the battlefield picture.
  board.fit = canvas->AddComponent<FieldCanvas>();
  board.fit->Setup(canvas->GetComponent<engine::CanvasScaler>(), nullptr, inset);
  board.fit->SetBattlefieldBackground(&background->gameObject());
  return board;
}

}  // namespace vestrel
