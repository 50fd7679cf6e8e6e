#include "game/saving/data/SettingsData.h"

#include "game/saving/data/RecordServices.h"
#include "game/saving/data/SaveMaster.h"

namespace vestrel {

void SettingsData::Enable60FPS(bool value) {
  _enable60FPS = value;
  if (auto* services = SaveMaster::recordServices()) {
    services->SetTargetFrameRate(value ? 60 : -1);
  }
}

void SettingsData::EnableNotifications(bool value) {
  _enableNotifications = value;
  if (auto* services = SaveMaster::recordServices(); !value && services != nullptr) {
    services->CancelAllNotifications();
  }
}

void SettingsData::EnableActionAvailableMark(bool value) {
  _enableActionAvailableMark = value;
  if (auto* services = SaveMaster::recordServices()) {
    services->UpdateActionAvailableMarks();
  }
}

void SettingsData::EnableHighlightPlayableActions(bool value) { _enableHighlightPlayableActions = value; }

void SettingsData::SetMusicVolume(float value) {
  _musicVolume = value;
  ApplyMusicVolume();
}

void SettingsData::EnableMusic(bool state) {
  _enableMusic = state;
  ApplyMusicVolume();
}

void SettingsData::SetSoundVolume(float value) { _soundVolume = value; }
void SettingsData::EnableSound(bool state) { _enableSound = state; }

float SettingsData::GetMusicVolume() const { return _enableMusic ? _musicVolume : 0.0f; }
float SettingsData::GetSoundVolume() const { return _enableSound ? _soundVolume : 0.0f; }

void SettingsData::SetSelectedLanguage(int language) { _selectedLanguage = language; }
void SettingsData::SetCombatSpeed(float value) { _combatSpeed = value; }
void SettingsData::SetMictlanCamDistance(float value) { _mictlanCamDistance = value; }

void SettingsData::ApplyMusicVolume() const {
  if (auto* services = SaveMaster::recordServices()) {
    services->SetMusicVolume(GetMusicVolume());
  }
}

}  // namespace vestrel
