#pragma once

#include "game/content/TimeSpan.h"
#include "game/general/EstablishmentType.h"

namespace vestrel {

// What some record operations change at once in services that sit above the records (the
// engine's frame rate, the local notifications, the home map's marks, the music). The app installs
// one implementation through SaveMaster::SetRecordServices; without one the records only store.
class RecordServices {
public:
  virtual ~RecordServices() = default;
  // 60, or -1 for the platform's default.
  virtual void SetTargetFrameRate(int framesPerSecond) = 0;
  virtual void SetMusicVolume(float volume) = 0;
  virtual void UpdateActionAvailableMarks() = 0;
  virtual void ScheduleNotification(TimeSpan delay, EstablishmentType establishmentType) = 0;
  virtual void RemoveNotification(EstablishmentType establishmentType) = 0;
  virtual void CancelAllNotifications() = 0;
};

}  // namespace vestrel
