#pragma once

namespace vestrel {

// What some settings change at once in the services that own them (the engine's frame rate, the
// notifications, the home map's marks, the music). The records sit below those services, so the
// app hands the settings record an implementation; without one the setters only store.
class SettingsSideEffects {
public:
  virtual ~SettingsSideEffects() = default;
  // 60, or -1 for the platform's default.
  virtual void SetTargetFrameRate(int framesPerSecond) = 0;
  virtual void CancelAllNotifications() = 0;
  virtual void UpdateActionAvailableMarks() = 0;
  virtual void SetMusicVolume(float volume) = 0;
};

}  // namespace vestrel
