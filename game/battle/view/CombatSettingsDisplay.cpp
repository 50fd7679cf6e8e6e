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

namespace vestrel {

int CombatSettingsDisplay::SpeedStep(float speed) {
  const double steps = (static_cast<double>(speed) - MIN_COMBAT_SPEED) / COMBAT_SPEED_FRACTION;
  const int maxStep = static_cast<int>(std::lround((MAX_COMBAT_SPEED - MIN_COMBAT_SPEED) / COMBAT_SPEED_FRACTION));
  const long step = std::lround(steps);
  return static_cast<int>(step < 0 ? 0 : (step > maxStep ? maxStep : step));
}

float CombatSettingsDisplay::SpeedOfStep(float value) {
  const int maxStep = SpeedStep(MAX_COMBAT_SPEED);
  long step = std::lround(value);
  if (step < 0) step = 0;
  if (step > maxStep) step = maxStep;
  return static_cast<float>(static_cast<double>(step) * COMBAT_SPEED_FRACTION + MIN_COMBAT_SPEED);
}

std::string CombatSettingsDisplay::SpeedText(float speed) {
  return fmt::format("{}%", std::lround(static_cast<double>(speed) * 100.0));
}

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
    if (list->options().empty()) {
      list->SetOptions(std::vector<std::string>(LANGUAGE_NAMES.begin(), LANGUAGE_NAMES.end()));
    }
    list->onValueChanged.Add(this, [this](int value) { ChangeLanguage(value); });
  }
  if (engine::Slider* slider = _combatSpeedSlider.get()) {
    slider->SetRange(0.0f, static_cast<float>(SpeedStep(MAX_COMBAT_SPEED)));
    slider->SetWholeNumbers(true);
    slider->onValueChanged.Add(this, [this](float value) { SetCombatSpeed(value); });
  }
  if (engine::Slider* slider = _musicSlider.get()) {
    slider->onValueChanged.Add(this, [this](float value) { SetMusicVolume(value); });
  }
  if (engine::Slider* slider = _soundSlider.get()) {
    slider->onValueChanged.Add(this, [this](float value) { SetSoundVolume(value); });
  }
}

void CombatSettingsDisplay::Start() { SetUI(); }

void CombatSettingsDisplay::SetUI() {
  SettingsData& settings = SaveMaster::settingsData();
  if (CheckBox* box = _60FPSCheckBox.get()) {
    box->StateChanged = {};
    box->SetState(settings.enable60FPS());
    box->StateChanged = [](bool value) { SaveMaster::settingsData().Enable60FPS(value); };
  }
  if (CheckBox* box = _highlightCheckBox.get()) {
    box->StateChanged = {};
    box->SetState(settings.enableHighlightPlayableActions());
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
  if (engine::Dropdown* list = _languageSelector.get()) {
    list->SetValueWithoutNotify(static_cast<int>(LocalisationSystem::language()));
  }
}

void CombatSettingsDisplay::SetCombatSpeed(float value) {
  if (CombatSettings::gameMode() == GameMode::RealtimeDuel) {
    DrawSpeed();
    return;
  }
  const float speed = SpeedOfStep(value);
  time().SetTimeScale(speed);
  SaveMaster::settingsData().SetCombatSpeed(speed);
  DrawSpeed();
}

void CombatSettingsDisplay::DrawSpeed() {
  const bool duel = CombatSettings::gameMode() == GameMode::RealtimeDuel;
  const float speed = duel ? REALTIME_DUEL_SPEED : SaveMaster::settingsData().combatSpeed();
  if (engine::Slider* slider = _combatSpeedSlider.get()) {
    slider->SetInteractable(!duel);
    slider->SetValueWithoutNotify(static_cast<float>(SpeedStep(speed)));
  }
  if (engine::Text* text = _combatSpeedValue.get()) text->SetText(SpeedText(speed));
}

void CombatSettingsDisplay::SetMusicVolume(float value) {
  SettingsData& settings = SaveMaster::settingsData();
  settings.EnableMusic(value > MIN_VOLUME);
  if (value > MIN_VOLUME) settings.SetMusicVolume(value);
  DrawAudio();
}

void CombatSettingsDisplay::SetSoundVolume(float value) {
  SettingsData& settings = SaveMaster::settingsData();
  settings.EnableSound(value > MIN_VOLUME);
  if (value > MIN_VOLUME) settings.SetSoundVolume(value);
  DrawAudio();
}

void CombatSettingsDisplay::EnableSound(bool state) {
  SaveMaster::settingsData().EnableSound(state);
  DrawAudio();
  if (SfxPlayer* sfx = SfxPlayer::instance()) sfx->PlaySound(SoundType::Select);
}

void CombatSettingsDisplay::EnableMusic(bool state) {
  SaveMaster::settingsData().EnableMusic(state);
  DrawAudio();
  if (SfxPlayer* sfx = SfxPlayer::instance()) sfx->PlaySound(SoundType::Select);
}

void CombatSettingsDisplay::DrawAudio() {
  const SettingsData& settings = SaveMaster::settingsData();
  if (engine::GameObject* o = _musicOnButton.get()) o->SetActive(settings.enableMusic());
  if (engine::GameObject* o = _musicOffButton.get()) o->SetActive(!settings.enableMusic());
  if (engine::GameObject* o = _soundOnButton.get()) o->SetActive(settings.enableSound());
  if (engine::GameObject* o = _soundOffButton.get()) o->SetActive(!settings.enableSound());
  if (engine::Slider* slider = _musicSlider.get()) slider->SetValueWithoutNotify(settings.GetMusicVolume());
  if (engine::Slider* slider = _soundSlider.get()) slider->SetValueWithoutNotify(settings.GetSoundVolume());
}

}  // namespace vestrel
