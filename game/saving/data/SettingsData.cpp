/*
 * Each setter stores its value and requests a local save, and some also pass the change on to the
 * record services. Those services may be absent; the value is then still stored and its save
 * requested.
 */
#include "game/saving/data/SettingsData.h"

#include "game/saving/data/RecordServices.h"
#include "game/saving/data/SaveMaster.h"

namespace vestrel {

// A settings change is saved within moments of being made (the autosave gathers a slider's run of
// changes into one save), not only when the game quits.
void SettingsData::Changed() { SaveMaster::RequestLocalSave(); }

void SettingsData::Enable60FPS(bool value) {
  _enable60FPS = value;
  Changed();
  if (auto* services = SaveMaster::recordServices()) {
    services->SetTargetFrameRate(value ? 60 : -1);
  }
}

void SettingsData::EnableNotifications(bool value) {
  _enableNotifications = value;
  Changed();
  // Only switching off acts on the services; switching on schedules nothing here.
  if (auto* services = SaveMaster::recordServices(); !value && services != nullptr) {
    services->CancelAllNotifications();
  }
}

void SettingsData::EnableActionAvailableMark(bool value) {
  _enableActionAvailableMark = value;
  Changed();
  if (auto* services = SaveMaster::recordServices()) {
    // This call carries no value, so the field is stored before it.
    services->UpdateActionAvailableMarks();
  }
}

void SettingsData::EnableHighlightPlayableActions(bool value) {
  _enableHighlightPlayableActions = value;
  Changed();
}

void SettingsData::SetMusicVolume(float value) {
  _musicVolume = value;
  // Must follow the assignment: it reads the fields back, and would otherwise send the previous
  // volume.
  ApplyMusicVolume();
  Changed();
}

void SettingsData::EnableMusic(bool state) {
  _enableMusic = state;
  ApplyMusicVolume();
  Changed();
}

void SettingsData::SetSoundVolume(float value) {
  _soundVolume = value;
  Changed();
}
void SettingsData::EnableSound(bool state) {
  _enableSound = state;
  Changed();
}

// Muting keeps the stored volume: with 0.7 stored, switching music off yields 0, and switching it
// on again yields 0.7.
float SettingsData::GetMusicVolume() const { return _enableMusic ? _musicVolume : 0.0f; }
float SettingsData::GetSoundVolume() const { return _enableSound ? _soundVolume : 0.0f; }

void SettingsData::SetSelectedLanguage(int language) {
  _selectedLanguage = language;
  Changed();
}
void SettingsData::SetCombatSpeed(float value) {
  _combatSpeed = value;
  Changed();
}
void SettingsData::SetMictlanCamDistance(float value) {
  _mictlanCamDistance = value;
  Changed();
}

void SettingsData::ApplyMusicVolume() const {
  if (auto* services = SaveMaster::recordServices()) {
    // Sends the effective volume, so a volume change while music is off still sends 0.
    services->SetMusicVolume(GetMusicVolume());
  }
}

}  // namespace vestrel
