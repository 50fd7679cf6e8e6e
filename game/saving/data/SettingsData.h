#pragma once

#include "game/content/FieldEntry.h"

namespace vestrel {

// The player's settings. Some setters also apply the change at once through the record services
// the app installed (SaveMaster::SetRecordServices); the others only store, and their readers
// apply them later. Every setter asks the autosave for a local save.
class SettingsData {
public:
  void Enable60FPS(bool value);
  void EnableNotifications(bool value);
  void EnableActionAvailableMark(bool value);
  void EnableHighlightPlayableActions(bool value);
  void SetMusicVolume(float value);
  void EnableMusic(bool state);
  void SetSoundVolume(float value);
  void EnableSound(bool state);
  // The volumes to apply: 0 while the channel is off.
  float GetMusicVolume() const;
  float GetSoundVolume() const;
  void SetSelectedLanguage(int language);
  void SetCombatSpeed(float value);
  void SetMictlanCamDistance(float value);

#define VESTREL_SETTINGS_DATA_FIELDS(FIELD)                   \
  FIELD(bool, enable60FPS, true)                               \
  FIELD(bool, enableNotifications, true)                       \
  FIELD(bool, enableActionAvailableMark, true)                 \
  FIELD(bool, enableHighlightPlayableActions, true)            \
  FIELD(float, musicVolume, 1.0f, Between(0, 1))               \
  FIELD(float, soundVolume, 1.0f, Between(0, 1))               \
  FIELD(bool, enableMusic, true)                               \
  FIELD(bool, enableSound, true)                               \
  FIELD(int, selectedLanguage, 0, AtLeast(0))                  \
  FIELD(float, combatSpeed, 1.0f, Between(0.1, 10))            \
  FIELD(float, mictlanCamDistance, 5.0f)
  VESTREL_RECORD_FIELDS(SettingsData, VESTREL_SETTINGS_DATA_FIELDS);

  void ApplyMusicVolume() const;

private:
  static void Changed();
};

}  // namespace vestrel
