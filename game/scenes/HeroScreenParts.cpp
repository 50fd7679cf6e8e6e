#include "game/scenes/HeroScreenParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/localisation/LocalisedString.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/ui/HeroSelectButton.h"
#include "game/ui/general/FadePanel.h"
#include "game/ui/general/PopupBackground.h"
#include "game/ui/general/ScreenCanvas.h"
#include "game/ui/general/TextButton.h"

namespace vestrel::hub {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {
constexpr float REFERENCE_WIDTH = 1080.0f;
constexpr float REFERENCE_HEIGHT = 1920.0f;
}  // namespace

Popup MakePopup(engine::Scene& scene, const char* name, int sortingOrder, Vector2 bodySize) {
  Popup popup;
  popup.root = MakeScreenCanvas(scene, name, Vector2{REFERENCE_WIDTH, REFERENCE_HEIGHT}, sortingOrder);
  GameObject* backdropObject = Stretched(popup.root, "Backdrop");
  engine::Image* backdropImage = Fill(backdropObject, Color{0.0f, 0.0f, 0.0f, 0.7f}, true);
  backdropImage->SetEnabled(false);  // a backdrop darkens only from hidden
  popup.backdrop = backdropObject->AddComponent<FadePanel>();
  popup.backdrop->Setup(backdropImage, false, false);
  popup.body = Place(popup.root, "Body", {0.5f, 0.5f}, {0.0f, 0.0f}, bodySize);
  Fill(popup.body, PANEL, true);
  popup.animation = popup.root->AddComponent<PopupBackground>();
  popup.animation->Setup(popup.backdrop, popup.body, /*showOnEnable=*/true);
  return popup;
}

HeroSelectButton* MakeHeroSelectButton(GameObject* parent, const char* name, Vector2 position, float size,
                                       bool onlyInteractableWhenPurchased) {
  GameObject* object = Place(parent, name, {0.5f, 0.5f}, position, {size, size});
  engine::Image* background = Fill(object, Color{0.89f, 0.83f, 0.71f, 1.0f}, true);
  GameObject* avatarObject = Place(object, "Avatar", {0.5f, 0.5f}, {0.0f, 0.0f}, {size * 0.84f, size * 0.84f});
  engine::Image* avatar = Fill(avatarObject, Color::White(), true);
  avatar->SetPreserveAspect(true);
  auto* button = avatarObject->AddComponent<engine::Button>();
  button->SetTargetGraphic(avatar);
  GameObject* selected = Place(object, "Selected", {1.0f, 1.0f}, {-size * 0.14f, -size * 0.14f},
                               {size * 0.24f, size * 0.24f});
  Fill(selected, GREEN);
  GameObject* locked = Stretched(object, "Locked");
  Fill(locked, Color{0.1f, 0.08f, 0.07f, 0.55f});
  GameObject* lockIcon = Place(locked, "Lock", {0.5f, 0.5f}, {0.0f, 0.0f}, {size * 0.3f, size * 0.36f});
  Fill(lockIcon, Color{0.85f, 0.8f, 0.72f, 1.0f});
  auto* heroButton = object->AddComponent<HeroSelectButton>();
  heroButton->Setup({background, button, avatar, selected, locked}, GOLDEN, Color{0.89f, 0.83f, 0.71f, 1.0f},
                    onlyInteractableWhenPurchased);
  return heroButton;
}

}  // namespace vestrel::hub
