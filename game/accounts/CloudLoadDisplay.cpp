/*
 * Builds and runs the popup that sets the cloud save beside the local one and lets the player
 * pick. Build makes the objects, hands them over through SetupView and registers the popup as the
 * current one while it is still hidden. Show fills both panels and marks a recommended side when
 * the counters clearly favour one. Either button raises ChoiceMade, which lets the waiting sign-in
 * continue, and then closes the popup or reloads the scene.
 */
#include "game/accounts/CloudLoadDisplay.h"

#include <string>

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/accounts/DataValuesDisplay.h"
#include "game/localisation/LocalisationSystem.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/SaveObject.h"
#include "game/ui/general/FadePanel.h"
#include "game/ui/general/HexColor.h"
#include "game/ui/general/ScreenCanvas.h"
#include "game/ui/general/UiParts.h"

namespace vestrel {

namespace {

// The popup of the present scene, or null. The last one built or awakened wins.
CloudLoadDisplay* s_current = nullptr;

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using ui_parts::Place;

constexpr int CLOUD_POPUP_SORTING_ORDER = 40;
constexpr const char* LOGIN_SCENE_NAME = "Login";
constexpr float REFERENCE_WIDTH = 1080.0f;
constexpr float REFERENCE_HEIGHT = 1920.0f;

std::string Localised(const char* key) { return LocalisationSystem::GetLocalisedValue(key).value_or(key); }

engine::Text* AddText(GameObject* object, const std::string& text, float size, Color color) {
  engine::Text* label = ui_parts::Label(object, size, color);
  label->SetText(text);
  return label;
}

// One save's panel: a header and three label-value rows.
DataValuesDisplay* BuildPanel(GameObject* body, const char* name, const char* headerKey, float x) {
  GameObject* panel = Place(body, name, Vector2{0.5f, 0.5f}, Vector2{x, 40.0f}, Vector2{400.0f, 540.0f});
  panel->AddComponent<engine::Image>()->SetColor(HexColor("#E5DCC3"));
  AddText(Place(panel, "Header", Vector2{0.5f, 1.0f}, Vector2{0.0f, -55.0f}, Vector2{380.0f, 80.0f}),
          "<b>" + Localised(headerKey) + "</b>", 52.0f, HexColor("#14213D"));
  engine::Text* values[3] = {};
  const char* labels[3] = {"id_hero_level", "id_cards_unlocked", "id_last_online"};
  // Rows step down by 130: labels at -140, -270 and -400, each value 55 below its label. The order
  // of labels must match the arguments of Setup below.
  for (int i = 0; i < 3; ++i) {
    const float y = -140.0f - 130.0f * static_cast<float>(i);
    AddText(Place(panel, "Label", Vector2{0.5f, 1.0f}, Vector2{0.0f, y}, Vector2{380.0f, 50.0f}), Localised(labels[i]),
            34.0f, HexColor("#5C677D"));
    values[i] = AddText(Place(panel, "Value", Vector2{0.5f, 1.0f}, Vector2{0.0f, y - 55.0f}, Vector2{390.0f, 60.0f}),
                        "-", 38.0f, HexColor("#14213D"));
  }
  auto* display = panel->AddComponent<DataValuesDisplay>();
  display->Setup(values[0], values[1], values[2]);
  return display;
}

GameObject* BuildButton(engine::Scene& scene, GameObject* body, const char* name, const char* key, float x, Color color,
                        std::function<void()> action) {
  GameObject* object = Place(body, name, Vector2{0.5f, 0.5f}, Vector2{x, -345.0f}, Vector2{400.0f, 130.0f});
  auto* image = object->AddComponent<engine::Image>();
  image->SetColor(color);
  auto* button = object->AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  button->onClick.Add(std::move(action));
  GameObject* text = scene.CreateUIObject("Label", object);
  text->rectTransform()->Stretch();
  AddText(text, "<b>" + Localised(key) + "</b>", 44.0f, Color::White());
  return object;
}

GameObject* BuildMark(GameObject* body, const char* name, float x) {
  GameObject* mark = Place(body, name, Vector2{0.5f, 0.5f}, Vector2{x, -445.0f}, Vector2{400.0f, 60.0f});
  AddText(mark, Localised("id_recommended"), 36.0f, HexColor("#2A9D8F"));
  // Hidden until Show decides, so a new popup recommends nothing.
  mark->SetActive(false);
  return mark;
}

}  // namespace

engine::Callback<> CloudLoadDisplay::ChoiceMade;

CloudLoadDisplay* CloudLoadDisplay::current() { return s_current; }

void CloudLoadDisplay::Awake() { s_current = this; }

void CloudLoadDisplay::OnDestroy() {
  // A newer popup may already have registered itself, and its entry must survive the end of this
  // one.
  if (s_current == this) s_current = nullptr;
}

void CloudLoadDisplay::SetupView(DataValuesDisplay* cloudValues, DataValuesDisplay* localValues, GameObject* background,
                                 GameObject* recommendedCancel, GameObject* recommendedOverwrite,
                                 std::function<void()> reloadScene) {
  _cloudValuesDisplay = cloudValues;
  _localValuesDisplay = localValues;
  _background = background;
  _recommendedTextCancel = recommendedCancel;
  _recommendedTextOverwrite = recommendedOverwrite;
  _reloadScene = std::move(reloadScene);
}

// Despite the name, no dates are compared. The first save must lead in at least one of gold spent,
// cards played or items purchased, and must not trail in unlocked cards, unlocked heroes or
// cleared levels. With 500 gold against 400 but 10 unlocked cards against 12, the result is false.
bool CloudLoadDisplay::IsSaveObject1MostRecent(const SaveObject& a, const SaveObject& b) {
  const auto& sa = a.statisticsData;
  const auto& sb = b.statisticsData;
  const bool further = sa.goldSpent() > sb.goldSpent() || sa.cardsPlayed() > sb.cardsPlayed() ||
                       sa.itemsPurchased() > sb.itemsPurchased();
  const bool noLess = sa.amountOfCardsUnlocked() >= sb.amountOfCardsUnlocked() &&
                      sa.amountOfHeroesUnlocked() >= sb.amountOfHeroesUnlocked() &&
                      sa.campaignLevelsCleared() >= sb.campaignLevelsCleared();
  return further && noLess;
}

// The mark's own active flag is the only record of the recommendation. It reads false before
// SetupView or once the mark is gone.
bool CloudLoadDisplay::overwriteRecommended() const {
  auto* mark = _recommendedTextOverwrite.get();
  return mark && mark->activeSelf();
}

bool CloudLoadDisplay::cancelRecommended() const {
  auto* mark = _recommendedTextCancel.get();
  return mark && mark->activeSelf();
}

void CloudLoadDisplay::Show(SaveObject& cloudObject) {
  SaveObject& local = SaveMaster::localSaveObject();
  if (auto* d = _cloudValuesDisplay.get()) d->SetUI(cloudObject);
  if (auto* d = _localValuesDisplay.get()) d->SetUI(local);
  if (auto* b = _background.get()) b->SetActive(true);
  // Build leaves the root inactive, so it has to be activated before the panel is shown.
  gameObject().SetActive(true);
  // Both directions can hold at once: with equal unlocks, one save may lead in gold and the other
  // in cards played. Equal saves give false twice. Neither case shows a mark, because each one
  // requires the other direction to be false.
  const bool c = IsSaveObject1MostRecent(cloudObject, local);
  const bool l = IsSaveObject1MostRecent(local, cloudObject);
  if (auto* m = _recommendedTextOverwrite.get()) m->SetActive(c && !l);
  if (auto* m = _recommendedTextCancel.get()) m->SetActive(l && !c);
  _shown = true;
  Show();
}

// Does not raise ChoiceMade; the two button handlers do that before they call it.
void CloudLoadDisplay::Close() {
  _shown = false;
  if (auto* b = _background.get()) b->SetActive(false);
  Hide();
}

void CloudLoadDisplay::Overwrite() {
  // The save is replaced before ChoiceMade, because the sign-in steps that follow write to the
  // local save, and their changes would otherwise be overwritten.
  SaveMaster::OverwriteLocalDataWithCloudData();
  ChoiceMade.Invoke();
  // The login scene is not reloaded; there the popup simply closes. The same happens in any scene
  // when no reload function was given.
  const bool onLogin = engine().scenes().activeSceneName() == LOGIN_SCENE_NAME;
  if (!onLogin && _reloadScene) {
    // Every screen of this scene shows the old state: load it again.
    _shown = false;
    _reloadScene();
    return;
  }
  Close();
}

// The local save is already in place, so keeping it only needs the sign-in to be told.
void CloudLoadDisplay::Cancel() {
  ChoiceMade.Invoke();
  Close();
}

// Returns the popup hidden and ready for Show. Passing an empty reloadScene is allowed.
CloudLoadDisplay* CloudLoadDisplay::Build(engine::Scene& scene, std::function<void()> reloadScene) {
  GameObject* root = MakeScreenCanvas(scene, "Cloud Load Display", Vector2{REFERENCE_WIDTH, REFERENCE_HEIGHT},
                                      CLOUD_POPUP_SORTING_ORDER);
  GameObject* background = scene.CreateUIObject("Background", root);
  background->rectTransform()->Stretch();
  auto* dim = background->AddComponent<engine::Image>();
  dim->SetColor(Color{0.0f, 0.0f, 0.0f, 0.72f});
  dim->SetRaycastTarget(true);

  GameObject* body = Place(root, "Body", Vector2{0.5f, 0.5f}, Vector2{0.0f, 0.0f}, Vector2{960.0f, 1160.0f});
  body->AddComponent<engine::Image>()->SetColor(HexColor("#F4F1DE"));
  AddText(Place(body, "Title", Vector2{0.5f, 1.0f}, Vector2{0.0f, -80.0f}, Vector2{900.0f, 100.0f}),
          "<b>" + Localised("id_load_cloud_data") + "</b>", 64.0f, HexColor("#14213D"));
  AddText(Place(body, "Text", Vector2{0.5f, 1.0f}, Vector2{0.0f, -180.0f}, Vector2{880.0f, 110.0f}),
          Localised("id_load_cloud_data_text"), 36.0f, HexColor("#3D405B"));
  // The panels' positions are 450 apart and each is 400 wide, which leaves a gap of 50. The
  // buttons and marks reuse the same two x values to line up below them.
  DataValuesDisplay* cloud = BuildPanel(body, "Cloud Values", "id_cloud", -225.0f);
  DataValuesDisplay* local = BuildPanel(body, "Local Values", "id_local", 225.0f);

  auto* display = root->AddComponent<CloudLoadDisplay>();
  // The buttons hold a checked reference, so a click after the popup is gone does nothing.
  engine::Ref<CloudLoadDisplay> ref(display);
  BuildButton(scene, body, "Overwrite", "id_take_cloud", -225.0f, HexColor("#2A6F97"), [ref] {
    if (auto* d = ref.get()) d->Overwrite();
  });
  BuildButton(scene, body, "Cancel", "id_keep_local", 225.0f, HexColor("#6C757D"), [ref] {
    if (auto* d = ref.get()) d->Cancel();
  });
  GameObject* markOverwrite = BuildMark(body, "Recommended Overwrite", -225.0f);
  GameObject* markCancel = BuildMark(body, "Recommended Cancel", 225.0f);
  display->Setup(root, nullptr);
  // The cancel mark comes before the overwrite mark here, the reverse of their creation. Both have
  // the same type, as do the two panels, so a swap would compile and recommend the wrong side.
  display->SetupView(cloud, local, background, markCancel, markOverwrite, std::move(reloadScene));
  // Registered here and not only in Awake, so that the sign-in can find the popup before it has
  // ever been active.
  s_current = display;
  root->SetActive(false);
  return display;
}

}  // namespace vestrel
