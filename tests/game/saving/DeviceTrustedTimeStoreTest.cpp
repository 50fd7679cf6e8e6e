/*
 * Checks the store that keeps the clock's time in the save's device record, with and without a
 * scene callback, across a restart and after the save object is replaced.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/saving/SaveHubFixture.h"
#include "game/saving/data/AppAndDeviceData.h"
#include "game/saving/data/DeviceTrustedTimeStore.h"

namespace vestrel {
namespace {

using DeviceTrustedTimeStoreTest = test::SaveHubFixture;

TEST_F(DeviceTrustedTimeStoreTest, TheClocksTimeLivesInTheSavedDeviceRecord) {
  SaveMaster::LoadData();
  std::string scene = "Login";
  // The callback refers to the local string, so changing scene later changes what the store sees
  // at its next write.
  DeviceTrustedTimeStore store([&] { return scene; });
  EXPECT_EQ(store.lastSavedDateTime(), AppAndDeviceData::TrustedTimeStart());

  const DateTime onLogin(2026, 12, 29, 7, 5, 1, 1234567);
  store.SetLastSavedDateTime(onLogin);
  EXPECT_EQ(SaveMaster::appAndDeviceData().lastSavedDateTime(), onLogin);
  EXPECT_EQ(SaveMaster::appAndDeviceData().lastDateTimeInGame(), AppAndDeviceData::TrustedTimeStart())
      << "time on the login scene is not time in play";

  scene = "Home";
  const DateTime inGame = onLogin.AddSeconds(30);
  store.SetLastSavedDateTime(inGame);
  EXPECT_EQ(SaveMaster::appAndDeviceData().lastDateTimeInGame(), inGame);

  // Through a save and the next start, to the tick.
  ASSERT_TRUE(SaveMaster::SaveData());
  Restart();
  SaveMaster::LoadData();
  // A new store reads the same time, because the value comes from SaveMaster's record and not from
  // the store object.
  EXPECT_EQ(DeviceTrustedTimeStore().lastSavedDateTime(), inGame);
}

TEST_F(DeviceTrustedTimeStoreTest, AReplacedSaveObjectIsTheOneRead) {
  SaveMaster::LoadData();
  DeviceTrustedTimeStore store;
  store.SetLastSavedDateTime(DateTime(2026, 5, 1));
  EXPECT_EQ(SaveMaster::appAndDeviceData().lastDateTimeInGame(), DateTime(2026, 5, 1)) << "no scene: in play";

  auto cloud = std::make_unique<SaveObject>();
  cloud->appAndDeviceData.SetLastSavedDateTime(DateTime(2026, 6, 2), "Home");
  SaveMaster::SetCloudSaveObject(std::move(cloud));
  // This replaces the save object while the store is in use. A store that held on to the old
  // record would still give 1 May below, so it has to go through SaveMaster for each read and
  // write.
  SaveMaster::OverwriteLocalDataWithCloudData();
  EXPECT_EQ(store.lastSavedDateTime(), DateTime(2026, 6, 2));
  store.SetLastSavedDateTime(DateTime(2026, 6, 3));
  EXPECT_EQ(SaveMaster::appAndDeviceData().lastSavedDateTime(), DateTime(2026, 6, 3));
}

}  // namespace
}  // namespace vestrel
