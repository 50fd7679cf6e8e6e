/*
 * Builds the shell of a popup and hands back its pieces, so that each screen only has to fill in
 * the body. The canvas root carries a backdrop, a body panel and the animation that joins the two.
 * Switching the root on starts the opening, which is why the root holds the animation component.
 */
#include "game/scenes/HeroScreenParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/localisation/LocalisedString.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/ui/general/HeroSelectButton.h"
#include "game/ui/general/FadePanel.h"
#include "game/ui/general/PopupBackground.h"
#include "game/ui/general/ScreenCanvas.h"
#include "game/ui/general/TextButton.h"

namespace vestrel::hub {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {
// The size in which popup positions and sizes are given. BuildHeroEditor writes the same 1080 by
// 1920 out in numbers, so change both together.
constexpr float REFERENCE_WIDTH = 1080.0f;
constexpr float REFERENCE_HEIGHT = 1920.0f;
}  // namespace

// The root is returned still switched on. A caller that wants the popup closed at first switches
// it off once the contents are in place, as BuildHeroInDeckPopup does.
Popup MakePopup(engine::Scene& scene, const char* name, int sortingOrder, Vector2 bodySize, bool brightenOnClick) {
  Popup popup;
  popup.root = MakeScreenCanvas(scene, name, Vector2{REFERENCE_WIDTH, REFERENCE_HEIGHT}, sortingOrder);
  GameObject* backdropObject = Stretched(popup.root, "Backdrop");
  engine::Image* backdropImage = Fill(backdropObject, Color{0.0f, 0.0f, 0.0f, 0.7f}, true);
  backdropImage->SetEnabled(false);  // a backdrop darkens only from hidden
  popup.backdrop = backdropObject->AddComponent<FadePanel>();
  // The false keeps the panel from darkening by itself when enabled. The PopupBackground below is
  // given the backdrop and starts it together with the body.
  popup.backdrop->Setup(backdropImage, false, brightenOnClick);
  popup.body = Place(popup.root, "Body", {0.5f, 0.5f}, {0.0f, 0.0f}, bodySize);
  Fill(popup.body, PANEL, true);
  popup.animation = popup.root->AddComponent<PopupBackground>();
  popup.animation->Setup(popup.backdrop, popup.body, /*showOnEnable=*/true);
  return popup;
}

HeroSelectButton* MakeHeroSelectButton(GameObject* parent, const char* name, Vector2 position, float size,
                                       bool onlyInteractableWhenPurchased) {
  return HeroSelectButton::Build(parent, name, position, size, onlyInteractableWhenPurchased);
}

}  // namespace vestrel::hub
