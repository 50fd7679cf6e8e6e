/*
 * Checks the record of facts about the app and device: the last trusted times, the player id, the
 * redeemed codes and the database login. Each test works on its own local record, so no shared
 * state needs resetting.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/content/FieldList.h"
#include "game/saving/data/AppAndDeviceData.h"

namespace vestrel {
namespace {

TEST(AppAndDeviceDataTest, TrustedTimesAndTheLoginScene) {
  AppAndDeviceData device;
  EXPECT_EQ(device.lastSavedDateTime(), DateTime(2023, 1, 1));
  const DateTime onLogin(2026, 12, 29, 6, 30, 15, 1234567);
  device.SetLastSavedDateTime(onLogin, "Login");
  EXPECT_EQ(device.lastSavedDateTime(), onLogin);
  // A time saved in the Login scene moves only the general time; the in-game time keeps its 2023
  // default until another scene, here Home, saves one.
  EXPECT_EQ(device.lastDateTimeInGame(), DateTime(2023, 1, 1));
  const DateTime inGame = onLogin.AddSeconds(40);
  device.SetLastSavedDateTime(inGame, "Home");
  EXPECT_EQ(device.lastDateTimeInGame(), inGame);
}

TEST(AppAndDeviceDataTest, PlayerIdKeepsTheOldOneOnAFailureOrAnEmptyAnswer) {
  AppAndDeviceData device;
  device.SavePlayerID([] { return std::string("player-1"); });
  device.SavePlayerID([] { return std::string(); });
  device.SavePlayerID([]() -> std::string { throw std::runtime_error("not signed in"); });
  // An empty callable is accepted as well and, like the empty answer and the exception before it,
  // leaves the stored id alone.
  device.SavePlayerID({});
  EXPECT_EQ(device.playerID(), "player-1");
}

TEST(AppAndDeviceDataTest, CodesAreExactAndMayRepeat) {
  AppAndDeviceData device;
  device.AddCodeClaimed("WELCOME");
  device.AddCodeClaimed("WELCOME");
  EXPECT_TRUE(device.IsCodeClaimed("WELCOME"));
  EXPECT_FALSE(device.IsCodeClaimed("welcome"));
  EXPECT_EQ(device.redeemedCodes().size(), 2u);
}

TEST(AppAndDeviceDataTest, RoundTripKeepsEveryTick) {
  AppAndDeviceData device;
  device.SetLastSavedDateTime(DateTime(2027, 3, 4, 5, 6, 7, 8910111), "Home");
  device.SetDatabaseLoginEmailAndPassword("a@b.example", "generated");
  device.SetInAppReviewShown();
  const auto text = FieldList::Write<nlohmann::ordered_json>(device);
  // The last constructor argument is the fraction of a second in seven digits, 8910111 here, and
  // all seven must be written.
  EXPECT_EQ(text["_lastSavedDateTime"], "2027-03-04T05:06:07.8910111");
  AppAndDeviceData back;
  // Goes through real text with dump and parse, as a saved file would, instead of handing over the
  // JSON tree.
  FieldList::Load(nlohmann::json::parse(text.dump()), back, "AppAndDeviceData");
  EXPECT_EQ(back.lastSavedDateTime(), device.lastSavedDateTime());
  EXPECT_EQ(FieldList::Write<nlohmann::ordered_json>(back), text);

  // A damaged time keeps the fresh value, which the clock can use.
  AppAndDeviceData damaged;
  // Neither the unreadable time nor the null id may make the load throw.
  FieldList::Load(nlohmann::json::parse(R"({"_lastSavedDateTime":"yesterday","_playerID":null})"), damaged,
                  "AppAndDeviceData");
  EXPECT_EQ(damaged.lastSavedDateTime(), DateTime(2023, 1, 1));
}

}  // namespace
}  // namespace vestrel
