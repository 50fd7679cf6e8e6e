/*
 * Builds an empty UI root for a screen: the scene creates the object, a canvas with the wanted
 * sorting order and a configured scaler are added, and the root is returned for the caller to put
 * its screen under.
 */
#include "game/ui/general/ScreenCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace vestrel {

engine::GameObject* MakeScreenCanvas(engine::Scene& scene, const char* name, engine::Vector2 referenceResolution,
                                     int sortingOrder) {
  engine::GameObject* root = scene.CreateUIObject(name);
  root->AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution(referenceResolution);
  scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
  return root;
}

}  // namespace vestrel
