/*
 * Checks the rules of the weekly arena reward: a player's rank within a bucket, the reward band
 * for that rank, the settings read from the game's assets, and the week keys. The functions are
 * called directly on JSON and plain values, with no server involved.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "protocol/ArenaWeeklyReward.h"

namespace vestrel::protocol {
namespace {

using nlohmann::json;

TEST(ArenaWeeklyReward, RankCountsEveryRecordHighestFirstTiesByDescendingKey) {
  // The JSON object keeps its keys in ascending order, so a is met before c; expecting c first
  // shows that a tie is not left in stored order. Rank 0 means the player has no record here.
  const json bucket = {{"a", {{"_arenaScore", 1000}}},   {"b", {{"_arenaScore", 1200}}},
                       {"c", {{"_arenaScore", 1000}}},   {"d", {{"_displayName", "no score"}}},
                       {"f", {{"_arenaScore", 900}}}};
  struct Case {
    const char* uid;
    int rank;
  };
  // b 1200; c and a tie at 1000 (c first); f 900; then d without a score.
  for (const Case& c : {Case{"b", 1}, Case{"c", 2}, Case{"a", 3}, Case{"f", 4}, Case{"d", 5},
                        Case{"missing", 0}}) {
    EXPECT_EQ(ArenaRankInBucket(bucket, c.uid), c.rank) << c.uid;
  }
}

TEST(ArenaWeeklyReward, BandOfRankFirstHoldingElseTheLast) {
  // The first two numbers are the ranks a band runs from and to, both included, and the third is
  // the jade checked below.
  const std::vector<ArenaRankBand> bands{{1, 1, 300, 1500}, {2, 3, 200, 1000}, {2, 10, 50, 100}, {11, 100, 10, 20}};
  EXPECT_EQ(ArenaBandOfRank(bands, 2)->jadeReward, 200) << "overlapping bands: the first wins";
  EXPECT_EQ(ArenaBandOfRank(bands, 7)->jadeReward, 50);
  EXPECT_EQ(ArenaBandOfRank(bands, 150)->jadeReward, 10) << "beyond every band: the last";
  // Rank 0, the answer for a player not in the bucket, must not fall through to the last band.
  EXPECT_FALSE(ArenaBandOfRank(bands, 0));
  EXPECT_FALSE(ArenaBandOfRank({}, 1));
}

TEST(ArenaWeeklyReward, SettingsComeFromTheShippedAssets) {
  std::ifstream arenaFile(std::string(VESTREL_ASSETS_DIR) + "/Settings/ArenaSettings.json");
  std::ifstream globalFile(std::string(VESTREL_ASSETS_DIR) + "/Settings/GlobalSettings.json");
  const json arena = json::parse(arenaFile);
  const json global = json::parse(globalFile);
  std::string error;
  const auto settings = ArenaServerSettingsFromAssets(arena, &global, error);
  ASSERT_TRUE(settings) << error;
  // Compared with the files' own values, so rebalancing the assets does not break the test.
  EXPECT_EQ(settings->rules.maxScoreChange, arena["_maxScoreChange"].get<int>());
  EXPECT_EQ(settings->startScore, global["_arenaStartScore"].get<int>());
  EXPECT_EQ(settings->bands.size(), arena["_rankRewardData"].size());
  EXPECT_EQ(settings->bands.front().arenaTokenReward, arena["_rankRewardData"][0]["_arenaTokenReward"].get<int>());

  json broken = arena;
  broken["_rankRewardData"][1]["_jadeReward"] = -5;
  EXPECT_FALSE(ArenaServerSettingsFromAssets(broken, nullptr, error));
  EXPECT_NE(error.find("_jadeReward"), std::string::npos) << error;
  // Starts again from the good settings, so the negative reward cannot be what causes this
  // refusal.
  broken = arena;
  broken["_maxScoreChange"] = "lots";
  EXPECT_FALSE(ArenaServerSettingsFromAssets(broken, nullptr, error));
}

TEST(ArenaWeeklyReward, LastWeekAndTheOlderKey) {
  // Monday 19 January 2026 16:00 UTC: last week is the one of 12 January.
  EXPECT_EQ(ArenaLastWeekKeyAt(1768809600LL + 8 * 3600), ArenaWeekKey(2026, 1, 12));
  // Only the leading "00_" goes, and a key without it comes back unchanged.
  EXPECT_EQ(ArenaOldWeekKey("00_2026_2"), "2026_2");
  EXPECT_EQ(ArenaOldWeekKey("2026_2"), "2026_2");
}

}  // namespace
}  // namespace vestrel::protocol
