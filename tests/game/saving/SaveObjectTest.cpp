/*
 * Checks the complete save object from two sides: its JSON form, written and loaded through
 * FieldList, and the static SaveMaster hub that hands out its records. The hub's state outlives a
 * test, so the hub test resets it at both ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/content/FieldList.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/SaveObject.h"

namespace vestrel {
namespace {

TEST(SaveObjectTest, WritesTheTwelveRecordsInOrderAndKeepsUnknownOnes) {
  SaveObject save;
  const auto json = FieldList::Write<nlohmann::ordered_json>(save);
  std::vector<std::string> keys;
  // ordered_json keeps the order of insertion, so the collected keys show the order in which the
  // records were written. Plain nlohmann::json would sort them.
  for (const auto& [key, value] : json.items()) {
    keys.push_back(key);
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"playerData", "inventory", "mictlanData", "campaignData", "marketplaceData",
                                            "establishmentData", "arenaData", "settingsData", "statisticsData",
                                            "achievementsData", "appAndDeviceData", "rankedPvPData"}));

  // A text without some records loads them fresh; a record a newer version added survives.
  auto text = nlohmann::ordered_json::parse(R"({"statisticsData":{"_daysLoggedIn":3},"futureRecord":{"_x":1}})");
  SaveObject loaded;
  FieldList::Load(text, loaded, "SaveObject");
  EXPECT_EQ(loaded.statisticsData.daysLoggedIn(), 3);
  // The text has no campaignData, so this 1 is the record's start value.
  EXPECT_EQ(loaded.campaignData.highestLevelUnlocked(), 1);
  EXPECT_EQ(FieldList::Write<nlohmann::ordered_json>(loaded)["futureRecord"]["_x"], 1);
}

TEST(SaveObjectTest, TheHubHandsOutTheCurrentRecordsAndResets) {
  SaveMaster::Reset();
  SaveMaster::statisticsData().AddDaysLoggedIn();
  EXPECT_EQ(SaveMaster::localSaveObject().statisticsData.daysLoggedIn(), 1);
  auto replacement = std::make_unique<SaveObject>();
  replacement->campaignData.SetLevelBeingChallenged(7);
  // The accessors follow the swap: level 7 comes from the replacement, and the day counted above
  // is gone with the old object.
  SaveMaster::SetLocalSaveObject(std::move(replacement));
  EXPECT_EQ(SaveMaster::campaignData().levelBeingChallenged(), 7);
  EXPECT_EQ(SaveMaster::statisticsData().daysLoggedIn(), 0);
  SaveMaster::Reset();
  EXPECT_EQ(SaveMaster::campaignData().levelBeingChallenged(), 0);
}

}  // namespace
}  // namespace vestrel
