#include <gtest/gtest.h>

#include <string>

#include "game/content/FieldList.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/SaveObject.h"

namespace vestrel {
namespace {

// The hub writes its texts straight from the records; they must stay the JSON tree's dump, which
// the stores, the cloud copy and the older versions reading them were made with.
TEST(SaveTextTest, TheHubWritesTheTreesTextForAFreshAndAWellUsedSave) {
  // A save another version wrote: every record with something in it, keys this one does not know
  // at the top and inside records, and the text a player could type into a deck name.
  const auto text = nlohmann::ordered_json::parse(R"({
    "playerData":{"_firstBoot":false,"_heroLevel":12,"_heroObjectName":"Hero_Ocelotl",
      "_deckData":[{"_deckName":"Mi \"mazo\" 🌽\\1","_cardSONames":["A","B"],"_hasFixedHero":true},{}],
      "_savedProgressData":[{"_objectName":"Card_001","_level":3,"_effectsPurchased":[true,false]}],
      "_fromANewerVersion":{"k":[1.5,"ü"]}},
    "inventory":{"_items":[{"_objectName":"Gold","_amount":30},{"_objectName":"Gems","_amount":0}]},
    "mictlanData":{"_currentFloor":3,"_mazeTileData":[{"_visited":true,"_tileType":2,
      "_enemyData":{"_heroName":"Hero_Xolotl","_cards":[{"_objectName":"C","_level":2}]}},{}]},
    "campaignData":{"_highestLevelUnlocked":20,"_conditionsCompleted":[true,false,true]},
    "achievementsData":{"_dailyTasksData":[{"_taskObjectName":"Daily_1","_progressAmount":4,
      "_itemReward":{"_objectName":"Gems","_amount":5}}]},
    "arenaData":{"_playersToBattle":[{"_userId":"u-1","_displayName":"Río","_leanCardData":[{"_objectName":"C"}]}]},
    "appAndDeviceData":{"_lastSavedDateTime":"2026-12-29T08:57:33.5000000"},
    "statisticsData":{"_daysLoggedIn":40},
    "aRecordOfANewerVersion":{"_x":[{},[]],"_y":1e-9}
  })");
  SaveObject save;
  FieldList::Load(text, save, "SaveObject");
  const SaveObject fresh;
  for (const SaveObject* written : {&fresh, static_cast<const SaveObject*>(&save)}) {
    const auto tree = FieldList::Write<nlohmann::ordered_json>(*written);
    EXPECT_EQ(SaveMaster::SerialiseCompact(*written), tree.dump());
    EXPECT_EQ(SaveMaster::SerialiseIndented(*written), tree.dump(2));
  }
  // The unknown record and field came through.
  EXPECT_NE(SaveMaster::SerialiseCompact(save).find(R"("_fromANewerVersion":{"k":[1.5,"ü"]})"), std::string::npos);
  EXPECT_NE(SaveMaster::SerialiseCompact(save).find(R"("aRecordOfANewerVersion":{"_x":[{},[]],"_y":1e-09})"),
            std::string::npos);
}

}  // namespace
}  // namespace vestrel
