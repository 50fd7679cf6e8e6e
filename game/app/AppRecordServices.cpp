#include "game/app/AppRecordServices.h"

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/time/Time.h"
#include "game/sfx/MusicPlayer.h"

namespace vestrel {

void AppRecordServices::SetTargetFrameRate(int framesPerSecond) { _engine.time().targetFrameRate = framesPerSecond; }

void AppRecordServices::SetMusicVolume(float volume) { MusicPlayer::SetMusicVolume(volume); }

void AppRecordServices::UpdateActionAvailableMarks() { ActionAvailableMarksUpdated.Invoke(); }

void AppRecordServices::ScheduleNotification(TimeSpan delay, EstablishmentType establishmentType) {
  spdlog::debug("No local notifications on this platform: establishment {} in {} s not scheduled",
                static_cast<int>(establishmentType), delay.totalSeconds());
}

void AppRecordServices::RemoveNotification(EstablishmentType establishmentType) {
  spdlog::debug("No local notifications on this platform: establishment {} has none to remove",
                static_cast<int>(establishmentType));
}

void AppRecordServices::CancelAllNotifications() {
  spdlog::debug("No local notifications on this platform: none to cancel");
}

}  // namespace vestrel
