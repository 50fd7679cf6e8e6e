#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "game/app/ComputerBattle.h"
#include "game/battle/rules/BattleRecord.h"
#include "game/battle/rules/BattleState.h"
#include "game/battle/view/CardController.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/SaveMaster.h"

namespace vestrel::test {
namespace {

std::string Failures(const ComputerBattle::Result& result) {
  std::string text;
  for (const std::string& failure : result.failures) text += failure + "\n";
  return text + result.dump;
}

// Recorded battles over the shipped card set, played again from their records.
class ComputerBattleReplayTest : public testing::Test {
protected:
  void SetUp() override {
    SaveMaster::Reset();
    SOLibrary::Reset();
    ASSERT_TRUE(SOLibrary::Initialize(resources));
  }
  void TearDown() override {
    SOLibrary::Reset();
    SaveMaster::Reset();
    CombatSettings::ResetStatics();
  }
  ComputerBattle::Result Record(ComputerBattle::SetUp setUp, std::uint64_t seed, BattleRecord& record) {
    ComputerBattle::Options options;
    options.setUp = setUp;
    options.seed = seed;
    options.record = &record;
    return ComputerBattle::Play(resources, options);
  }
  ComputerBattle::Result Replay(const BattleRecord& record) {
    ComputerBattle::Options options;
    options.replay = &record;
    return ComputerBattle::Play(resources, options);
  }
  engine::Resources resources{VESTREL_ASSETS_DIR};
};

TEST_F(ComputerBattleReplayTest, RecordedBattlesReplayToTheSameHashesAndTheSameBattle) {
  for (auto setUp : {ComputerBattle::SetUp::Default, ComputerBattle::SetUp::HeroLess, ComputerBattle::SetUp::Ruins,
                     ComputerBattle::SetUp::BotFight, ComputerBattle::SetUp::Mixed}) {
    // Mixed seed 707049 locks and ends by the computer giving up.
    std::vector<std::uint64_t> seeds = {3u, 11u};
    if (setUp == ComputerBattle::SetUp::Mixed) seeds.push_back(707049u);
    for (const std::uint64_t seed : seeds) {
      SCOPED_TRACE(std::string(ComputerBattle::SetUpName(setUp)) + " seed " + std::to_string(seed));
      BattleRecord record;
      const ComputerBattle::Result played = Record(setUp, seed, record);
      ASSERT_TRUE(played.passed()) << Failures(played);
      EXPECT_EQ(record.seed, seed);
      EXPECT_EQ(record.setUp, ComputerBattle::SetUpName(setUp));
      EXPECT_EQ(record.finalHash, played.finalHash);
      ASSERT_GT(record.entries.size(), 4u);

      // Through the text form, as battle-sim keeps it.
      const auto read = BattleRecord::ParseAll(record.Text(), nullptr);
      ASSERT_TRUE(read.has_value());
      ASSERT_EQ(read->size(), 1u);
      const ComputerBattle::Result again = Replay(read->front());
      ASSERT_TRUE(again.passed()) << Failures(again);
      EXPECT_GT(again.actionsChecked, 0u);
      EXPECT_EQ(again.finalHash, played.finalHash);
      EXPECT_EQ(again.eventLog, played.eventLog);
      EXPECT_EQ(again.battleEvents, played.battleEvents);
      EXPECT_EQ(again.turns, played.turns);
      EXPECT_EQ(again.frames, played.frames);
      EXPECT_EQ(again.playerWon, played.playerWon);
      EXPECT_EQ(again.surrendered, played.surrendered);
      EXPECT_EQ(played.surrendered, seed == 707049u);
    }
  }
}

TEST_F(ComputerBattleReplayTest, EqualSeedsGiveEqualHashesAfterEveryAction) {
  BattleRecord first;
  BattleRecord second;
  Record(ComputerBattle::SetUp::Mixed, 7, first);
  Record(ComputerBattle::SetUp::Mixed, 7, second);
  EXPECT_EQ(first, second);
  BattleRecord other;
  Record(ComputerBattle::SetUp::Mixed, 8, other);
  EXPECT_NE(other.finalHash, first.finalHash);
}

TEST_F(ComputerBattleReplayTest, AReplayThatGoesAnotherWayFailsWhereItDiffers) {
  BattleRecord record;
  ASSERT_TRUE(Record(ComputerBattle::SetUp::Default, 5, record).passed());
  std::size_t firstAction = 0;
  while (record.entries[firstAction].type != BattleRecord::Entry::Type::Action) ++firstAction;

  // A hash written wrongly.
  BattleRecord wrongHash = record;
  wrongHash.entries[firstAction].hash ^= 1;
  ComputerBattle::Result result = Replay(wrongHash);
  EXPECT_FALSE(result.passed());
  ASSERT_FALSE(result.failures.empty());
  EXPECT_NE(result.failures.front().find("entry " + std::to_string(firstAction + 1)), std::string::npos)
      << result.failures.front();

  // Another action in the place of the recorded one: the state after it differs.
  BattleRecord otherAction = record;
  BattleRecord::Entry& entry = otherAction.entries[firstAction];
  entry.action = entry.action && entry.action->kind == BattleAction::Kind::EndTurn ? BattleAction::Draw(entry.player)
                                                                                  : BattleAction::EndTurn(entry.player);
  result = Replay(otherAction);
  EXPECT_FALSE(result.passed());

  // A record cut short.
  BattleRecord cut = record;
  cut.entries.resize(cut.entries.size() / 2);
  result = Replay(cut);
  EXPECT_FALSE(result.passed());

  // A set-up the battles do not know.
  BattleRecord unknown = record;
  unknown.setUp = "given";
  result = Replay(unknown);
  EXPECT_FALSE(result.passed());
}

}  // namespace
}  // namespace vestrel::test
