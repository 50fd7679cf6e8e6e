/*
 * Plays computer battles over the shipped card set, records them and plays them again from the
 * record, expecting the same battle. Record and Replay both go through ComputerBattle::Play and
 * differ only in the options they fill. Named set-ups are rebuilt from their name and seed, while
 * a given battle is first put into the static CombatSettings by Give and travels inside the record
 * as lines of text. The later tests damage a good record and check that the replay fails and says
 * where or why.
 */
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "game/app/ComputerBattle.h"
#include "game/battle/rules/BattleRecord.h"
#include "game/battle/rules/BattleState.h"
#include "game/battle/view/CardController.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/battle/rules/CombatSettingsText.h"
#include "game/campaign/CampaignManager.h"
#include "game/campaign/RuinsManager.h"
#include "game/campaign/TempleManager.h"
#include "game/cards/CardData.h"
#include "game/cards/CardSO.h"
#include "game/general/CampaignSettingsSO.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/RuinsSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/general/TempleSettingsSO.h"
#include "game/saving/data/EnemyData.h"
#include "game/saving/data/SaveMaster.h"

namespace vestrel::test {
namespace {

// One line per failure, then the battle's dump, so that a failed assertion prints what is needed
// to look into it.
std::string Failures(const ComputerBattle::Result& result) {
  std::string text;
  for (const std::string& failure : result.failures) text += failure + "\n";
  return text + result.dump;
}

// A replay is the recorded battle move for move: the same log, events, length and end.
void ExpectSameBattle(const ComputerBattle::Result& again, const ComputerBattle::Result& played) {
  // Without this a replay that compared no action at all could pass the checks below.
  EXPECT_GT(again.actionsChecked, 0u);
  EXPECT_EQ(again.finalHash, played.finalHash);
  EXPECT_EQ(again.eventLog, played.eventLog);
  EXPECT_EQ(again.battleEvents, played.battleEvents);
  EXPECT_EQ(again.turns, played.turns);
  EXPECT_EQ(again.frames, played.frames);
  EXPECT_EQ(again.playerWon, played.playerWon);
  EXPECT_EQ(again.surrendered, played.surrendered);
}

// The battles the home map starts, set up as a new player's would be: the starting hero and deck
// (the deck's cards at deckLevel) against the mode's opponent.
struct GivenBattle {
  // Label for the trace, so that a failure names the battle it came from.
  const char* what;
  GameMode mode;
  BackgroundType background;
  // Passed on as Options::ruinsLevel. Battles outside the ruins use 1.
  int ruinsBuilding;
  // Wanted level for the whole deck. Give lowers it for cards whose maximum is smaller.
  int deckLevel;
  // A function and not a finished EnemyData, because it reads settings from SOLibrary, which each
  // test loads anew.
  std::function<std::optional<EnemyData>()> opponent;
};

const std::vector<GivenBattle>& GivenBattles() {
  // Built once and kept for the whole run. That works across library resets because the entries
  // hold no pointers into the library, only functions that ask for it when called.
  static const std::vector<GivenBattle> battles{
      {"campaign level 5", GameMode::Campaign, BackgroundType::Jungle, 1, 1,
       [] { return CampaignManager::GetEnemyData(*SOLibrary::campaignSettings(), 5); }},
      {"temple floor 2", GameMode::Temple, BackgroundType::Temple, 1, 1,
       [] { return TempleManager::GetEnemyData(*SOLibrary::templeSettings(), 2); }},
      {"ruins challenge 3", GameMode::Ruins, BackgroundType::Ruins, 1, 1,
       [] { return std::optional<EnemyData>(RuinsManager::GetEnemyData(*SOLibrary::ruinsSettings(), 3)); }},
      {"ruins challenge 2, building 3, cards at level 4", GameMode::Ruins, BackgroundType::Ruins, 3, 4,
       [] { return std::optional<EnemyData>(RuinsManager::GetEnemyData(*SOLibrary::ruinsSettings(), 2)); }},
  };
  return battles;
}

// Puts the battle into CombatSettings, where a set-up of kind Given finds it. Returns false,
// leaving CombatSettings as it was, when the settings, the starting hero or the opponent is
// missing.
bool Give(const GivenBattle& battle) {
  const GlobalSettingsSO* global = SOLibrary::globalSettings();
  const std::optional<EnemyData> opponent = battle.opponent();
  if (global == nullptr || global->startingHero() == nullptr || !opponent) return false;
  auto deck = std::make_shared<std::vector<CardData>>();
  for (const CardSO* card : global->GetStartingDeck()) {
    // With deckLevel 4, a card whose maximum is 3 enters at 3 and one whose maximum is 10 enters
    // at 4.
    if (card != nullptr) deck->emplace_back(card->objectName(), std::min(battle.deckLevel, card->maxLevel()), -1);
  }
  // Clears the previous battle first, so that nothing of it can leak into this one.
  CombatSettings::ResetStatics();
  CombatSettings::Set(battle.mode, global->startingHero(), 1, std::move(deck), *opponent, battle.background, 0, 0);
  return true;
}

// The given values are a list of pairs, so a key may occur more than once. The first one wins, and
// a missing key yields an empty string.
std::string ValueOf(const BattleRecord& record, const std::string& key) {
  for (const auto& [name, value] : record.given) {
    if (name == key) return value;
  }
  return {};
}

// Recorded battles over the shipped card set, played again from their records.
class ComputerBattleReplayTest : public testing::Test {
protected:
  // Starts from empty statics, then loads the shipped assets. A failed load is fatal, and the test
  // body is skipped.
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
  // Plays a fresh battle and fills the caller's record through a pointer, so the record has to
  // live until Play returns.
  ComputerBattle::Result Record(ComputerBattle::SetUp setUp, std::uint64_t seed, BattleRecord& record) {
    ComputerBattle::Options options;
    options.setUp = setUp;
    options.seed = seed;
    options.record = &record;
    return ComputerBattle::Play(resources, options);
  }
  // Sets nothing but the record: set-up and seed must come from it, as they would for a record
  // read from a file.
  ComputerBattle::Result Replay(const BattleRecord& record) {
    ComputerBattle::Options options;
    options.replay = &record;
    return ComputerBattle::Play(resources, options);
  }
  // A member, so it is destroyed only after TearDown has reset the library that was loaded from
  // it.
  engine::Resources resources{VESTREL_ASSETS_DIR};
};

TEST_F(ComputerBattleReplayTest, RecordedBattlesReplayToTheSameHashesAndTheSameBattle) {
  for (auto setUp : {ComputerBattle::SetUp::Default, ComputerBattle::SetUp::HeroLess, ComputerBattle::SetUp::Ruins,
                     ComputerBattle::SetUp::BotFight, ComputerBattle::SetUp::Mixed}) {
    // Mixed seed 707049 locks and ends by the computer giving up.
    std::vector<std::uint64_t> seeds = {3u, 11u};
    // Mixed therefore plays three seeds and the other four set-ups two each, 11 battles in all.
    if (setUp == ComputerBattle::SetUp::Mixed) seeds.push_back(707049u);
    for (const std::uint64_t seed : seeds) {
      SCOPED_TRACE(std::string(ComputerBattle::SetUpName(setUp)) + " seed " + std::to_string(seed));
      BattleRecord record;
      const ComputerBattle::Result played = Record(setUp, seed, record);
      // Fatal, since replaying a battle that already failed would only add noise.
      ASSERT_TRUE(played.passed()) << Failures(played);
      EXPECT_EQ(record.seed, seed);
      EXPECT_EQ(record.setUp, ComputerBattle::SetUpName(setUp));
      EXPECT_EQ(record.finalHash, played.finalHash);
      // Makes sure that the replay has a real course of play to follow.
      ASSERT_GT(record.entries.size(), 4u);

      // Through the text form, as battle-sim keeps it.
      const auto read = BattleRecord::ParseAll(record.Text(), nullptr);
      ASSERT_TRUE(read.has_value());
      ASSERT_EQ(read->size(), 1u);
      const ComputerBattle::Result again = Replay(read->front());
      ASSERT_TRUE(again.passed()) << Failures(again);
      ExpectSameBattle(again, played);
      // Among these seeds only 707049 may end by surrender, so a battle that starts giving up
      // under another seed is caught as well.
      EXPECT_EQ(played.surrendered, seed == 707049u);
      // A named set-up needs nothing but its name.
      EXPECT_TRUE(record.given.empty());
    }
  }
}

TEST_F(ComputerBattleReplayTest, GivenBattlesOfTheHomeMapReplayFromTheirRecordAlone) {
  for (const GivenBattle& battle : GivenBattles()) {
    for (const std::uint64_t seed : {1u, 6u}) {
      SCOPED_TRACE(std::string(battle.what) + " seed " + std::to_string(seed));
      // Called again for each seed, because the reset further down and the replay itself leave
      // CombatSettings empty.
      ASSERT_TRUE(Give(battle));
      BattleRecord record;
      ComputerBattle::Options options;
      options.setUp = ComputerBattle::SetUp::Given;
      options.seed = seed;
      options.ruinsLevel = battle.ruinsBuilding;
      options.record = &record;
      const ComputerBattle::Result played = ComputerBattle::Play(resources, options);
      ASSERT_TRUE(played.passed()) << Failures(played);
      EXPECT_EQ(record.setUp, "given");
      EXPECT_EQ(record.ruinsLevel, battle.ruinsBuilding);
      // The mode is written as the number of its enum value, so renumbering GameMode would change
      // what stored records mean.
      EXPECT_EQ(ValueOf(record, "game-mode"), std::to_string(static_cast<int>(battle.mode)));
      CombatSettings::Values reread;
      std::string error;
      ASSERT_TRUE(CombatSettingsText::Read(record.given, reread, &error)) << error;
      // Reading the lines and writing them out again must give the same lines in the same order,
      // which shows that no value is lost or altered on the way.
      EXPECT_EQ(CombatSettingsText::Lines(reread), record.given);

      // Another set-up left behind: the record's own must be the one played.
      CombatSettings::ResetStatics();
      const auto read = BattleRecord::ParseAll(record.Text(), &error);
      ASSERT_TRUE(read.has_value()) << error;
      ASSERT_EQ(read->size(), 1u);
      // Compares whole records, so the text form has to keep the entries and the given values
      // alike.
      EXPECT_EQ(read->front(), record);
      const ComputerBattle::Result again = Replay(read->front());
      ASSERT_TRUE(again.passed()) << Failures(again);
      ExpectSameBattle(again, played);
      EXPECT_FALSE(CombatSettings::playerCards()) << "the replay left its set-up behind";
    }
  }
}

TEST_F(ComputerBattleReplayTest, AGivenRecordThatCannotBuildItsBattleSaysWhy) {
  ASSERT_TRUE(Give(GivenBattles().front()));
  BattleRecord record;
  ComputerBattle::Options options;
  options.setUp = ComputerBattle::SetUp::Given;
  options.seed = 2;
  options.record = &record;
  // The record is good before it is damaged, so each failure below comes from the damage alone.
  ASSERT_TRUE(ComputerBattle::Play(resources, options).passed());
  CombatSettings::ResetStatics();
  // Returns a copy with the first line of that key replaced. For "player-card" this spoils one
  // card and leaves any further ones as they were. The record itself is not touched.
  const auto with = [&record](const std::string& key, const std::string& value) {
    BattleRecord changed = record;
    for (auto& [name, held] : changed.given) {
      if (name == key) {
        held = value;
        break;
      }
    }
    return changed;
  };
  BattleRecord old = record;
  old.given.clear();
  BattleRecord lacking = record;
  std::erase_if(lacking.given, [](const auto& line) { return line.first == "starting-energy"; });
  BattleRecord unknown = record;
  unknown.given.emplace_back("weather", "rain");
  // Each damaged record is paired with a part of the message it must cause. "Ghost 1 -1" has the
  // right form and fails at the lookup, while "Jaguar" lacks its level and effect and fails while
  // being read.
  const std::vector<std::pair<BattleRecord, std::string>> damaged{
      {old, "\"given\" without its values"},
      {lacking, "has no starting-energy"},
      {unknown, "unknown set-up value \"weather\""},
      {with("player-hero", "Nobody"), "player-hero \"Nobody\" is not in the asset library"},
      {with("game-mode", "9"), "\"9\" is not a game-mode"},
      {with("player-card", "Ghost 1 -1"), "player-card \"Ghost\" is not in the asset library"},
      {with("enemy-card", "Jaguar"), "enemy-card \"Jaguar\" is not a name, a level and an effect"},
  };
  for (const auto& [broken, why] : damaged) {
    SCOPED_TRACE(why);
    const ComputerBattle::Result result = Replay(broken);
    EXPECT_FALSE(result.passed());
    ASSERT_FALSE(result.failures.empty());
    // rfind with position 0 can only match at the start, so this asks whether the message begins
    // with "replay: ".
    EXPECT_EQ(result.failures.front().rfind("replay: ", 0), 0u) << result.failures.front();
    EXPECT_NE(result.failures.front().find(why), std::string::npos) << result.failures.front();
    // Even a battle that was never built has to leave something to print.
    EXPECT_FALSE(result.dump.empty());
  }
}

TEST_F(ComputerBattleReplayTest, EqualSeedsGiveEqualHashesAfterEveryAction) {
  BattleRecord first;
  BattleRecord second;
  Record(ComputerBattle::SetUp::Mixed, 7, first);
  Record(ComputerBattle::SetUp::Mixed, 7, second);
  // Compares the complete records, so the hash after each action has to agree and not just the
  // last one.
  EXPECT_EQ(first, second);
  BattleRecord other;
  Record(ComputerBattle::SetUp::Mixed, 8, other);
  // Shows that the hash does depend on the course of the battle. A constant hash would pass the
  // comparison above.
  EXPECT_NE(other.finalHash, first.finalHash);
}

TEST_F(ComputerBattleReplayTest, AReplayThatGoesAnotherWayFailsWhereItDiffers) {
  BattleRecord record;
  ASSERT_TRUE(Record(ComputerBattle::SetUp::Default, 5, record).passed());
  // Entries are of several types. The cases below need the first one that holds an action.
  std::size_t firstAction = 0;
  while (record.entries[firstAction].type != BattleRecord::Entry::Type::Action) ++firstAction;

  // A hash written wrongly.
  BattleRecord wrongHash = record;
  // Flips the lowest bit, which gives a different hash whatever the recorded one was.
  wrongHash.entries[firstAction].hash ^= 1;
  ComputerBattle::Result result = Replay(wrongHash);
  EXPECT_FALSE(result.passed());
  ASSERT_FALSE(result.failures.empty());
  // Messages count entries from 1: index 2 is reported as "entry 3".
  EXPECT_NE(result.failures.front().find("entry " + std::to_string(firstAction + 1)), std::string::npos)
      << result.failures.front();

  // Another action in the place of the recorded one: the state after it differs.
  BattleRecord otherAction = record;
  BattleRecord::Entry& entry = otherAction.entries[firstAction];
  // Ends the turn unless that is what was recorded, in which case it draws. The replacement thus
  // differs in kind from the recorded action, while the entry keeps its old hash.
  entry.action = entry.action && entry.action->kind == BattleAction::Kind::EndTurn ? BattleAction::Draw(entry.player)
                                                                                  : BattleAction::EndTurn(entry.player);
  result = Replay(otherAction);
  EXPECT_FALSE(result.passed());

  // A record cut short.
  BattleRecord cut = record;
  // Keeps the first half, rounded down: 9 entries become 4. What remains is correct, so the replay
  // can only fail by running out of entries.
  cut.entries.resize(cut.entries.size() / 2);
  result = Replay(cut);
  EXPECT_FALSE(result.passed());
  ASSERT_FALSE(result.failures.empty());
  EXPECT_NE(result.failures.front().find("the record ended before"), std::string::npos) << result.failures.front();

  // A set-up the battles do not know, and a given one without the set-up it was given.
  for (const char* name : {"sandbox", "given"}) {
    BattleRecord unknown = record;
    unknown.setUp = name;
    result = Replay(unknown);
    EXPECT_FALSE(result.passed());
    ASSERT_FALSE(result.failures.empty());
    EXPECT_NE(result.failures.front().find("replay: "), std::string::npos);
    // The prefix alone is 8 characters long. A longer message means that a reason follows it.
    EXPECT_GT(result.failures.front().size(), std::string("replay: ").size());
  }
}

}  // namespace
}  // namespace vestrel::test
