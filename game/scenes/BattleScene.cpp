#include "game/scenes/BattleScene.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/SafeAreaInset.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/app/AppServices.h"
#include "game/app/LevelManager.h"
#include "game/battle/view/ActionNotPossibleText.h"
#include "game/battle/view/AiController.h"
#include "game/battle/view/BattleFlowButtons.h"
#include "game/battle/view/BattleHud.h"
#include "game/battle/view/BattleResultManager.h"
#include "game/battle/view/BattleSceneBuilder.h"
#include "game/tutorial/TutorialCanvas.h"
#include "game/battle/view/BattlefieldBackground.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/CardHighlighter.h"
#include "game/battle/view/CardPreview.h"
#include "game/battle/view/CardPreviewButton.h"
#include "game/battle/view/CardSelectionDisplay.h"
#include "game/battle/view/CardViewBuilder.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/battle/view/CombatSettingsDisplay.h"
#include "game/battle/view/DamageText.h"
#include "game/battle/view/DamageTextDisplayer.h"
#include "game/battle/view/EndTurnButton.h"
#include "game/battle/view/ExplanationDisplay.h"
#include "game/battle/view/FieldCanvas.h"
#include "game/battle/view/DraggableCard.h"
#include "game/battle/view/Field.h"
#include "game/battle/view/FieldCard.h"
#include "game/battle/view/Hand.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/battle/view/OutOfTurnTap.h"
#include "game/battle/view/QuitBattleDisplay.h"
#include "game/battle/view/ShowHideBattleFlowButtonsCanvas.h"
#include "game/battle/view/TurnsLeftText.h"
#include "game/battle/view/VFXAnimator.h"
#include "game/battle/view/VestrelCard.h"
#include "game/battle/view/VestrelCardFace.h"
#include "game/battle/view/YourOpponentsTurnText.h"
#include "game/general/RuinsSettingsSO.h"
#include "game/localisation/LocalisedString.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/multiplayer/DuelBattleParts.h"
#include "game/saving/data/EstablishmentData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/scenes/BattleBoardView.h"
#include "game/scenes/ShellScenes.h"
#include "game/sfx/SfxPlayer.h"
#include "game/sfx/SoundType.h"
#include "game/ui/general/CheckBox.h"
#include "game/ui/general/FadePanel.h"
#include "game/ui/general/CanvasAspectRatioManager.h"
#include "game/ui/general/HexColor.h"
#include "game/ui/general/InputBlocker.h"
#include "game/ui/general/KeyInputHandler.h"
#include "game/ui/general/PopupBackground.h"
#include "game/ui/general/ScreenCanvas.h"
#include "game/ui/general/TextButton.h"

namespace vestrel {

namespace {

using engine::Color;
using engine::GameObject;
using engine::HorizontalAlignment;
using engine::Vector2;
using engine::VerticalAlignment;

constexpr int BOARD_SORTING = 0;
constexpr int HUD_SORTING = 5;
constexpr int MENU_SORTING = 20;
constexpr int SCREENS_SORTING = 30;
constexpr int BLOCKER_SORTING = 50;
constexpr int OPENER_SORTING = 55;
constexpr int RESULT_SORTING = 60;
constexpr int FADE_SORTING = 100;
constexpr int DAMAGE_TEXTS = 8;
// The refusal's reason: clear of the end-of-turn button's row (110 high, at the middle).
constexpr float REFUSAL_Y = 140.0f;

GameObject* MakeCanvas(engine::Scene& scene, const char* name, int sortingOrder) {
  return MakeScreenCanvas(scene, name, Vector2{SHELL_REFERENCE_WIDTH, SHELL_REFERENCE_HEIGHT}, sortingOrder);
}

GameObject* Place(engine::Scene& scene, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 at,
                  Vector2 size) {
  GameObject* object = scene.CreateUIObject(name, parent);
  object->rectTransform()->PlaceByCenter(at, size, anchor);
  return object;
}

GameObject* Centre(engine::Scene& scene, const std::string& name, GameObject* parent, Vector2 at, Vector2 size) {
  return Place(scene, name, parent, {0.5f, 0.5f}, at, size);
}

engine::Image* Fill(GameObject* object, Color color, bool raycast = false) {
  auto* image = object->AddComponent<engine::Image>();
  image->SetColor(color);
  image->SetRaycastTarget(raycast);
  return image;
}

engine::Image* FullScreen(engine::Scene& scene, const char* name, GameObject* parent, Color color, bool raycast) {
  GameObject* object = scene.CreateUIObject(name, parent);
  object->rectTransform()->Stretch();
  return Fill(object, color, raycast);
}

engine::Text* Label(GameObject* object, const std::string& text, float size, Color color, bool bold = true) {
  auto* label = object->AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetBold(bold);
  label->SetAlignment(HorizontalAlignment::Center, VerticalAlignment::Middle);
  label->SetWordWrap(true);
  label->SetRaycastTarget(false);
  return label;
}

// A localised line: shows its key's text in the chosen language.
TextLocalizerUI* LocalisedLabel(engine::Scene& scene, const std::string& name, GameObject* parent, Vector2 at,
                                Vector2 size, float fontSize, Color color) {
  GameObject* object = Centre(scene, name, parent, at, size);
  auto* localizer = object->AddComponent<TextLocalizerUI>();
  localizer->SetTextField(Label(object, "", fontSize, color));
  return localizer;
}

TextLocalizerUI* Localise(engine::Text* text, const char* key) {
  auto* localizer = text->gameObject().AddComponent<TextLocalizerUI>();
  localizer->SetTextField(text);
  localizer->SetLocalisedString(LocalisedString(key));
  return localizer;
}

// A caption that is a text key ("id_...") follows the player's language.
engine::Button* MakeButton(engine::Scene& scene, GameObject* parent, const std::string& name, const std::string& text,
                           Vector2 at, Vector2 size, Color color, std::function<void()> action,
                           Vector2 anchor = {0.5f, 0.5f}) {
  GameObject* object = Place(scene, name, parent, anchor, at, size);
  auto* image = Fill(object, color, true);
  auto* button = object->AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  if (action) button->onClick.Add([action = std::move(action)] { action(); });
  GameObject* caption = scene.CreateUIObject("Label", object);
  caption->rectTransform()->Stretch();
  const bool key = text.rfind("id_", 0) == 0;
  engine::Text* label = Label(caption, key ? std::string() : text, 44.0f, Color::White());
  if (key) Localise(label, text.c_str());
  return button;
}

// A backdrop that darkens behind a screen and closes it when tapped.
FadePanel* Backdrop(engine::Scene& scene, GameObject* parent) {
  engine::Image* image = FullScreen(scene, "Backdrop", parent, Color{0.0f, 0.0f, 0.0f, 0.7f}, true);
  image->SetEnabled(false);
  auto* fade = image->gameObject().AddComponent<FadePanel>();
  fade->Setup(image, false, true);
  return fade;
}

CardPreviewButton* PreviewButton(engine::Scene& scene, GameObject* parent, const std::string& name,
                                 const std::string& caption, Vector2 at, Color color, std::function<void()> action) {
  engine::Button* button = MakeButton(scene, parent, name, caption, at, {300.0f, 120.0f}, color, std::move(action));
  GameObject* object = &button->gameObject();
  auto* captionText = object->GetChild(0)->GetComponent<engine::Text>();
  captionText->gameObject().rectTransform()->SetOffsetMin({70.0f, 0.0f});
  auto* localizer = captionText->gameObject().AddComponent<TextLocalizerUI>();
  localizer->SetTextField(captionText);
  auto* textButton = object->AddComponent<TextButton>();
  textButton->Setup(button, localizer);
  GameObject* icons = Centre(scene, "Cost", object, {-110.0f, 0.0f}, {70.0f, 70.0f});
  GameObject* energy = Centre(scene, "Energy", icons, {}, {60.0f, 60.0f});
  Fill(energy, HexColor("#F1C40F"));
  GameObject* mana = Centre(scene, "Mana", icons, {}, {60.0f, 60.0f});
  Fill(mana, HexColor("#2E86DE"));
  GameObject* health = Centre(scene, "Health", icons, {}, {60.0f, 60.0f});
  Fill(health, HexColor("#C0392B"));
  engine::Text* amount = Label(Centre(scene, "Amount", icons, {}, {70.0f, 70.0f}), "0", 40.0f, Color::White());
  auto* previewButton = object->AddComponent<CardPreviewButton>();
  previewButton->Setup(textButton, energy, mana, health, amount);
  return previewButton;
}

engine::Slider* MakeSlider(engine::Scene& scene, GameObject* parent, const std::string& name, Vector2 at) {
  GameObject* object = Centre(scene, name, parent, at, {700.0f, 40.0f});
  Fill(object, HexColor("#464C5C"), true);
  auto* slider = object->AddComponent<engine::Slider>();
  GameObject* fill = scene.CreateUIObject("Fill", object);
  fill->rectTransform()->SetSizeDelta({0.0f, 0.0f});
  Fill(fill, HexColor("#58D68D"));
  GameObject* area = scene.CreateUIObject("Area", object);
  area->rectTransform()->Stretch();
  Fill(Centre(scene, "Handle", area, {}, {70.0f, 70.0f}), Color::White());
  slider->SetFillRect(fill->rectTransform());
  slider->SetHandleRect(area->GetChild(0)->rectTransform());
  slider->SetRange(0.0f, 1.0f);
  return slider;
}

// A text that follows the chosen language.
// A tick box with its caption; a tap anywhere on the row toggles it.
CheckBox* MakeCheckBox(engine::Scene& scene, GameObject* parent, const std::string& name, const char* key, Vector2 at) {
  GameObject* row = Centre(scene, name, parent, at, {800.0f, 90.0f});
  engine::Image* rowImage = Fill(row, Color{1.0f, 1.0f, 1.0f, 0.06f}, true);
  GameObject* box = Place(scene, "Box", row, {0.0f, 0.5f}, {45.0f, 0.0f}, {70.0f, 70.0f});
  Fill(box, Color::White());
  GameObject* mark = Centre(scene, "Mark", box, {}, {44.0f, 44.0f});
  Fill(mark, HexColor("#27AE60"));
  GameObject* captionObject = scene.CreateUIObject("Caption", row);
  captionObject->rectTransform()->Stretch();
  captionObject->rectTransform()->SetOffsetMin({110.0f, 0.0f});
  engine::Text* caption = Label(captionObject, "", 42.0f, HexColor("#F4F1DE"));
  caption->SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);
  Localise(caption, key);
  auto* check = row->AddComponent<CheckBox>();
  check->Setup(mark);
  auto* button = row->AddComponent<engine::Button>();
  button->SetTargetGraphic(rowImage);
  engine::Ref<CheckBox> ref(check);
  button->onClick.Add([ref] {
    if (CheckBox* c = ref.get()) c->ToggleState();
  });
  return check;
}

// The list of languages (the settings screen fills in their names).
engine::Dropdown* MakeLanguageList(engine::Scene& scene, GameObject* parent, Vector2 at) {
  GameObject* object = Centre(scene, BATTLE_SETTINGS_LANGUAGE, parent, at, {480.0f, 90.0f});
  Fill(object, HexColor("#2874A6"), true);
  auto* list = object->AddComponent<engine::Dropdown>();
  GameObject* captionObject = scene.CreateUIObject("Caption", object);
  captionObject->rectTransform()->Stretch();
  list->SetCaptionText(Label(captionObject, "", 42.0f, Color::White()));
  return list;
}

struct Screens {
  CardPreview* preview = nullptr;
  CardSelectionDisplay* cardRow = nullptr;
  CombatSettingsDisplay* settings = nullptr;
  QuitBattleDisplay* quit = nullptr;
};

Screens BuildScreens(engine::Scene& scene, LevelManager* level, BattleResultManager* judge,
                     CardHighlighter* highlighter) {
  Screens screens;
  GameObject* canvas = MakeCanvas(scene, "Screens", SCREENS_SORTING);

  // The card preview.
  {
    GameObject* root = scene.CreateUIObject("Card Preview", canvas);
    root->rectTransform()->Stretch();
    FadePanel* fade = Backdrop(scene, root);
    GameObject* content = scene.CreateUIObject("Content", root);
    content->rectTransform()->Stretch();
    auto* preview = root->AddComponent<CardPreview>();
    engine::Ref<CardPreview> ref(preview);
    VestrelCardFace* face = CardViewBuilder::Build(scene, content, "Preview Card");
    face->gameObject().rectTransform()->SetAnchoredPosition({0.0f, 230.0f});
    face->gameObject().transform().SetLocalScale({2.2f, 2.2f, 1.0f});
    GameObject* buttons = Centre(scene, "Buttons", content, {0.0f, -500.0f}, {1000.0f, 300.0f});
    const auto call = [ref](void (CardPreview::*action)()) {
      return [ref, action] {
        if (CardPreview* p = ref.get()) (p->*action)();
      };
    };
    CardPreview::Parts parts;
    parts.vestrelCard = face->card();
    parts.playButton = PreviewButton(scene, buttons, "Play", "Play", {0.0f, 0.0f}, HexColor("#27AE60"),
                                     call(&CardPreview::PlayCard));
    parts.skill1Button = PreviewButton(scene, buttons, "Skill 1", "Skill 1", {-170.0f, 0.0f}, HexColor("#8E44AD"),
                                       call(&CardPreview::UseSkill1));
    parts.skill2Button = PreviewButton(scene, buttons, "Skill 2", "Skill 2", {170.0f, 0.0f}, HexColor("#8E44AD"),
                                       call(&CardPreview::UseSkill2));
    parts.destroyButton = PreviewButton(scene, buttons, "Destroy", "Destroy", {0.0f, 0.0f}, HexColor("#C0392B"),
                                        call(&CardPreview::Destroy));
    parts.buttons = buttons;
    engine::Button* explain = MakeButton(scene, content, "Explain", "?", {400.0f, 700.0f}, {110.0f, 110.0f},
                                         HexColor("#5C677D"), call(&CardPreview::ToggleExplanation));
    parts.explanationButtonUI = &explain->gameObject();
    GameObject* explanationBackdrop = Centre(scene, "Explanation Backdrop", content, {0.0f, -420.0f}, {960.0f, 520.0f});
    Fill(explanationBackdrop, Color{0.08f, 0.08f, 0.1f, 0.92f});
    GameObject* explanationObject = Centre(scene, "Explanation", content, {0.0f, -420.0f}, {960.0f, 520.0f});
    ExplanationDisplay::Parts lines;
    const Color text = HexColor("#F4F1DE");
    lines.levelText = LocalisedLabel(scene, "Level", explanationObject, {-240.0f, 200.0f}, {440.0f, 70.0f}, 40.0f, text);
    lines.rarityText = LocalisedLabel(scene, "Rarity", explanationObject, {240.0f, 200.0f}, {440.0f, 70.0f}, 40.0f, text);
    lines.manaEnergyCostText =
        LocalisedLabel(scene, "Cost", explanationObject, {0.0f, 120.0f}, {900.0f, 70.0f}, 40.0f, text);
    lines.creatureUI = Centre(scene, "Creature", explanationObject, {0.0f, -80.0f}, {900.0f, 300.0f});
    lines.nonCreatureUI = Centre(scene, "Other", explanationObject, {0.0f, -80.0f}, {900.0f, 300.0f});
    lines.activeSkillText1 = LocalisedLabel(scene, "Skill 1", lines.creatureUI, {0.0f, 70.0f}, {900.0f, 140.0f}, 34.0f, text);
    lines.activeSkillText2 =
        LocalisedLabel(scene, "Skill 2", lines.creatureUI, {0.0f, -80.0f}, {900.0f, 140.0f}, 34.0f, text);
    auto* explanation = explanationObject->AddComponent<ExplanationDisplay>();
    explanation->Setup(lines);
    parts.explanationBtnBackground = explanationBackdrop;
    parts.explanationDisplay = explanation;
    preview->Setup(root, fade);
    preview->SetupPreview(parts);
    fade->_OnClick.Add(preview, [ref] {
      if (CardPreview* p = ref.get()) p->HidePreview();
    });
    explanationBackdrop->SetActive(false);
    explanationObject->SetActive(false);
    root->SetActive(false);
    screens.preview = preview;
  }

  // The card row (graveyard, summons).
  {
    GameObject* root = scene.CreateUIObject("Card Row", canvas);
    root->rectTransform()->Stretch();
    FadePanel* fade = Backdrop(scene, root);
    auto* row = root->AddComponent<CardSelectionDisplay>();
    engine::Ref<CardSelectionDisplay> ref(row);
    CardSelectionDisplay::Parts parts;
    parts.vestrelCardsParent = Centre(scene, "Cards", root, {0.0f, 150.0f}, {1080.0f, 800.0f});
    for (int i = 0; i < 12; ++i) {
      VestrelCardFace* face = CardViewBuilder::Build(scene, parts.vestrelCardsParent, "Row Card");
      face->gameObject().transform().SetLocalScale({2.0f, 2.0f, 1.0f});
      parts.vestrelCards.push_back(face->card());
    }
    engine::Button* left = MakeButton(scene, root, "Older", "<", {-470.0f, 150.0f}, {120.0f, 400.0f},
                                      Color{1.0f, 1.0f, 1.0f, 0.12f}, [ref] {
                                        if (CardSelectionDisplay* r = ref.get()) r->MoveCardsLeft();
                                      });
    engine::Button* right = MakeButton(scene, root, "Newer", ">", {470.0f, 150.0f}, {120.0f, 400.0f},
                                       Color{1.0f, 1.0f, 1.0f, 0.12f}, [ref] {
                                         if (CardSelectionDisplay* r = ref.get()) r->MoveCardsRight();
                                       });
    parts.clickReceiverLeft = &left->gameObject();
    parts.clickReceiverRight = &right->gameObject();
    engine::Button* select = MakeButton(scene, root, "Select", "id_summon", {0.0f, -520.0f}, {420.0f, 130.0f},
                                        HexColor("#27AE60"), [ref] {
                                          if (CardSelectionDisplay* r = ref.get()) r->Select();
                                        });
    GameObject* selectLabel = select->gameObject().GetChild(0);
    auto* localizer = selectLabel->AddComponent<TextLocalizerUI>();
    localizer->SetTextField(selectLabel->GetComponent<engine::Text>());
    auto* selectButton = select->gameObject().AddComponent<TextButton>();
    selectButton->Setup(select, localizer);
    parts.selectButton = selectButton;
    row->Setup(root, fade);
    row->SetupRow(parts);
    fade->_OnClick.Add(row, [ref] {
      if (CardSelectionDisplay* r = ref.get()) r->StartClosing();
    });
    root->SetActive(false);
    screens.cardRow = row;
  }

  // The battle settings.
  {
    GameObject* root = scene.CreateUIObject("Battle Settings", canvas);
    root->rectTransform()->Stretch();
    FadePanel* fade = Backdrop(scene, root);
    GameObject* body = Centre(scene, "Body", root, {}, {900.0f, 1300.0f});
    Fill(body, HexColor("#1E2233"), true);
    const Color text = HexColor("#F4F1DE");
    Localise(Label(Centre(scene, "Title", body, {0.0f, 560.0f}, {800.0f, 100.0f}), "", 60.0f, text),
             "id_battle_settings");
    // Captions start at the sliders' left edge, so longer words run to the right.
    const auto caption = [&](const char* name, const char* key, float y, float width) {
      GameObject* object = Centre(scene, name, body, {-350.0f + width * 0.5f, y}, {width, 90.0f});
      engine::Text* label = Label(object, "", 42.0f, text);
      label->SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);
      Localise(label, key);
    };
    caption("Language Caption", "id_language", 450.0f, 270.0f);
    CombatSettingsDisplay::Parts parts;
    parts.languageSelector = MakeLanguageList(scene, body, {170.0f, 450.0f});
    parts.fpsCheckBox = MakeCheckBox(scene, body, BATTLE_SETTINGS_60FPS, "id_60_fps", {0.0f, 330.0f});
    parts.highlightCheckBox =
        MakeCheckBox(scene, body, BATTLE_SETTINGS_HIGHLIGHT, "id_highlight_playable", {0.0f, 220.0f});
    parts.highlighter = highlighter;
    caption("Speed Caption", "id_battle_speed", 110.0f, 530.0f);
    parts.combatSpeedValue =
        Label(Centre(scene, "Speed Value", body, {270.0f, 110.0f}, {160.0f, 70.0f}), "", 42.0f, HexColor("#F1C40F"));
    parts.combatSpeedSlider = MakeSlider(scene, body, "Speed", {0.0f, 40.0f});
    caption("Music Caption", "id_music", -70.0f, 530.0f);
    parts.musicSlider = MakeSlider(scene, body, "Music", {0.0f, -140.0f});
    caption("Sound Caption", "id_sound", -250.0f, 530.0f);
    parts.soundSlider = MakeSlider(scene, body, "Sound", {0.0f, -320.0f});
    auto* settings = root->AddComponent<CombatSettingsDisplay>();
    engine::Ref<CombatSettingsDisplay> ref(settings);
    // Each channel's switch: "On" while it plays (a tap silences it), "Off" while silent.
    const auto channelSwitch = [&](const char* name, float y, void (CombatSettingsDisplay::*enable)(bool), bool on) {
      engine::Button* button = MakeButton(scene, body, name, "", {300.0f, y}, {160.0f, 70.0f},
                                          on ? HexColor("#27AE60") : HexColor("#7F8C8D"), [ref, enable, on] {
                                            if (CombatSettingsDisplay* s = ref.get()) (s->*enable)(!on);
                                          });
      Localise(button->gameObject().GetChild(0)->GetComponent<engine::Text>(), on ? "id_on" : "id_off");
      return &button->gameObject();
    };
    parts.musicOnButton = channelSwitch("Music On", -70.0f, &CombatSettingsDisplay::EnableMusic, true);
    parts.musicOffButton = channelSwitch("Music Off", -70.0f, &CombatSettingsDisplay::EnableMusic, false);
    parts.soundOnButton = channelSwitch("Sound On", -250.0f, &CombatSettingsDisplay::EnableSound, true);
    parts.soundOffButton = channelSwitch("Sound Off", -250.0f, &CombatSettingsDisplay::EnableSound, false);
    engine::Button* close = MakeButton(scene, body, "Close Settings", "", {0.0f, -520.0f}, {360.0f, 120.0f},
                                       HexColor("#5C677D"), [ref] {
                                         if (CombatSettingsDisplay* s = ref.get()) s->EscapeKeyPressed();
                                       });
    Localise(close->gameObject().GetChild(0)->GetComponent<engine::Text>(), "id_close");
    settings->Setup(root, fade);
    settings->SetupSettings(parts);
    fade->_OnDeactivate.Add(settings, [ref] {
      if (CombatSettingsDisplay* s = ref.get()) s->Hide();
    });
    root->SetActive(false);
    screens.settings = settings;
  }

  // The quit, surrender and restart screen.
  {
    GameObject* root = scene.CreateUIObject("Quit Battle", canvas);
    root->rectTransform()->Stretch();
    FadePanel* fade = Backdrop(scene, root);
    GameObject* body = Centre(scene, "Body", root, {}, {900.0f, 620.0f});
    Fill(body, HexColor("#1E2233"), true);
    const Color text = HexColor("#F4F1DE");
    auto* quit = root->AddComponent<QuitBattleDisplay>();
    engine::Ref<QuitBattleDisplay> ref(quit);
    QuitBattleDisplay::Parts parts;
    parts.background = body;
    parts.quitText = Centre(scene, "Quit Text", body, {0.0f, 140.0f}, {800.0f, 200.0f});
    Localise(Label(parts.quitText, "", 44.0f, text), "id_leave_battle_question");
    parts.restartText = Centre(scene, "Restart Text", body, {0.0f, 140.0f}, {800.0f, 200.0f});
    Localise(Label(parts.restartText, "", 44.0f, text), "id_restart_battle_question");
    const auto call = [ref](void (QuitBattleDisplay::*action)()) {
      return [ref, action] {
        if (QuitBattleDisplay* q = ref.get()) (q->*action)();
      };
    };
    parts.quitButton = &MakeButton(scene, body, "Quit", "id_quit", {-200.0f, -150.0f}, {340.0f, 130.0f},
                                   HexColor("#C0392B"), call(&QuitBattleDisplay::Quit))
                            ->gameObject();
    parts.surrenderButton = &MakeButton(scene, body, "Surrender", "id_surrender", {-200.0f, -150.0f}, {340.0f, 130.0f},
                                        HexColor("#C0392B"), call(&QuitBattleDisplay::Surrender))
                                 ->gameObject();
    parts.restartButton = &MakeButton(scene, body, "Restart", "id_restart", {-200.0f, -150.0f}, {340.0f, 130.0f},
                                      HexColor("#27AE60"), call(&QuitBattleDisplay::Restart))
                               ->gameObject();
    MakeButton(scene, body, "Stay", "id_stay", {200.0f, -150.0f}, {340.0f, 130.0f}, HexColor("#5C677D"), [ref] {
      if (QuitBattleDisplay* q = ref.get()) q->EscapeKeyPressed();
    });
    engine::Ref<LevelManager> levelRef(level);
    engine::Ref<BattleResultManager> judgeRef(judge);
    QuitBattleDisplay::Actions actions;
    actions.defeatFromQuit = [judgeRef] {
      if (BattleResultManager* j = judgeRef.get()) j->DefeatFromQuit();
    };
    actions.defeatFromSurrender = [judgeRef] {
      if (BattleResultManager* j = judgeRef.get()) j->DefeatFromSurrender();
    };
    actions.loadPreviousScene = [levelRef] {
      if (LevelManager* l = levelRef.get()) l->LoadPreviousScene();
    };
    actions.reloadCurrentScene = [levelRef] {
      if (LevelManager* l = levelRef.get()) l->ReloadCurrentScene();
    };
    quit->Setup(root, fade);
    quit->SetupScreen(parts, std::move(actions));
    fade->_OnDeactivate.Add(quit, [ref] {
      if (QuitBattleDisplay* q = ref.get()) q->Hide();
    });
    root->SetActive(false);
    screens.quit = quit;
  }
  return screens;
}

// Opens a screen over its darkening backdrop.
void Open(CanvasDisplay* screen) {
  if (screen == nullptr) return;
  screen->Show();
  if (FadePanel* fade = screen->fadePanel(); fade != nullptr && !fade->animationBusy()) fade->Darken();
}

PopupBackground* ResultPopup(engine::Scene& scene, GameObject* canvas, const char* name, const char* title,
                             Color color, TextLocalizerUI** reason, BattleResultManager* judge, bool retry) {
  GameObject* root = scene.CreateUIObject(name, canvas);
  root->rectTransform()->Stretch();
  engine::Image* backdropImage = FullScreen(scene, "Backdrop", root, Color{0.0f, 0.0f, 0.0f, 0.75f}, true);
  backdropImage->SetEnabled(false);
  auto* backdrop = backdropImage->gameObject().AddComponent<FadePanel>();
  backdrop->Setup(backdropImage);
  GameObject* body = Centre(scene, "Body", root, {}, {860.0f, 700.0f});
  Fill(body, HexColor("#F4F1DE"), true);
  Localise(Label(Centre(scene, "Title", body, {0.0f, 220.0f}, {800.0f, 140.0f}), "", 110.0f, color), title);
  *reason = LocalisedLabel(scene, "Reason", body, {0.0f, 60.0f}, {780.0f, 120.0f}, 44.0f, HexColor("#3D405B"));
  engine::Ref<BattleResultManager> ref(judge);
  MakeButton(scene, body, "Continue", "id_continue", {retry ? -190.0f : 0.0f, -220.0f}, {340.0f, 130.0f}, color, [ref] {
    if (BattleResultManager* j = ref.get()) j->LeaveBattle();
  });
  if (retry) {
    MakeButton(scene, body, "Retry", "id_retry", {190.0f, -220.0f}, {340.0f, 130.0f}, HexColor("#5C677D"), [ref] {
      if (BattleResultManager* j = ref.get()) j->Retry();
    });
  }
  auto* popup = root->AddComponent<PopupBackground>();
  popup->Setup(backdrop, body, false);
  root->SetActive(false);
  return popup;
}

}  // namespace

void BuildBattleScene(engine::Scene& scene, const AppServices& services) {
  // The battle itself, built from the set-up.
  BattleResultManager* judge = nullptr;
  auto finished = std::make_shared<engine::Ref<BattleResultManager>>();
  const BattleSceneBuilder::Battle battle = BattleSceneBuilder::Build(scene, [finished] {
    BattleResultManager* j = finished->get();
    return j != nullptr && j->battleFinished();
  });
  GameObject* systems = scene.CreateGameObject(SCENE_SYSTEMS);
  auto* keys = systems->AddComponent<KeyInputHandler>();
  auto* sfx = systems->AddComponent<SfxPlayer>();
  sfx->Setup(services.audio, services.clips);
  auto* level = systems->AddComponent<LevelManager>();

  GameObject* blockerCanvas = MakeCanvas(scene, "Input Blocker", BLOCKER_SORTING);
  battle.inputBlocker->Setup(FullScreen(scene, "Block", blockerCanvas, Color{0.0f, 0.0f, 0.0f, 0.0f}, true));
  keys->Setup(services.input, battle.inputBlocker);
  GameObject* fadeCanvas = MakeCanvas(scene, "Fade", FADE_SORTING);
  engine::Image* fadeImage = FullScreen(scene, "Fade Panel", fadeCanvas, Color::Black(), true);
  auto* fade = fadeImage->gameObject().AddComponent<FadePanel>();
  fade->Setup(fadeImage);
  level->Setup(fade);

  // The result, above the input block.
  GameObject* resultCanvas = MakeCanvas(scene, "Result", RESULT_SORTING);
  judge = scene.CreateGameObject("Battle Result")->AddComponent<BattleResultManager>();
  *finished = engine::Ref<BattleResultManager>(judge);
  BattleResultManager::References references;
  references.victoryPopupBackground = ResultPopup(scene, resultCanvas, "Victory", "id_victory", HexColor("#27AE60"),
                                                  &references.reasonTextVictory, judge, false);
  references.defeatPopupBackground = ResultPopup(scene, resultCanvas, "Defeat", "id_defeat", HexColor("#C0392B"),
                                                 &references.reasonTextDefeat, judge,
                                                 CombatSettings::gameMode() != GameMode::RealtimeDuel);  // no peer to retry with
  references.playerHeroAvatar = battle.playerAvatar;
  references.enemyHeroAvatar = battle.enemyAvatar;
  references.playerCardController = battle.player;
  references.enemyCardController = battle.enemy;
  references.inputBlocker = battle.inputBlocker;
  engine::Ref<LevelManager> levelRef(level);
  references.evaluateBattleResult = [](bool isVictory) { LevelManager::EvaluateBattleResult(isVictory); };
  references.loadPreviousScene = [levelRef] {
    if (LevelManager* l = levelRef.get()) l->LoadPreviousScene();
  };
  references.reloadCurrentScene = [levelRef] {
    if (LevelManager* l = levelRef.get()) l->ReloadCurrentScene();
  };
  judge->Setup(references);

  // The computer plays the other side (a duel's other side is the peer's).
  if (CombatSettings::gameMode() != GameMode::RealtimeDuel) {
    auto* ai = scene.CreateGameObject("Enemy Computer")->AddComponent<AiController>();
    ai->Setup(battle.enemy, battle.targetSelector, battle.sequencer);
    if (services.computerPlaysPlayer) {
      auto* playerAi = scene.CreateGameObject("Player Computer")->AddComponent<AiController>();
      playerAi->Setup(battle.player, battle.targetSelector, battle.sequencer);
    }
  }

  // The board: the battlefield picture and the drawn cards.
  GameObject* boardCanvas = MakeCanvas(scene, "Board Canvas", BOARD_SORTING);
  engine::Image* backgroundImage = FullScreen(scene, "Battlefield", boardCanvas, Color::White(), false);
  backgroundImage->gameObject().AddComponent<BattlefieldBackground>()->Setup(backgroundImage);
  GameObject* boardSafeArea = scene.CreateUIObject("Board Safe Area", boardCanvas);
  boardSafeArea->rectTransform()->Stretch();
  auto* boardInset = boardSafeArea->AddComponent<engine::SafeAreaInset>();
  GameObject* boardRoot = Centre(scene, BATTLE_BOARD, boardSafeArea, {}, {SHELL_REFERENCE_WIDTH, SHELL_REFERENCE_HEIGHT});
  // The board canvas follows the screen's shape through the battlefield picture.
  auto* fieldCanvas = boardCanvas->AddComponent<FieldCanvas>();
  fieldCanvas->Setup(boardCanvas->GetComponent<engine::CanvasScaler>(), nullptr, boardInset);
  fieldCanvas->SetBattlefieldBackground(&backgroundImage->gameObject());
  auto* aspectRatios = systems->AddComponent<CanvasAspectRatioManager>();
  aspectRatios->SetAspectRatioFitters({fieldCanvas});
  aspectRatios->FitAspectRatios();

  // Heads-up texts over the board.
  GameObject* hudCanvas = MakeCanvas(scene, "HUD", HUD_SORTING);
  GameObject* hudRoot = scene.CreateUIObject("HUD Root", hudCanvas);
  hudRoot->rectTransform()->Stretch();
  // Above the row of the end-of-turn button, so the button never covers the reason.
  GameObject* refusalPanel = Centre(scene, "Refusal", hudRoot, {0.0f, REFUSAL_Y}, {900.0f, 130.0f});
  Fill(refusalPanel, Color{0.1f, 0.05f, 0.05f, 0.85f});
  auto* refusalGroup = refusalPanel->AddComponent<engine::CanvasGroup>();
  TextLocalizerUI* refusalText = LocalisedLabel(scene, "Reason", refusalPanel, {}, {860.0f, 120.0f}, 46.0f,
                                                HexColor("#F5B7B1"));
  auto* refusal = hudRoot->AddComponent<ActionNotPossibleText>();
  refusal->Setup(refusalGroup, refusalText);
  auto* hud = hudRoot->AddComponent<BattleHud>();
  hud->Setup(refusal);

  GameObject* bannerObject = Centre(scene, "Turn Banner", hudRoot, {}, {1080.0f, 220.0f});
  auto* gradient = Fill(Centre(scene, "Gradient", bannerObject, {}, {1400.0f, 220.0f}), Color{0.0f, 0.0f, 0.0f, 0.0f});
  TextLocalizerUI* bannerText =
      LocalisedLabel(scene, "Text", bannerObject, {}, {1000.0f, 200.0f}, 96.0f, HexColor("#F9E79F"));
  battle.banner->SetupView(bannerObject, bannerText, gradient);

  if (CombatSettings::gameMode() == GameMode::Ruins) {
    // The ruins building's level sets the turn limit and the first turn's energy and mana.
    const int ruinsLevel = SaveMaster::establishmentData().ruinsLevel();
    battle.player->SetRuinsLevel(ruinsLevel);
    battle.enemy->SetRuinsLevel(ruinsLevel);
    TextLocalizerUI* turnsText = LocalisedLabel(scene, "Turns Left", hudRoot, {0.0f, 0.0f}, {420.0f, 90.0f}, 44.0f,
                                                HexColor("#F4F1DE"));
    turnsText->gameObject().rectTransform()->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    turnsText->gameObject().rectTransform()->SetAnchoredPosition({-230.0f, -70.0f});
    engine::Ref<BattleResultManager> j(judge);
    turnsText->gameObject().AddComponent<TurnsLeftText>()->Setup(
        turnsText, battle.player, [j] { return j.get() != nullptr && j->battleFinished(); },
        RuinsSettingsSO::GetMaxTurns(ruinsLevel));
  }

  Screens screens = BuildScreens(scene, level, judge, battle.highlighter);
  auto* board = boardRoot->AddComponent<BattleBoardView>();
  board->Build(battle, {screens.preview, screens.cardRow, hud});

  // The skills' effects: over the faces, under the floating numbers, drawn where the faces and
  // portraits are shown (the battle's own objects keep their places, which time the effects).
  GameObject* effectsRoot = Centre(scene, "Effects", boardRoot, {}, {10.0f, 10.0f});
  battle.vfxAnimator->SetEffectsRoot(effectsRoot);
  // On screens taller than the board's widest fit the effects shrink with it.
  CanvasAspectRatioManager::SceneParts aspectParts;
  aspectParts.vfxAnimatorSetVFXScale = [vfx = engine::Ref<VFXAnimator>(battle.vfxAnimator)](float scale) {
    if (VFXAnimator* animator = vfx.get()) animator->SetVFXScale(scale);
  };
  aspectRatios->SetSceneParts(std::move(aspectParts));
  aspectRatios->FitAspectRatios();
  engine::Ref<BattleBoardView> boardRef(board);
  battle.vfxAnimator->SetViewPositionResolver([boardRef](const GameObject& object) -> std::optional<engine::Vector3> {
    const BattleBoardView* view = boardRef.get();
    if (view == nullptr) return std::nullopt;
    if (const auto* card = object.GetComponent<VestrelCard>()) {
      if (const VestrelCardFace* face = view->FaceOf(card)) return face->gameObject().transform().position();
    }
    if (const auto* avatar = object.GetComponent<HeroAvatar>()) {
      if (const GameObject* portrait = view->PortraitOf(avatar)) return portrait->transform().position();
    }
    return std::nullopt;
  });
  for (HeroAvatar* avatar : {battle.playerAvatar, battle.enemyAvatar}) avatar->SetAvatarParent(board->PortraitOf(avatar));
  // In the other side's turn a tap on an own card says why nothing happens.
  battle.inputBlocker->image()->gameObject().AddComponent<OutOfTurnTap>()->Setup(
      battle.player, [boardRef, player = engine::Ref<CardController>(battle.player)](const GameObject& hit) {
        const BattleBoardView* view = boardRef.get();
        const CardController* side = player.get();
        if (view == nullptr || side == nullptr) return false;
        const auto onFace = [&](const VestrelCard* card) {
          const VestrelCardFace* face = card != nullptr && card->cardBattleData() != nullptr ? view->FaceOf(card) : nullptr;
          return face != nullptr && (&hit == &face->gameObject() || hit.IsChildOf(&face->gameObject()));
        };
        for (const DraggableCard* slot : side->hand()->draggableCards()) {
          if (onFace(slot->vestrelCard())) return true;
        }
        for (const FieldCard* slot : side->allyField()->creatureFieldCards()) {
          if (onFace(slot->vestrelCard())) return true;
        }
        return onFace(side->allyField()->counterFieldCard()->vestrelCard());
      });

  // The floating numbers rise over the board, so they sit on it, drawn last.
  GameObject* damageRoot = scene.CreateUIObject("Damage Texts", boardRoot);
  auto* displayer = damageRoot->AddComponent<DamageTextDisplayer>();
  std::vector<DamageText*> texts;
  for (int i = 0; i < DAMAGE_TEXTS; ++i) {
    GameObject* object = Centre(scene, "Damage Text", damageRoot, {}, {400.0f, 120.0f});
    engine::Text* label = Label(object, "", 84.0f, Color::White());
    auto* text = object->AddComponent<DamageText>();
    text->Setup(label);
    texts.push_back(text);
  }
  displayer->Setup(texts);

  // The player's end of turn beside the board.
  engine::Button* endTurn = MakeButton(scene, hudRoot, BATTLE_END_TURN_BUTTON, "id_end_turn", {-150.0f, 0.0f},
                                       {260.0f, 110.0f}, HexColor("#D35400"), nullptr, {1.0f, 0.5f});
  endTurn->gameObject().AddComponent<EndTurnButton>()->Setup(endTurn, battle.player, battle.inputBlocker);
  // A realtime duel: the peer drives the other side; its turn clock sits above the button.
  DuelBattleParts::Build(scene, hudRoot, services.duelLayer, services.duelLobby,
                         {battle.player, battle.enemy, battle.sequencer, battle.inputBlocker, nullptr, nullptr, judge},
                         services.computerPlaysPlayer ? battle.targetSelector : nullptr);
  // The turn banner and a refusal's reason are drawn over the button.
  bannerObject->SetAsLastSibling();
  refusalPanel->SetAsLastSibling();

  // The battle menu: its buttons fly out of the opener's corner.
  GameObject* menuCanvas = MakeCanvas(scene, "Battle Menu", MENU_SORTING);
  engine::Image* menuShade = FullScreen(scene, "Menu Shade", menuCanvas, Color{0.0f, 0.0f, 0.0f, 0.6f}, false);
  menuShade->SetEnabled(false);
  auto* menuFade = menuShade->gameObject().AddComponent<FadePanel>();
  menuFade->Setup(menuShade);
  engine::Image* catcher = FullScreen(scene, "Menu Catcher", menuCanvas, Color::Clear(), true);
  // The corner buttons keep out of a notch or rounded corner: they lie inside the safe area.
  const auto safeArea = [&scene](GameObject* canvas, const char* name) {
    GameObject* area = scene.CreateUIObject(name, canvas);
    area->rectTransform()->Stretch();
    area->AddComponent<engine::SafeAreaInset>();
    return area;
  };
  GameObject* menuSafeArea = safeArea(menuCanvas, "Menu Safe Area");
  GameObject* menuCentre = Place(scene, "Menu Centre", menuSafeArea, {0.0f, 1.0f}, {110.0f, -110.0f}, {10.0f, 10.0f});
  auto* flow = menuCanvas->AddComponent<BattleFlowButtons>();
  engine::Ref<BattleFlowButtons> flowRef(flow);
  engine::Ref<CombatSettingsDisplay> settingsRef(screens.settings);
  engine::Ref<QuitBattleDisplay> quitRef(screens.quit);
  CardController* player = battle.player;
  const auto closeMenuThen = [flowRef](std::function<void()> then) {
    return [flowRef, then = std::move(then)] {
      if (BattleFlowButtons* f = flowRef.get(); f != nullptr && f->buttonsShown()) f->ShowOrHide(false);
      then();
    };
  };
  std::vector<engine::Button*> menuButtons;
  struct MenuEntry {
    const char* name;
    const char* key;
    std::function<void()> action;
  };
  const std::vector<MenuEntry> entries{
      {"Settings", "id_settings", closeMenuThen([settingsRef] { Open(settingsRef.get()); })},
      {"Quit", "id_quit", closeMenuThen([quitRef] {
         if (QuitBattleDisplay* q = quitRef.get()) q->SetRestartUI(false);
         Open(quitRef.get());
       })},
      {"Restart", "id_restart", closeMenuThen([quitRef] {
         if (QuitBattleDisplay* q = quitRef.get()) q->SetRestartUI(true);
         Open(quitRef.get());
       })},
      {"End turn", "id_end_turn", closeMenuThen([player] { player->EndTurnClicked(); })},
  };
  float y = -170.0f;
  for (const MenuEntry& entry : entries) {
    engine::Button* button = MakeButton(scene, menuCentre, std::string("Menu ") + entry.name, entry.key, {200.0f, y},
                                        {360.0f, 110.0f}, HexColor("#34495E"), entry.action);
    menuButtons.push_back(button);
    y -= 140.0f;
  }
  flow->Setup(menuFade, menuButtons, &catcher->gameObject(), battle.inputBlocker, battle.player);
  catcher->gameObject().AddComponent<engine::Button>()->onClick.Add([flowRef] {
    if (BattleFlowButtons* f = flowRef.get()) f->ShowOrHide(false);
  });
  MakeButton(scene, menuSafeArea, BATTLE_MENU_BUTTON, "id_menu", {110.0f, -70.0f}, {180.0f, 90.0f}, HexColor("#2C3E50"),
             [flowRef] {
               if (BattleFlowButtons* f = flowRef.get()) f->ShowOrHide(false);
             },
             {0.0f, 1.0f});
  // During the opponent's turn the battle blocks input: this opener lies above the block.
  GameObject* openerCanvas = MakeCanvas(scene, "Menu Opener", OPENER_SORTING);
  engine::Button* opener = MakeButton(scene, safeArea(openerCanvas, "Opener Safe Area"), "Menu Opener", "id_menu", {110.0f, -70.0f}, {180.0f, 90.0f},
                                      HexColor("#2C3E50"),
                                      [flowRef] {
                                        if (BattleFlowButtons* f = flowRef.get()) f->ShowOrHide(true);
                                      },
                                      {0.0f, 1.0f});
  openerCanvas->AddComponent<ShowHideBattleFlowButtonsCanvas>()->Setup(&opener->gameObject(), battle.enemy);

  // The first campaign battle's guide, when this is that battle.
  tutorial_canvas::BuildCombatTutorial(scene, {battle.player, battle.enemy, battle.inputBlocker, flow, judge,
                                               [boardRef](const VestrelCard* card) -> GameObject* {
                                                 VestrelCardFace* face = boardRef.get() != nullptr ? boardRef->FaceOf(card) : nullptr;
                                                 return face != nullptr ? &face->gameObject() : nullptr;
                                               },
                                               board->PortraitOf(battle.playerAvatar),
                                               [boardRef](const CardStack* pile) -> GameObject* {
                                                 VestrelCardFace* face = boardRef.get() != nullptr ? boardRef->PileTopFace(pile) : nullptr;
                                                 return face != nullptr ? &face->gameObject() : nullptr;
                                               }});
}

}  // namespace vestrel
