/*
 * Shows the battle settings, passes the player's changes on and redraws the controls from what was
 * stored. Build creates the panel and gives its controls to SetupSettings, which keeps references
 * and subscribes to their events; Start then fills in the values through SetUI. After that a
 * control's event reaches a setter, the setter updates the settings record, and a draw function
 * reads the record back into the controls without raising their events, which is what stops an
 * endless loop. In a realtime duel the speed is fixed, so the slider is locked and the stored
 * speed is left alone.
 */
#include "game/battle/view/CombatSettingsDisplay.h"

#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/battle/view/CardHighlighter.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/localisation/Language.h"
#include "game/localisation/LocalisationSystem.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/SettingsData.h"
#include "game/sfx/SfxPlayer.h"
#include "game/sfx/SoundType.h"
#include "game/ui/general/CheckBox.h"
#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/localisation/LocalisedString.h"
#include "game/ui/general/UiParts.h"
#include "game/ui/general/FadePanel.h"
#include "game/ui/general/HexColor.h"

namespace vestrel {

// Counts the steps above the slowest speed, rounds to the nearest and clamps to the slider's
// range. A speed of 2.0 would be step 15 and becomes 10; 0.2 would be -3 and becomes 0.
int CombatSettingsDisplay::SpeedStep(float speed) {
  const double steps = (static_cast<double>(speed) - MIN_COMBAT_SPEED) / COMBAT_SPEED_FRACTION;
  // (1.5 - 0.5) / 0.1 gives 10 steps. It is rounded, not cut off, so a tiny float error cannot
  // lose the last step.
  const int maxStep = static_cast<int>(std::lround((MAX_COMBAT_SPEED - MIN_COMBAT_SPEED) / COMBAT_SPEED_FRACTION));
  const long step = std::lround(steps);
  return static_cast<int>(step < 0 ? 0 : (step > maxStep ? maxStep : step));
}

// The reverse of SpeedStep, with the same clamping: 3.4 rounds to step 3, which is 3 * 0.1 + 0.5 =
// 0.8, and 12 is held at step 10, which is 1.5.
float CombatSettingsDisplay::SpeedOfStep(float value) {
  const int maxStep = SpeedStep(MAX_COMBAT_SPEED);
  long step = std::lround(value);
  if (step < 0) step = 0;
  if (step > maxStep) step = maxStep;
  return static_cast<float>(static_cast<double>(step) * COMBAT_SPEED_FRACTION + MIN_COMBAT_SPEED);
}

std::string CombatSettingsDisplay::SpeedText(float speed) {
  // Rounding matters here: 0.7 in single precision is slightly less than 0.7, so cutting off the
  // fraction would print "69%".
  return fmt::format("{}%", std::lround(static_cast<double>(speed) * 100.0));
}

// Stores the parts and subscribes to the controls, but draws no values; that is left to SetUI. A
// part may be null, because each later use checks its reference first.
void CombatSettingsDisplay::SetupSettings(const Parts& parts) {
  _60FPSCheckBox = engine::Ref<CheckBox>(parts.fpsCheckBox);
  _highlightCheckBox = engine::Ref<CheckBox>(parts.highlightCheckBox);
  _musicSlider = engine::Ref<engine::Slider>(parts.musicSlider);
  _soundSlider = engine::Ref<engine::Slider>(parts.soundSlider);
  _combatSpeedSlider = engine::Ref<engine::Slider>(parts.combatSpeedSlider);
  _combatSpeedValue = engine::Ref<engine::Text>(parts.combatSpeedValue);
  _musicOnButton = engine::Ref<engine::GameObject>(parts.musicOnButton);
  _musicOffButton = engine::Ref<engine::GameObject>(parts.musicOffButton);
  _soundOnButton = engine::Ref<engine::GameObject>(parts.soundOnButton);
  _soundOffButton = engine::Ref<engine::GameObject>(parts.soundOffButton);
  _languageSelector = engine::Ref<engine::Dropdown>(parts.languageSelector);
  _highlighter = engine::Ref<CardHighlighter>(parts.highlighter);
  if (engine::Dropdown* list = _languageSelector.get()) {
    // The position of an option is passed on as the language value, so the names have to stand in
    // the order of those values. Options set beforehand must follow the same order.
    if (list->options().empty()) {
      list->SetOptions(std::vector<std::string>(LANGUAGE_NAMES.begin(), LANGUAGE_NAMES.end()));
    }
    list->onValueChanged.Add(this, [this](int value) { ChangeLanguage(value); });
  }
  if (engine::Slider* slider = _combatSpeedSlider.get()) {
    // The slider counts steps, not speeds: it runs from 0 to 10 in whole numbers, and SpeedOfStep
    // turns its value into a speed.
    slider->SetRange(0.0f, static_cast<float>(SpeedStep(MAX_COMBAT_SPEED)));
    slider->SetWholeNumbers(true);
    slider->onValueChanged.Add(this, [this](float value) { SetCombatSpeed(value); });
  }
  // The volume sliders keep the range they come with; MakeSlider gives them 0 to 1.
  if (engine::Slider* slider = _musicSlider.get()) {
    slider->onValueChanged.Add(this, [this](float value) { SetMusicVolume(value); });
  }
  if (engine::Slider* slider = _soundSlider.get()) {
    slider->onValueChanged.Add(this, [this](float value) { SetSoundVolume(value); });
  }
}

void CombatSettingsDisplay::Start() { SetUI(); }

// Draws the whole screen from the stored settings. It can be called again at any time to pick up
// values changed elsewhere.
void CombatSettingsDisplay::SetUI() {
  SettingsData& settings = SaveMaster::settingsData();
  if (CheckBox* box = _60FPSCheckBox.get()) {
    // The callback is taken off before the state is set and put back after it, so that drawing the
    // box cannot count as a change by the player and write to the settings.
    box->StateChanged = {};
    box->SetState(settings.enable60FPS());
    box->StateChanged = [](bool value) { SaveMaster::settingsData().Enable60FPS(value); };
  }
  if (CheckBox* box = _highlightCheckBox.get()) {
    box->StateChanged = {};
    box->SetState(settings.enableHighlightPlayableActions());
    // The callback holds its own copy of the reference, not this display, and does nothing more
    // than store the value if the highlighter is gone. The setting is stored first, so the
    // highlighter finds the new value when it is told.
    engine::Ref<CardHighlighter> highlighter = _highlighter;
    box->StateChanged = [highlighter](bool value) {
      SaveMaster::settingsData().EnableHighlightPlayableActions(value);
      if (CardHighlighter* h = highlighter.get()) h->HighlightSettingUpdated();
    };
  }
  if (engine::Dropdown* list = _languageSelector.get()) {
    list->SetValueWithoutNotify(settings.selectedLanguage());
  }
  DrawSpeed();
  DrawAudio();
}

void CombatSettingsDisplay::ChangeLanguage(int value) {
  if (!LanguageFromValue(value)) {
    spdlog::error("CombatSettingsDisplay: no language {}; the language stays", value);
  } else {
    LocalisationSystem::ChangeLanguage(value);
  }
  // Runs after a refused change too. The list takes the language actually in use, not the
  // argument, so a bad choice jumps back; setting it without notice keeps this method from being
  // called again.
  if (engine::Dropdown* list = _languageSelector.get()) {
    list->SetValueWithoutNotify(static_cast<int>(LocalisationSystem::language()));
  }
}

void CombatSettingsDisplay::SetCombatSpeed(float value) {
  // The slider is put back and the method returns before the time scale or the record is touched,
  // so the player's own speed is still stored after the duel.
  if (CombatSettings::gameMode() == GameMode::RealtimeDuel) {
    DrawSpeed();
    return;
  }
  const float speed = SpeedOfStep(value);
  // The new speed applies at once. The record gets the rounded value, so it holds a whole step and
  // not the raw slider position.
  time().SetTimeScale(speed);
  SaveMaster::settingsData().SetCombatSpeed(speed);
  DrawSpeed();
}

// In a duel this shows step 10 and "150%" whatever is stored; otherwise a stored 0.8 shows step 3
// and "80%". The lock is set on each draw, so the slider opens again with the first draw after the
// mode changes.
void CombatSettingsDisplay::DrawSpeed() {
  const bool duel = CombatSettings::gameMode() == GameMode::RealtimeDuel;
  const float speed = duel ? REALTIME_DUEL_SPEED : SaveMaster::settingsData().combatSpeed();
  if (engine::Slider* slider = _combatSpeedSlider.get()) {
    slider->SetInteractable(!duel);
    // With notice, this would call SetCombatSpeed, which draws again.
    slider->SetValueWithoutNotify(static_cast<float>(SpeedStep(speed)));
  }
  if (engine::Text* text = _combatSpeedValue.get()) text->SetText(SpeedText(speed));
}

// Any value above the limit also switches the music on, so dragging the slider of a silent channel
// up brings it back.
void CombatSettingsDisplay::SetMusicVolume(float value) {
  SettingsData& settings = SaveMaster::settingsData();
  settings.EnableMusic(value > MIN_VOLUME);
  // A value that silences the channel is not stored as its volume. Jumping from 0.6 straight to 0
  // turns the music off but leaves 0.6 in the record for when it is switched on again.
  if (value > MIN_VOLUME) settings.SetMusicVolume(value);
  DrawAudio();
}

// Follows the same rule as the music: at or below the limit the channel goes off and its last
// audible volume stays stored.
void CombatSettingsDisplay::SetSoundVolume(float value) {
  SettingsData& settings = SaveMaster::settingsData();
  settings.EnableSound(value > MIN_VOLUME);
  if (value > MIN_VOLUME) settings.SetSoundVolume(value);
  DrawAudio();
}

// Changes only the switch, not the volume. The state is stored before the click is requested, so a
// player that looks at the setting sees the new one.
void CombatSettingsDisplay::EnableSound(bool state) {
  SaveMaster::settingsData().EnableSound(state);
  DrawAudio();
  if (SfxPlayer* sfx = SfxPlayer::instance()) sfx->PlaySound(SoundType::Select);
}

void CombatSettingsDisplay::EnableMusic(bool state) {
  SaveMaster::settingsData().EnableMusic(state);
  DrawAudio();
  // The click goes through the effects player, not the music channel; without a player the switch
  // still works, just silently.
  if (SfxPlayer* sfx = SfxPlayer::instance()) sfx->PlaySound(SoundType::Select);
}

// The two buttons of a channel get opposite states, so exactly one of each pair is active. The
// sliders are set without notice because their handlers end in this method.
void CombatSettingsDisplay::DrawAudio() {
  const SettingsData& settings = SaveMaster::settingsData();
  if (engine::GameObject* o = _musicOnButton.get()) o->SetActive(settings.enableMusic());
  if (engine::GameObject* o = _musicOffButton.get()) o->SetActive(!settings.enableMusic());
  if (engine::GameObject* o = _soundOnButton.get()) o->SetActive(settings.enableSound());
  if (engine::GameObject* o = _soundOffButton.get()) o->SetActive(!settings.enableSound());
  if (engine::Slider* slider = _musicSlider.get()) slider->SetValueWithoutNotify(settings.GetMusicVolume());
  if (engine::Slider* slider = _soundSlider.get()) slider->SetValueWithoutNotify(settings.GetSoundVolume());
}

namespace {

engine::Slider* MakeSlider(engine::Scene& scene, engine::GameObject* parent, const std::string& name, engine::Vector2 at) {
  engine::GameObject* object = ui_parts::Centre(parent, name, at, {700.0f, 40.0f});
  ui_parts::Fill(object, HexColor("#464C5C"), true);
  auto* slider = object->AddComponent<engine::Slider>();
  engine::GameObject* fill = scene.CreateUIObject("Fill", object);
  fill->rectTransform()->SetSizeDelta({0.0f, 0.0f});
  ui_parts::Fill(fill, HexColor("#58D68D"));
  engine::GameObject* area = scene.CreateUIObject("Area", object);
  area->rectTransform()->Stretch();
  ui_parts::Fill(ui_parts::Centre(area, "Handle", {}, {70.0f, 70.0f}), engine::Color::White());
  slider->SetFillRect(fill->rectTransform());
  // The handle is the only child of the area, so index 0 finds it; anything added to the area must
  // come after it.
  slider->SetHandleRect(area->GetChild(0)->rectTransform());
  // A default that suits the volumes. SetupSettings replaces it for the speed slider.
  slider->SetRange(0.0f, 1.0f);
  return slider;
}

// A tick box with its caption; a tap anywhere on the row toggles it.
CheckBox* MakeCheckBox(engine::Scene& scene, engine::GameObject* parent, const std::string& name, const char* key, engine::Vector2 at) {
  engine::GameObject* row = ui_parts::Centre(parent, name, at, {800.0f, 90.0f});
  engine::Image* rowImage = ui_parts::Fill(row, engine::Color{1.0f, 1.0f, 1.0f, 0.06f}, true);
  engine::GameObject* box = ui_parts::Place(row, "Box", {0.0f, 0.5f}, {45.0f, 0.0f}, {70.0f, 70.0f});
  ui_parts::Fill(box, engine::Color::White());
  engine::GameObject* mark = ui_parts::Centre(box, "Mark", {}, {44.0f, 44.0f});
  ui_parts::Fill(mark, HexColor("#27AE60"));
  engine::GameObject* captionObject = scene.CreateUIObject("Caption", row);
  captionObject->rectTransform()->Stretch();
  // Keeps the caption clear of the box at the left end of the row.
  captionObject->rectTransform()->SetOffsetMin({110.0f, 0.0f});
  engine::Text* caption = ui_parts::Caption(captionObject, "", 42.0f, HexColor("#F4F1DE"));
  caption->SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);
  ui_parts::Localise(caption, key);
  auto* check = row->AddComponent<CheckBox>();
  check->Setup(mark);
  auto* button = row->AddComponent<engine::Button>();
  button->SetTargetGraphic(rowImage);
  // The tap handler holds a guarded reference, so a tap that comes after the box is gone does
  // nothing.
  engine::Ref<CheckBox> ref(check);
  button->onClick.Add([ref] {
    if (CheckBox* c = ref.get()) c->ToggleState();
  });
  return check;
}

// The list of languages (the settings screen fills in their names).
engine::Dropdown* MakeLanguageList(engine::Scene& scene, engine::GameObject* parent, engine::Vector2 at) {
  // The name is a public constant, so scripts and tests can find the list.
  engine::GameObject* object = ui_parts::Centre(parent, CombatSettingsDisplay::LANGUAGE_LIST, at, {480.0f, 90.0f});
  ui_parts::Fill(object, HexColor("#2874A6"), true);
  auto* list = object->AddComponent<engine::Dropdown>();
  engine::GameObject* captionObject = scene.CreateUIObject("Caption", object);
  captionObject->rectTransform()->Stretch();
  list->SetCaptionText(ui_parts::Caption(captionObject, "", 42.0f, engine::Color::White()));
  return list;
}

}  // namespace

// The order counts: the component is added before the switches and the close button, because their
// handlers need a reference to it, and SetupSettings runs only when all the parts are collected.
// The root is hidden last.
CombatSettingsDisplay* CombatSettingsDisplay::Build(engine::Scene& scene, engine::GameObject* canvas,
                                                    CardHighlighter* highlighter) {
  engine::GameObject* root = scene.CreateUIObject("Battle Settings", canvas);
  root->rectTransform()->Stretch();
  FadePanel* fade = ui_parts::Backdrop(root);
  engine::GameObject* body = ui_parts::Centre(root, "Body", {}, {900.0f, 1300.0f});
  ui_parts::Fill(body, HexColor("#1E2233"), true);
  const engine::Color text = HexColor("#F4F1DE");
  ui_parts::LocalisedCaption(ui_parts::Centre(body, "Title", {0.0f, 560.0f}, {800.0f, 100.0f}), "id_battle_settings",
                             60.0f, text);
  // Captions start at the sliders' left edge, so longer words run to the right.
  const auto caption = [&](const char* name, const char* key, float y, float width) {
    // Placing is by centre, so half the width is added to the left edge. The language caption (270
    // wide) is centred at -215 and ends at -80, 10 units before the list, which starts at 170 -
    // 240 = -70.
    engine::GameObject* object = ui_parts::Centre(body, name, {-350.0f + width * 0.5f, y}, {width, 90.0f});
    engine::Text* label = ui_parts::Caption(object, "", 42.0f, text);
    label->SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);
    ui_parts::Localise(label, key);
  };
  caption("Language Caption", "id_language", 450.0f, 270.0f);
  CombatSettingsDisplay::Parts parts;
  parts.languageSelector = MakeLanguageList(scene, body, {170.0f, 450.0f});
  parts.fpsCheckBox = MakeCheckBox(scene, body, FPS_BOX, "id_60_fps", {0.0f, 330.0f});
  parts.highlightCheckBox =
      MakeCheckBox(scene, body, HIGHLIGHT_BOX, "id_highlight_playable", {0.0f, 220.0f});
  parts.highlighter = highlighter;
  // A width of 530 ends at x = 180, just before the speed value, which starts at 270 - 80 = 190.
  caption("Speed Caption", "id_battle_speed", 110.0f, 530.0f);
  parts.combatSpeedValue = ui_parts::Caption(ui_parts::Centre(body, "Speed Value", {270.0f, 110.0f}, {160.0f, 70.0f}),
                                             "", 42.0f, HexColor("#F1C40F"));
  parts.combatSpeedSlider = MakeSlider(scene, body, "Speed", {0.0f, 40.0f});
  caption("Music Caption", "id_music", -70.0f, 530.0f);
  parts.musicSlider = MakeSlider(scene, body, "Music", {0.0f, -140.0f});
  caption("Sound Caption", "id_sound", -250.0f, 530.0f);
  parts.soundSlider = MakeSlider(scene, body, "Sound", {0.0f, -320.0f});
  auto* settings = root->AddComponent<CombatSettingsDisplay>();
  engine::Ref<CombatSettingsDisplay> ref(settings);
  // Each channel's switch: "On" while it plays (a tap silences it), "Off" while silent.
  const auto channelSwitch = [&](const char* name, float y, void (CombatSettingsDisplay::*enable)(bool), bool on) {
    engine::Button* button = ui_parts::MakeButton(body, name, "", {0.5f, 0.5f}, {300.0f, y}, {160.0f, 70.0f},
                                                  on ? HexColor("#27AE60") : HexColor("#7F8C8D"), [ref, enable, on] {
                                                    // The button shows the current state and asks for
                                                    // the opposite: the one built with on = true calls
                                                    // enable(false). The redraw that follows swaps it
                                                    // for its partner.
                                                    if (CombatSettingsDisplay* s = ref.get()) (s->*enable)(!on);
                                                  });
    // The button is made with an empty label; its first child holds the text that gets the
    // localised word.
    ui_parts::Localise(button->gameObject().GetChild(0)->GetComponent<engine::Text>(), on ? "id_on" : "id_off");
    return &button->gameObject();
  };
  // Both buttons of a pair are built on the same spot and start active; the first DrawAudio hides
  // one of them.
  parts.musicOnButton = channelSwitch("Music On", -70.0f, &CombatSettingsDisplay::EnableMusic, true);
  parts.musicOffButton = channelSwitch("Music Off", -70.0f, &CombatSettingsDisplay::EnableMusic, false);
  parts.soundOnButton = channelSwitch("Sound On", -250.0f, &CombatSettingsDisplay::EnableSound, true);
  parts.soundOffButton = channelSwitch("Sound Off", -250.0f, &CombatSettingsDisplay::EnableSound, false);
  // The button calls EscapeKeyPressed, not Hide; Hide is called from the backdrop's callback set
  // up below.
  engine::Button* close = ui_parts::MakeButton(body, "Close Settings", "", {0.5f, 0.5f}, {0.0f, -520.0f},
                                               {360.0f, 120.0f}, HexColor("#5C677D"), [ref] {
                                                 if (CombatSettingsDisplay* s = ref.get()) s->EscapeKeyPressed();
                                               });
  ui_parts::Localise(close->gameObject().GetChild(0)->GetComponent<engine::Text>(), "id_close");
  settings->Setup(root, fade);
  settings->SetupSettings(parts);
  fade->_OnDeactivate.Add(settings, [ref] {
    if (CombatSettingsDisplay* s = ref.get()) s->Hide();
  });
  root->SetActive(false);
  return settings;
}

}  // namespace vestrel
