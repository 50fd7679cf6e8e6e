/*
 * Turns the safe area's size into a height-to-width ratio and passes it to the canvas fitters,
 * then to effects, target selector, drag limits and home map. Awake makes the first fit, and
 * Update repeats it when the size differs from the stored one. The static flags are shared with
 * the drag controllers, so they must be set before the limits are recalculated.
 */
#include "game/ui/general/CanvasAspectRatioManager.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "game/cards/Utilities.h"
#include "game/ui/general/CanvasAspectRatioFitter.h"
#include "game/ui/general/DragController.h"
#include "game/ui/general/HorizontalDragController.h"

namespace vestrel {

void CanvasAspectRatioManager::RemapReferences(const engine::CloneMap& map) {
  for (auto& fitter : _aspectRatioFitters) map.Remap(fitter);
  map.Remap(_homeMapDragController);
  map.Remap(_campaignTempleGradients);
}

void CanvasAspectRatioManager::SetAspectRatioFitters(std::vector<CanvasAspectRatioFitter*> fitters) {
  _aspectRatioFitters.clear();
  for (CanvasAspectRatioFitter* fitter : fitters) _aspectRatioFitters.emplace_back(fitter);
}

void CanvasAspectRatioManager::SetHomeMap(HorizontalDragController* homeMapDragController,
                                          engine::GameObject* campaignTempleGradients) {
  _homeMapDragController = homeMapDragController;
  _campaignTempleGradients = campaignTempleGradients;
}

void CanvasAspectRatioManager::Awake() {
  if (_sceneParts.clearParticlesToReposition) _sceneParts.clearParticlesToReposition();
  // Must come before the component is disabled below, since Update then no longer runs to make a
  // fit.
  FitAspectRatios();
  // Phones fit once per scene.
  if (!Utilities::IsPCVersion()) SetEnabled(false);
}

void CanvasAspectRatioManager::Update() {
  const engine::UISystem* ui = engine::UISystem::For(*this);
  if (ui == nullptr) return;
  const engine::Rect safeArea = ui->safeArea();
  if (safeArea.width != _currentResolution.x || safeArea.height != _currentResolution.y) FitAspectRatios();
}

void CanvasAspectRatioManager::FitAspectRatios() {
  const engine::UISystem* ui = engine::UISystem::For(*this);
  if (ui == nullptr) return;
  const engine::Rect safeArea = ui->safeArea();
  // Stored before the size check, so a minimised window does not trigger a new fit on every frame.
  // Restoring it changes the size and fits again.
  _currentResolution = {safeArea.width, safeArea.height};
  if (!(safeArea.width > 0.0f) || !(safeArea.height > 0.0f)) return;  // a minimised window
  const float ar = safeArea.height / safeArea.width;

  for (auto& fitter : _aspectRatioFitters) {
    if (fitter.get() != nullptr) fitter->FitAspectRatio(ar, MIN_AR, MAX_AR, IDEAL_AR_INV);
  }
  // DragController::FitLimits reads this flag through lowerThanMinAR().
  _lowerThanMinAR = ar < MIN_AR;
  _higherThanMaxAR = ar > MAX_AR;

  // Shrinks effects by the same proportion as the boxed layout: at a ratio of 2.4 the scale is 2.1
  // / 2.4 = 0.875.
  _vfxScale = _higherThanMaxAR ? MAX_AR / ar : 1.0f;
  if (_sceneParts.vfxAnimatorSetVFXScale) {
    _sceneParts.vfxAnimatorSetVFXScale(_vfxScale);
    if (_sceneParts.mictlanManagerSetResolutionScale) _sceneParts.mictlanManagerSetResolutionScale(_vfxScale);
  }
  _targetSelectorScale = _higherThanMaxAR ? TARGET_SELECTOR_BOXED_SCALE : 1.0f;
  if (_sceneParts.targetSelectorSetScale) _sceneParts.targetSelectorSetScale(_targetSelectorScale);

  DragController::RecaluculateLimitsAllDragControllers();
  HorizontalDragController::RecaluculateLimitsAllDragControllers();

  if (HorizontalDragController* homeMap = _homeMapDragController.get()) {
    // A square area counts as landscape: dragging is off, the gradients show and the mover returns
    // to 0.
    const bool portrait = ar > 1.0f;
    homeMap->SetEnabled(portrait);
    if (engine::GameObject* gradients = _campaignTempleGradients.get()) gradients->SetActive(!portrait);
    if (!portrait) homeMap->SetMoverPosition(0.0f);
  }
  // Without a templeTabActive query the tab is treated as active.
  if (_sceneParts.templeTabUpdateMoverPosition && (!_sceneParts.templeTabActive || _sceneParts.templeTabActive())) {
    _sceneParts.templeTabUpdateMoverPosition();
  }
}

}  // namespace vestrel
