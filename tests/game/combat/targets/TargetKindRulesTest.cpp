/*
 * Checks, kind by kind, which targets a target definition lists on a known board, in which order,
 * whether the player chooses among them, and whether the kind counts as available or useful. The
 * tests place creatures, look a definition up by its name and pass it with a side and an optional
 * source creature to PossibleTargets. Tables hold the expected results, and the registered kinds
 * are walked as well, so a new kind without a row or without board rules fails. Further tests
 * cover empty boards, a missing source, duel randomness and the place of the selection frame.
 */
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/LogCapture.h"
#include "game/battle/view/ComponentEffectBattle.h"
#include "game/combat/SkillBoard.h"
#include "game/battle/kinds/targets/TargetDefinitionKinds.h"

namespace vestrel::test {
namespace {

class TargetKindRulesTest : public SkillBoardTest {};

// Names the candidates so a table can say which ones it expects.
struct Named {
  std::map<const IDamageable*, std::string> names;
  std::vector<std::string> operator()(const std::vector<IDamageable*>& list) const {
    std::vector<std::string> out;
    for (const IDamageable* entry : list) {
      const auto found = names.find(entry);
      // An unknown candidate becomes "?" instead of being left out, so an unexpected target breaks
      // the comparison.
      out.push_back(found == names.end() ? "?" : found->second);
    }
    return out;
  }
};

using Names = std::vector<std::string>;

// Own slots: p0 (the source), p1 enraged, slot 2 empty; enemy slots: e0, e1 enraged, e2, with e0
// killed but not yet taken to the graveyard. No counter is set.
TEST_F(TargetKindRulesTest, EveryKindListsItsCandidatesInOrderWithItsChoiceAndUsefulness) {
  SkillBoard board;
  ASSERT_TRUE(board.started) << board.battle->Dump();
  VestrelCard* p0 = board.Place(board.player, 0, "JaguarWarrior");
  VestrelCard* p1 = board.Place(board.player, 1, "EagleScout");
  VestrelCard* e0 = board.Place(board.enemy, 0, "EagleScout");
  VestrelCard* e1 = board.Place(board.enemy, 1, "JaguarWarrior");
  VestrelCard* e2 = board.Place(board.enemy, 2, "StoneGolem");
  // One creature on each side is enraged, so the kinds that leave out enraged creatures have
  // something to drop in both rows.
  p1->cardBattleData()->SetEnraged(2);
  e1->cardBattleData()->SetEnraged(2);
  e0->cardBattleData()->TakeDamage(1000);
  Named named{{{p0, "p0"}, {p1, "p1"}, {e0, "e0"}, {e1, "e1"}, {e2, "e2"},
               {board.Hero(board.player), "ph"}, {board.Hero(board.enemy), "eh"}}};

  struct Case {
    const char* kind;
    Names candidates;
    bool choice;
    bool available;
  };
  // Order is part of the expectation. AllCreatures goes slot by slot with the own creature first,
  // p0, e0, p1, e1, e2, while AnyCreature lists the whole own row and then the enemy row. The
  // killed e0 is still listed because it has not left its slot, and the kinds that also allow the
  // avatar leave the enemy hero out while creatures stand there.
  const std::vector<Case> cases{
      {"AllAllyCreatures", {"p0", "p1"}, false, true},
      {"AllCreatures", {"p0", "e0", "p1", "e1", "e2"}, false, true},
      {"AllEnemyCreatures", {"e0", "e1", "e2"}, false, true},
      {"AllEnemyCreaturesOrAvatar", {"e0", "e1", "e2"}, false, true},
      {"AllOtherCreatures", {"e0", "p1", "e1", "e2"}, false, true},
      {"AllyAvatar", {"ph"}, false, true},
      {"AllyCounter", {}, false, false},
      {"AllyCreature", {"p0", "p1"}, true, true},
      {"AllyCreatureNotEnraged", {"p0"}, false, true},
      {"AnyCreature", {"p0", "p1", "e0", "e1", "e2"}, true, true},
      {"AnyCreatureExceptSelf", {"p1", "e0", "e1", "e2"}, true, true},
      {"AnyCreatureNotEnraged", {"p0", "e0", "e2"}, true, true},
      {"EnemyAvatar", {"eh"}, false, true},
      {"EnemyCreature", {"e0", "e1", "e2"}, true, true},
      {"EnemyCreatureColumn", {"e0", "e1", "e2"}, true, true},
      {"EnemyCreatureOrAvatar", {"e0", "e1", "e2"}, true, true},
      {"Self", {"p0"}, false, true},
      {"NoTarget", {}, false, false},
      {"AttackedCreatures", {}, false, true},
      {"TriggerSourceCreature", {}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const auto definition = SkillBoard::Target(c.kind);
    ASSERT_NE(definition, nullptr);
    // Starts as the opposite of the expected value, so a call that forgot to write it would fail.
    bool choice = !c.choice;
    EXPECT_EQ(named(ComponentEffectBattle::PossibleTargets(*definition, board.player, p0, true, choice)), c.candidates);
    EXPECT_EQ(choice, c.choice);
    // Availability is a question of its own: AttackedCreatures lists nothing and is available,
    // while NoTarget lists nothing and is not.
    EXPECT_EQ(definition->TargetIsAvailable(ComponentEffectBattle(p0, board.player)), c.available);
  }
  // A random pick has no fixed row in the table; it must be exactly one of the three enemies,
  // already decided, so there is no choice left for the player.
  for (const char* kind : {"RandomEnemyCreature", "RandomEnemyCreatureOrAvatar"}) {
    SCOPED_TRACE(kind);
    bool choice = true;
    const Names picked = named(ComponentEffectBattle::PossibleTargets(*SkillBoard::Target(kind), board.player, p0, true, choice));
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_TRUE(picked[0] == "e0" || picked[0] == "e1" || picked[0] == "e2") << picked[0];
    EXPECT_FALSE(choice);
  }
  // Every kind of the one list has its row here.
  std::set<std::string> covered{"RandomEnemyCreature", "RandomEnemyCreatureOrAvatar"};
  for (const Case& c : cases) covered.insert(c.kind);
  // A kind added to the list of tags without a row above fails here by name.
  for (const std::string_view kind : TargetDefinitionKinds::Tags()) {
    EXPECT_TRUE(covered.count(std::string(kind)) == 1) << "no row for " << kind;
  }
}

TEST_F(TargetKindRulesTest, AnEmptyEnemyBoardLeavesThePortraitOrNothing) {
  SkillBoard board;
  ASSERT_TRUE(board.started);
  VestrelCard* own = board.Place(board.player, 1, "JaguarWarrior");
  HeroAvatar* enemyHero = board.Hero(board.enemy);
  struct Case {
    const char* kind;
    std::vector<IDamageable*> candidates;
    bool useful;
  };
  // Useful does not follow from the candidates: EnemyCreature lists none and is useful,
  // AllCreatures lists the own creature and is not. The kinds that allow the avatar fall back to
  // the enemy hero now that no creature stands there.
  const std::vector<Case> cases{
      {"EnemyCreatureOrAvatar", {enemyHero}, true},
      {"AllEnemyCreaturesOrAvatar", {enemyHero}, true},
      {"RandomEnemyCreatureOrAvatar", {enemyHero}, true},
      {"RandomEnemyCreature", {}, true},
      {"EnemyCreature", {}, true},
      {"AllEnemyCreatures", {}, false},
      {"AllCreatures", {own}, false},
      {"AllOtherCreatures", {}, false},
      {"AllAllyCreatures", {own}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const auto definition = SkillBoard::Target(c.kind);
    bool choice = false;
    // The source is the own creature, which is why AllOtherCreatures ends up with nothing; the
    // usefulness below is asked without a source.
    EXPECT_EQ(ComponentEffectBattle::PossibleTargets(*definition, board.player, own, false, choice), c.candidates);
    EXPECT_EQ(definition->IsUsefulAsTarget(ComponentEffectBattle(nullptr, board.player)), c.useful);
  }
  // With no own creature the ally-wide kind is not worth a skill.
  board.player->allyField()->creatureFieldCards()[1]->vestrelCard()->RemoveCardData();
  EXPECT_FALSE(SkillBoard::Target("AllAllyCreatures")->IsUsefulAsTarget(ComponentEffectBattle(nullptr, board.player)));
}

TEST_F(TargetKindRulesTest, WithoutASourceSelfListsNothingAndTheExceptKindsRemoveNothing) {
  SkillBoard board;
  ASSERT_TRUE(board.started);
  VestrelCard* own = board.Place(board.player, 0, "JaguarWarrior");
  VestrelCard* foe = board.Place(board.enemy, 0, "EagleScout");
  bool choice = true;
  EXPECT_TRUE(ComponentEffectBattle::PossibleTargets(*SkillBoard::Target("Self"), board.player, nullptr, false, choice).empty());
  EXPECT_FALSE(SkillBoard::Target("Self")->TargetIsAvailable(ComponentEffectBattle(nullptr, board.player)));
  EXPECT_EQ(ComponentEffectBattle::PossibleTargets(*SkillBoard::Target("AllOtherCreatures"), board.player, nullptr, false, choice),
            (std::vector<IDamageable*>{own, foe}));
  EXPECT_EQ(ComponentEffectBattle::PossibleTargets(*SkillBoard::Target("AnyCreatureExceptSelf"), board.player, nullptr, false, choice),
            (std::vector<IDamageable*>{own, foe}));
  // The source here is an enemy creature while the asking side is still the player: the kind
  // leaves out the source itself, whichever row it stands in.
  EXPECT_EQ(ComponentEffectBattle::PossibleTargets(*SkillBoard::Target("AnyCreatureExceptSelf"), board.player, foe, false, choice),
            (std::vector<IDamageable*>{own}));
  // A set counter is the ally counter kind's one target.
  VestrelCard* counter = board.PlaceCounter(board.player, "MirrorVeil");
  EXPECT_EQ(ComponentEffectBattle::PossibleTargets(*SkillBoard::Target("AllyCounter"), board.player, nullptr, false, choice),
            (std::vector<IDamageable*>{counter}));
}

TEST_F(TargetKindRulesTest, RandomPicksInADuelComeFromTheSidesGeneratorAlone) {
  SkillBoard board;
  ASSERT_TRUE(board.started);
  for (int slot = 0; slot < 3; ++slot) board.Place(board.enemy, slot, "EagleScout");
  const auto definition = SkillBoard::Target("RandomEnemyCreature");
  // The side's generator is set anew before each pick, so the result depends on the seed and the
  // board, not on earlier picks.
  const auto pickWithSeed = [&](std::uint64_t seed) {
    board.player->SetSyncedRnd(seed);
    bool choice = false;
    return ComponentEffectBattle::PossibleTargets(*definition, board.player, nullptr, true, choice).at(0);
  };
  // A copy in the same state as the fixture's source. If a synced pick drew from that source, the
  // two would be out of step and the next numbers compared at the end would differ.
  RandomSource untouched = seeded;
  std::vector<IDamageable*> picks;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    IDamageable* first = pickWithSeed(seed);
    EXPECT_EQ(pickWithSeed(seed), first) << "the same generator state picks the same creature on both devices";
    picks.push_back(first);
  }
  // Twelve seeds over three creatures must give at least two different picks; without this a
  // function that returned the first creature each time would pass.
  EXPECT_GT(std::set<IDamageable*>(picks.begin(), picks.end()).size(), 1u) << "the pick does vary with the seed";
  EXPECT_EQ(seeded.NextUInt(), untouched.NextUInt()) << "synced picks leave the engine's source alone";
}

TEST_F(TargetKindRulesTest, FrameCentresAndSizesFollowTheBoards) {
  SkillBoard board;
  ASSERT_TRUE(board.started);
  const engine::Vector3 own = board.player->allyField()->GetCreatureCenterPosition();
  const engine::Vector3 foe = board.enemy->allyField()->GetCreatureCenterPosition();
  // If both rows had the same height, the table below could not tell an own centre from an enemy
  // one.
  ASSERT_NE(own.y, foe.y);
  struct Case {
    const char* kind;
    float y;
    bool tall;
    bool column;
  };
  // The middle is taken from the two field objects, not from the creature centres read above.
  const float between = (board.player->allyField()->gameObject().transform().position().y +
                         board.enemy->allyField()->gameObject().transform().position().y) * 0.5f;
  // The kinds that can offer creatures of both rows sit in the middle and use the tall window; one
  // kind asks for the creature across. The enemy avatar's centre is expected at 0.
  const std::vector<Case> cases{
      {"AllyCreature", own.y, false, false},          {"AllyCreatureNotEnraged", own.y, false, false},
      {"AllAllyCreatures", own.y, false, false},      {"EnemyCreature", foe.y, false, false},
      {"EnemyCreatureColumn", foe.y, false, true},    {"EnemyCreatureOrAvatar", foe.y, false, false},
      {"AllEnemyCreatures", foe.y, false, false},     {"AllEnemyCreaturesOrAvatar", foe.y, false, false},
      {"AnyCreature", between, true, false},          {"AnyCreatureExceptSelf", between, true, false},
      {"AnyCreatureNotEnraged", between, true, false}, {"EnemyAvatar", 0.0f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const auto definition = SkillBoard::Target(c.kind);
    // No source is passed, so the centre has to come from the side and its boards alone.
    EXPECT_FLOAT_EQ(definition->GetTargetsCenterPosition(ComponentEffectBattle(nullptr, board.player)).y, c.y);
    EXPECT_EQ(definition->UseAnyCreatureWindowSize(), c.tall);
    EXPECT_EQ(definition->GetAddColumnTarget(), c.column);
  }
}

// The counter kinds share one rule: asked for candidates on a full board they list none and say
// which kind was asked, yet they stay available, since the counter supplies the targets.
TEST_F(TargetKindRulesTest, TheCounterKindsListNothingWhenAskedAndNameTheKindAsked) {
  SkillBoard board;
  ASSERT_TRUE(board.started);
  VestrelCard* source = board.Place(board.player, 0, "JaguarWarrior");
  board.Place(board.enemy, 0, "EagleScout");
  for (const char* kind : {"AttackedCreatures", "TriggerSourceCreature"}) {
    SCOPED_TRACE(kind);
    const auto definition = SkillBoard::Target(kind);
    ASSERT_NE(definition, nullptr);
    // Opened anew for each kind, so the message for the first cannot satisfy the check for the
    // second.
    engine::LogCapture log;
    // Starts as true, so the false expected below proves that the call wrote it.
    bool choice = true;
    EXPECT_TRUE(ComponentEffectBattle::PossibleTargets(*definition, board.player, source, true, choice).empty());
    EXPECT_FALSE(choice);
    EXPECT_TRUE(log.Contains(fmt::format("Target kind \"{}\" is filled by the counter", kind), spdlog::level::err))
        << log.text();
    // Available even without a source creature.
    EXPECT_TRUE(definition->TargetIsAvailable(ComponentEffectBattle(nullptr, board.player)));
  }
}

TEST_F(TargetKindRulesTest, EveryRegisteredKindHasItsBoardRules) {
  SkillBoard board;
  ASSERT_TRUE(board.started);
  board.Place(board.enemy, 0, "EagleScout");
  VestrelCard* source = board.Place(board.player, 0, "JaguarWarrior");
  engine::LogCapture log;
  // This walks the registry, not the tag list used for the table, and ignores the returned
  // targets: only the log decides. The counter kinds log an error of their own here, but its text
  // differs from the one searched for.
  for (const std::string& kind : TargetDefinition::Registry().Kinds()) {
    bool choice = false;
    ComponentEffectBattle::PossibleTargets(*SkillBoard::Target(kind), board.player, source, false, choice);
  }
  EXPECT_FALSE(log.Contains("has no board rules")) << log.text();
}

}  // namespace
}  // namespace vestrel::test
