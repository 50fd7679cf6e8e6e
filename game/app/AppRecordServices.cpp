/*
 * Passes the saved records' requests on to the running app: the frame rate to the engine's time,
 * the volume to MusicPlayer, notifications to the free notification functions, and mark updates to
 * an event. Nothing is queued or remembered here.
 */
#include "game/app/AppRecordServices.h"

#include "engine/core/Engine.h"
#include "engine/time/Time.h"
#include "game/sfx/MusicPlayer.h"
#include "game/ui/general/NotificationManager.h"

namespace vestrel {

// The engine is held by reference, so it must outlive this object.
void AppRecordServices::SetTargetFrameRate(int framesPerSecond) { _engine.time().targetFrameRate = framesPerSecond; }

void AppRecordServices::SetMusicVolume(float volume) { MusicPlayer::SetMusicVolume(volume); }

void AppRecordServices::UpdateActionAvailableMarks() { ActionAvailableMarksUpdated.Invoke(); }

// Through the notification manager, which logs when there is none to take them.
void AppRecordServices::ScheduleNotification(TimeSpan delay, EstablishmentType establishmentType) {
  ScheduleRecordNotification(delay, establishmentType);
}

void AppRecordServices::RemoveNotification(EstablishmentType establishmentType) {
  RemoveRecordNotification(establishmentType);
}

void AppRecordServices::CancelAllNotifications() { CancelAllRecordNotifications(); }

}  // namespace vestrel
