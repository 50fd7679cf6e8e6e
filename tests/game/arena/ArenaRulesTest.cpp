/*
 * Checks the arena's rules as plain calculations, with no scene and no database: score changes and
 * token rewards, errors in the settings, the choice of a server bucket, week keys and the minimum
 * version check. Most tests run a table of inputs against worked results, and a trace names the
 * failing row. Settings come either from the code defaults or from JSON that is read and then
 * validated into one report. The week and version tests touch static state, so they reset it
 * before and after use.
 */
#include <gtest/gtest.h>

#include <limits>

#include <nlohmann/json.hpp>

#include "game/arena/ArenaServerChoice.h"
#include "game/arena/DatabaseVersionValidator.h"
#include "game/content/ContentReport.h"
#include "game/content/DefinitionReader.h"
#include "game/general/ArenaSettingsSO.h"
#include "game/saving/data/ArenaData.h"
#include "game/utilities/MemoryTrustedTimeStore.h"
#include "game/utilities/TimeSystem.h"

namespace vestrel {
namespace {

using nlohmann::json;

std::string Text(const ContentReport& report) {
  std::string text;
  for (const auto& issue : report.issues()) {
    text += issue.ToString() + "\n";
  }
  return text;
}

// Reading and validation write into the same report, and a single issue from either fails the test
// with the full text. Use it only for settings meant to be valid; the test of faulty content reads
// its JSON itself.
void SettingsFrom(const char* text, ArenaSettingsSO& settings) {
  ContentReport report;
  const json parsed = json::parse(text);
  DefinitionReader reader(parsed, "ArenaSettings", report);
  settings.Read(reader);
  reader.Finish();
  settings.Validate(report);
  EXPECT_TRUE(report.issues().empty()) << Text(report);
}

// The table follows one scale: (difference + 200) / 400 × 20, at least 1, with halves rounded to
// the even number. The loser of a won battle drops by that amount and the winner gains 5 more, up
// to 20. Against 1050 this is 250 / 400 × 20 = 12.5, so 12: the player gets 17 and the enemy -12.
// A defeat moves 20 less the scale value, but at least 5: here 20 - 12 = 8.
TEST(ArenaScoring, ChangesAndTokensByScoreDifference) {
  const ArenaSettingsSO settings;  // the code defaults
  struct Case {
    int enemy;
    int victoryPlayer, victoryEnemy, tokens, defeatPlayer, defeatEnemy;
  };
  const Case cases[] = {
      {600, 6, -1, 126, -19, 19},    // beyond the difference: as at −200
      {800, 6, -1, 126, -19, 19},    {900, 10, -5, 147, -15, 15}, {1000, 15, -10, 174, -10, 10},
      {1050, 17, -12, 184, -8, 8},   // 12.5 rounds to 12
      {950, 13, -8, 163, -12, 12},   // 7.5 rounds to 8
      {1150, 20, -18, 200, -5, 5},   // 17.5 rounds to 18; the bonus stops at the maximum
      {1100, 20, -15, 200, -5, 5},   {1200, 20, -20, 200, -5, 5}, {5000, 20, -20, 200, -5, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.enemy);
    const auto won = settings.GetScoreChanges(1000, c.enemy, true);
    const auto lost = settings.GetScoreChanges(1000, c.enemy, false);
    // The outer parentheses are needed: the preprocessor would otherwise split the macro's
    // arguments at the comma inside the braces.
    EXPECT_EQ(won, (ArenaSettingsSO::ScoreChanges{c.victoryPlayer, c.victoryEnemy}));
    EXPECT_EQ(lost, (ArenaSettingsSO::ScoreChanges{c.defeatPlayer, c.defeatEnemy}));
    // A victory pays 100 plus the gain's place between 1 and 20 as a percentage: for 15 that is 14
    // / 19 × 100 = 73.7, so 174. Any defeat in the table pays a flat 50.
    EXPECT_EQ(settings.GetArenaTokenReward(won.playerScoreIncrease), c.tokens);
    EXPECT_EQ(settings.GetArenaTokenReward(lost.playerScoreIncrease), 50);
  }
  // Scores at the ends of the int range neither wrap nor leave the bounds.
  const int top = std::numeric_limits<int>::max();
  const int bottom = std::numeric_limits<int>::min();
  // The two scores lie 4294967295 apart, more than an int holds, so the difference cannot be taken
  // in int. The results equal those of the 1200 and 800 rows, where the difference is already at
  // its bound.
  EXPECT_EQ(settings.GetScoreChanges(bottom, top, true), (ArenaSettingsSO::ScoreChanges{20, -20}));
  EXPECT_EQ(settings.GetScoreChanges(top, bottom, true), (ArenaSettingsSO::ScoreChanges{6, -1}));
  EXPECT_EQ(settings.GetScoreChanges(top, bottom, false), (ArenaSettingsSO::ScoreChanges{-19, 19}));
  // No victory changes 0; the scale runs on below its minimum change.
  EXPECT_EQ(settings.GetArenaTokenReward(0), 95);
  EXPECT_EQ(settings.GetArenaTokenReward(1), 100);
  EXPECT_EQ(settings.GetArenaTokenReward(20), 200);
}

TEST(ArenaScoring, ClampsOfOtherSettings) {
  // A large minimum defeat and a bonus that would pass the maximum.
  ArenaSettingsSO settings;
  SettingsFrom(R"({"_minVictoryScoreChange": 4, "_minDefeatScoreChange": 12,
      "_maxScoreChange": 16, "_maxScoreDifference": 100, "_scoreWinBonus": 10})",
               settings);
  // Equal scores give 100 / 200 × 16 = 8. The win adds 10 and is cut from 18 to 16, while the
  // enemy loses the 8 without the bonus. The defeat would move 16 - 8 = 8 and is raised to the
  // minimum of 12.
  EXPECT_EQ(settings.GetScoreChanges(1000, 1000, true), (ArenaSettingsSO::ScoreChanges{16, -8}));
  EXPECT_EQ(settings.GetScoreChanges(1000, 1000, false), (ArenaSettingsSO::ScoreChanges{-12, 12}));
  EXPECT_EQ(settings.GetScoreChanges(1000, 800, true), (ArenaSettingsSO::ScoreChanges{14, -4}));
  EXPECT_EQ(settings.GetScoreChanges(1000, 1300, false), (ArenaSettingsSO::ScoreChanges{-12, 12}));
  // (14 − 4) / 12 × 100 = 83.33 → 183.
  EXPECT_EQ(settings.GetArenaTokenReward(14), 183);
}

TEST(ArenaSettings, ContentErrorsOfTheBandsAndBounds) {
  ArenaSettingsSO settings;
  ContentReport report;
  // Three faults at once, and each must be reported: a maximum change equal to the default minimum
  // of 1, two bands that share rank 3, and a band that runs backwards. The bands are still loaded,
  // so lookups can be tried on them.
  const json parsed = json::parse(R"({"_maxScoreChange": 1, "_rankRewardData": [
      {"_minRank": 1, "_maxRank": 3}, {"_minRank": 3, "_maxRank": 5}, {"_minRank": 9, "_maxRank": 6}]})");
  DefinitionReader reader(parsed, "ArenaSettings", report);
  settings.Read(reader);
  reader.Finish();
  settings.Validate(report);
  const std::string text = Text(report);
  EXPECT_NE(text.find("not above the smallest victory change"), std::string::npos) << text;
  EXPECT_NE(text.find("3 - 5 overlaps"), std::string::npos) << text;
  EXPECT_NE(text.find("9 - 6 ends before it starts"), std::string::npos) << text;
  ASSERT_EQ(settings.rankRewardData().size(), 3u);
  // The lookup returns a pointer into the settings' own list, hence the comparison of addresses. A
  // rank below the first band gives null.
  EXPECT_EQ(settings.GetRankRewardData(2), &settings.rankRewardData()[0]);
  EXPECT_EQ(settings.GetRankRewardData(0), nullptr);
  EXPECT_EQ(settings.rankRewardData()[0].GetRankText(), "1 - 3");
  EXPECT_EQ(RankRewardData(4, 4, 0, 10).GetRankText(), "4");
}

// Only the highest numbered bucket counts: it is used while it holds fewer than 300, and otherwise
// the next number is opened. Room in a lower bucket is ignored, as the row with 10 in server_1
// shows.
TEST(ArenaServerChoice, BucketOfTheWeek) {
  using B = ArenaServerChoice::Bucket;
  struct Case {
    const char* label;
    std::vector<B> week;
    const char* chosen;
  };
  const Case cases[] = {
      {"no week node", {}, "server_1"},
      {"room in the only bucket", {{"server_1", 299}}, "server_1"},
      {"server_10 is above server_9",
       {{"server_1", 300}, {"server_10", 12}, {"server_2", 300}, {"server_9", 300}},
       "server_10"},
      {"the highest is full", {{"server_1", 10}, {"server_2", 300}}, "server_3"},
      {"a missing number: a new bucket above the highest, not a full one again",
       {{"server_1", 300}, {"server_3", 300}},
       "server_4"},
      {"over the limit already", {{"server_1", 450}}, "server_2"},
      {"keys of no bucket are passed over",
       {{"server_x", 0}, {"server_07", 1}, {"other_5", 0}, {"server_2", 5}},
       "server_2"},
      {"only foreign keys", {{"server_", 0}, {"server_-3", 0}}, "server_1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(ArenaServerChoice::ChooseServerName(c.week, "server_", 300), c.chosen);
  }
  // A number too large for an int is no bucket, just like the keys with letters, a leading zero or
  // a minus sign above.
  EXPECT_EQ(ArenaServerChoice::BucketNumber("server_99999999999", "server_"), std::nullopt);
  EXPECT_EQ(ArenaServerChoice::BucketNumber("server_12", "server_"), 12);
}

// Gives each test its own clock, and takes it out of the static time system again before the
// fixture that owns it is destroyed.
class ArenaWeeks : public testing::Test {
protected:
  MemoryTrustedTimeStore store;
  void SetUp() override {
    TimeSystem::ResetStatics();
    TimeSystem::SetTrustedTimeStore(&store);
  }
  void TearDown() override { TimeSystem::ResetStatics(); }
};

// A week belongs to the year of its Monday, and week 1 starts on the year's first Monday. 1
// January 2025 therefore still counts to 2024, whose 53rd Monday is 30 December. These are not ISO
// week numbers: 6 January 2025 is in ISO week 2 but in week 1 here. Since a year has 52 or 53 such
// weeks, the last week's key cannot be had by subtracting one.
TEST_F(ArenaWeeks, KeysAndTheNewWeekAgree) {
  struct Case {
    DateTime now;
    const char* current;
    const char* last;
  };
  const Case cases[] = {
      {DateTime(2025, 1, 6), "00_2025_1", "00_2024_53"},        // day 6 of 2025
      {DateTime(2025, 1, 1, 12), "00_2024_53", "00_2024_52"},   // the week of Monday 30 December
      {DateTime(2025, 1, 12, 23, 59, 59), "00_2025_1", "00_2024_53"},
      {DateTime(2026, 12, 28), "00_2026_52", "00_2026_51"},
      {DateTime(2027, 1, 3), "00_2026_52", "00_2026_51"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.now.ToString());
    store.SetLastSavedDateTime(c.now);
    ArenaData arena;
    arena.SetWeekPrefixes();
    EXPECT_TRUE(arena.leanArenaSystemActive());
    EXPECT_EQ(arena.currentWeekPrefix(), c.current);
    EXPECT_EQ(arena.lastWeekPrefix(), c.last);
  }
  // Whatever two times: a new week exactly when the key changes.
  const DateTime times[] = {DateTime(2024, 12, 29, 23), DateTime(2024, 12, 30), DateTime(2024, 12, 31, 23),
                            DateTime(2025, 1, 1), DateTime(2025, 1, 5, 23, 59, 59), DateTime(2025, 1, 6),
                            DateTime(2026, 12, 31), DateTime(2027, 1, 1), DateTime(2027, 1, 4)};
  for (const auto& then : times) {
    store.SetLastSavedDateTime(then);
    // The key has to be taken while the clock stands at the earlier choice, because the inner loop
    // moves the same clock. All 81 pairs are tried, including those where time runs backwards.
    const std::string thenKey = TimeSystem::GetCurrentWeekPrefix();
    for (const auto& now : times) {
      store.SetLastSavedDateTime(now);
      EXPECT_EQ(TimeSystem::IsDifferentWeek(then), thenKey != TimeSystem::GetCurrentWeekPrefix())
          << then.ToString() << " then, " << now.ToString() << " now";
    }
  }
}

// The value read is the lowest app version the database accepts, and 1300 is the app's own, so an
// equal or lower value passes. The largest unsigned value would turn into -1 in a signed 64-bit
// integer and pass as an old minimum; it must ask for an update. A failed read is reported as
// such, whatever the value holds.
TEST(DatabaseVersionValidator, RefusesOlderAppsAndRemembersAPass) {
  using O = DatabaseVersionValidator::Outcome;
  DatabaseVersionValidator::ResetStatics();
  struct Case {
    bool read;
    const char* value;
    O outcome;
  };
  const Case cases[] = {
      {true, "1300", O::Validated},       {true, "1299", O::Validated},
      {true, "1301", O::UpdateRequired},  {true, "9223372036854775807", O::UpdateRequired},
      {true, "18446744073709551615", O::UpdateRequired},
      {true, "null", O::NotAnInteger},    {true, "\"1300\"", O::NotAnInteger},
      {true, "1300.0", O::NotAnInteger},  {false, "null", O::ReadFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(DatabaseVersionValidator::Check(c.read, json::parse(c.value), 1300), c.outcome);
  }
  // Apply also keeps the result: a refusal and a failed read leave the flag down, and a pass
  // raises it. The flag is static, so it is cleared at the end for the tests that follow.
  EXPECT_EQ(DatabaseVersionValidator::Apply(true, json(1301), 1300), O::UpdateRequired);
  EXPECT_FALSE(DatabaseVersionValidator::versionValidated());
  EXPECT_EQ(DatabaseVersionValidator::Apply(false, json(), 1300), O::ReadFailed);
  EXPECT_FALSE(DatabaseVersionValidator::versionValidated());
  EXPECT_EQ(DatabaseVersionValidator::Apply(true, json(1300), 1300), O::Validated);
  EXPECT_TRUE(DatabaseVersionValidator::versionValidated());
  DatabaseVersionValidator::ResetStatics();
}

}  // namespace
}  // namespace vestrel
