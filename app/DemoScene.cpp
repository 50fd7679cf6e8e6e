/*
 * Lays out the demo screen in code and hands its live parts to a DemoController, which does
 * everything that happens after the build. Objects are placed by an anchor, an offset and a size
 * in the canvas's 1080 by 1920 reference units. Registration only stores a builder, so the layout
 * runs when the scene manager calls it.
 */
#include "app/DemoScene.h"

#include "app/DemoController.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/general/HexColor.h"
#include "game/ui/general/ScreenCanvas.h"
#include "game/ui/general/UiParts.h"

namespace vestrel {

namespace {

using engine::Color;
using engine::GameObject;
using engine::HorizontalAlignment;
using engine::Vector2;
using engine::VerticalAlignment;

using ui_parts::Place;

engine::Text* AddText(GameObject* object, const char* text, float size, Color color) {
  engine::Text* label = ui_parts::Label(object, size, color);
  label->SetText(text);
  return label;
}

}  // namespace

void BuildDemoScene(engine::Scene& scene, const DemoServices& services) {
  GameObject* root = MakeScreenCanvas(scene, "Canvas", Vector2{DEMO_REFERENCE_WIDTH, DEMO_REFERENCE_HEIGHT});

  GameObject* background = scene.CreateUIObject("Background", root);
  background->rectTransform()->Stretch();
  auto* backgroundImage = background->AddComponent<engine::Image>();
  backgroundImage->SetColor(HexColor("#1B2A41"));
  // Decoration is kept out of pointer hits, here and on the emblem, so that only the button is
  // meant to react to taps.
  backgroundImage->SetRaycastTarget(false);

  // Anchors are fractions of the parent with y pointing up: the title's offset of -190 goes down
  // from the top edge, the footer's 110 goes up from the bottom.
  const Vector2 top{0.5f, 1.0f};
  const Vector2 centre{0.5f, 0.5f};
  const Vector2 bottom{0.5f, 0.0f};

  AddText(Place(root, "Title", top, Vector2{0.0f, -190.0f}, Vector2{1000.0f, 160.0f}),
          "<color=#F39C12>Vestrel</color> <b>engine</b> demo", 88.0f, Color::White());
  auto* subtitle = AddText(Place(root, "Subtitle", top, Vector2{0.0f, -400.0f}, Vector2{940.0f, 220.0f}),
                           "Rich text with <color=#2ECC71>green</color>, <color=#E74C3C>red</color> and "
                           "<b>bold</b> runs; unknown <tags> stay as written.",
                           46.0f, HexColor("#D6DCE5"));
  // Lets the long sentence break within its 940 unit width.
  subtitle->SetWordWrap(true);

  // The emblem turns on its own, so its rect stays square around the centre.
  GameObject* emblem = Place(root, "Emblem", centre, Vector2{0.0f, 120.0f}, Vector2{440.0f, 440.0f});
  // Turned 45 degrees at the pulse's peak of 1.12, a corner reaches about 348 units from the
  // centre, down to roughly y -228. The button's top edge is at -335, so the two do not meet.
  auto* emblemImage = emblem->AddComponent<engine::Image>();
  emblemImage->SetTexturePath("Demo/emblem");
  emblemImage->SetRaycastTarget(false);

  GameObject* buttonObject = Place(root, "Button", centre, Vector2{0.0f, -420.0f}, Vector2{660.0f, 170.0f});
  // No colour is set here: the controller's Start applies the one for zero clicks.
  auto* buttonImage = buttonObject->AddComponent<engine::Image>();
  auto* button = buttonObject->AddComponent<engine::Button>();
  button->SetTargetGraphic(buttonImage);
  GameObject* labelObject = scene.CreateUIObject("Label", buttonObject);
  // Fills the button's rect, so the label follows if the button's size changes.
  labelObject->rectTransform()->Stretch();
  // The same words as DemoController::LabelFor(0), so the text does not change when the controller
  // starts.
  auto* label = AddText(labelObject, "Tap me", 60.0f, Color::White());

  AddText(Place(root, "Footer", bottom, Vector2{0.0f, 110.0f}, Vector2{1000.0f, 90.0f}),
          "Escape or closing the window quits", 36.0f, HexColor("#8393A7"));

  // The controller sits on the canvas root and so shares the lifetime of the objects it drives.
  // Setup follows at once because Start needs these pointers.
  auto* controller = root->AddComponent<DemoController>();
  controller->Setup(services, button, buttonImage, label, emblem);
}

// The copy holds three plain pointers, so the audio, clip cache and input objects themselves must
// still exist whenever the scene is built or running.
void RegisterDemoScene(engine::SceneManager& scenes, const DemoServices& services) {
  // Copied into the builder: the scene may be rebuilt after the caller's copy is gone.
  scenes.RegisterScene(DEMO_SCENE_NAME, [services](engine::Scene& scene) { BuildDemoScene(scene, services); });
}

}  // namespace vestrel
