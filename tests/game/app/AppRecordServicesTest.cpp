#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "game/app/AppRecordServices.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/SettingsData.h"
#include "game/sfx/MusicPlayer.h"
#include "game/support/ShellFixture.h"

namespace vestrel::test {
namespace {

using AppRecordServicesTest = ShellFixture;

// A settings change reaches the running engine and the music at once, not at the next scene.
TEST_F(AppRecordServicesTest, SettingsChangesApplyAtOnceAndMarksAreAnnounced) {
  AppRecordServices recordServices(h.engine);
  SaveMaster::SetRecordServices(&recordServices);
  int marks = 0;
  recordServices.ActionAvailableMarksUpdated.Add(&marks, [&] { ++marks; });

  h.time().targetFrameRate = 60;
  recordServices.SetTargetFrameRate(-1);
  EXPECT_EQ(h.time().targetFrameRate, -1);
  recordServices.SetMusicVolume(0.25f);
  EXPECT_FLOAT_EQ(MusicPlayer::musicVolume(), 0.25f);
  recordServices.UpdateActionAvailableMarks();
  EXPECT_EQ(marks, 1);
  // Requests the desktop cannot serve are dropped, never a fault.
  recordServices.ScheduleNotification(TimeSpan::FromMinutes(120), EstablishmentType{});
  recordServices.RemoveNotification(EstablishmentType{});
  recordServices.CancelAllNotifications();

  SaveMaster::SetRecordServices(nullptr);
  MusicPlayer::SetMusicVolume(1.0f);
}

}  // namespace
}  // namespace vestrel::test
