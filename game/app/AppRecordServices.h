#pragma once

#include "engine/events/Event.h"
#include "game/saving/data/RecordServices.h"

namespace engine {
class Engine;
}

namespace vestrel {

// The app's side of the settings and establishment records: a changed frame-rate setting or music
// volume applies at once. Notification requests go to the NotificationManager (without one they
// are logged and dropped). The home map's marks listen to ActionAvailableMarksUpdated.
class AppRecordServices final : public RecordServices {
public:
  explicit AppRecordServices(engine::Engine& engine) : _engine(engine) {}

  void SetTargetFrameRate(int framesPerSecond) override;
  void SetMusicVolume(float volume) override;
  void UpdateActionAvailableMarks() override;
  void ScheduleNotification(TimeSpan delay, EstablishmentType establishmentType) override;
  void RemoveNotification(EstablishmentType establishmentType) override;
  void CancelAllNotifications() override;

  engine::Event<> ActionAvailableMarksUpdated;

private:
  engine::Engine& _engine;
};

}  // namespace vestrel
