/*
 * Checks how the computer narrows a list of possible targets to one. Creatures are placed on a
 * SkillBoard, and ComputerTargetChoice::Pick gets a choice, the candidates, the attacker and the
 * acting side; the tests compare the pointer that comes back. The last test takes the longer path,
 * from a skill queued on the attacker through the battle's target selector to a callback that
 * receives the chosen list. Damage has to be dealt before the pick, because the health choices
 * read the creatures as they stand at that moment.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/cards/ActiveSkillSO.h"
#include "game/combat/SkillBoard.h"
#include "game/battle/view/TargetSelector.h"
#include "game/battle/view/skills/ComputerTargetChoice.h"

namespace vestrel::test {
namespace {

class ComputerTargetChoiceTest : public SkillContentTest {};

// The computer (the enemy side) attacks with a melee creature from its slot 2. The player's board:
// a flier at 2 health, a scout at full health (8), a warrior at half health (6) facing the attacker.
TEST_F(ComputerTargetChoiceTest, EachChoiceFiltersThenPicks) {
  SkillBoard board;
  ASSERT_TRUE(board.started);
  VestrelCard* harpy = board.Place(board.player, 0, "Harpy");
  VestrelCard* scout = board.Place(board.player, 1, "EagleScout");
  VestrelCard* warrior = board.Place(board.player, 2, "JaguarWarrior");
  // At 2 health the flier would win by plain health, so a LowestHealth pick of the warrior proves
  // the filter ran first: 2 is dropped, then 6 beats 8.
  harpy->cardBattleData()->TakeDamage(8);
  warrior->cardBattleData()->TakeDamage(6);
  VestrelCard* attacker = board.Place(board.enemy, 2, "JaguarWarrior");
  const std::vector<IDamageable*> players{harpy, scout, warrior};

  struct Case {
    const char* name;
    AiTargetChoice choice;
    // Null leaves the reach of a melee attacker out of the pick, so the flier counts like the
    // others.
    VestrelCard* attacker;
    std::vector<IDamageable*> candidates;
    IDamageable* pick;
  };
  // By percentage the warrior stands at 6 of 12 and the scout at 8 of 8, so the warrior wins once
  // the flier is dropped. In the column row the flier is out of reach and the warrior shares slot
  // 2 with the attacker, which leaves the scout. The silence choice does not apply the reach
  // filter: it returns the flier even for a melee attacker.
  const std::vector<Case> cases{
      {"none: the first the attacker can hurt", AiTargetChoice::None, attacker, players, scout},
      {"none without an attacker: the first", AiTargetChoice::None, nullptr, players, harpy},
      {"lowest health skips the flier a melee attacker cannot reach", AiTargetChoice::LowestHealth, attacker, players, warrior},
      {"a lone flier stays the target", AiTargetChoice::LowestHealth, attacker, {harpy}, harpy},
      {"lowest health percentage", AiTargetChoice::LowestHealthPercentage, attacker, players, warrior},
      {"an equal health picks the earliest", AiTargetChoice::LowestHealth, nullptr, {scout, harpy, scout}, harpy},
      {"without an ally in the column: the warrior faces the attacker", AiTargetChoice::WithoutAllyInColumn, attacker,
       players, scout},
      {"a silence goes to the trait worth silencing", AiTargetChoice::RandomSilenceTarget, attacker, players, harpy},
      {"the silence filter keeps the last when none is worth it", AiTargetChoice::RandomSilenceTarget, nullptr,
       {scout, warrior}, warrior},
      {"an unknown choice counts as none", static_cast<AiTargetChoice>(42), attacker, players, scout},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ComputerTargetChoice::Pick(c.choice, c.candidates, c.attacker, board.enemy, seeded), c.pick);
  }
  // With no candidates the result is null, so a caller has to be ready for it.
  EXPECT_EQ(ComputerTargetChoice::Pick(AiTargetChoice::LowestHealth, {}, attacker, board.enemy, seeded), nullptr);

  // A random pick does not filter: the flier comes up too.
  std::set<IDamageable*> drawn;
  // With even odds, 40 draws miss one of three targets with a chance of about 3 * (2/3)^40, less
  // than one in a million.
  for (int i = 0; i < 40; ++i) drawn.insert(ComputerTargetChoice::Pick(AiTargetChoice::Random, players, attacker, board.enemy, seeded));
  EXPECT_EQ(drawn.size(), 3u);
}

TEST_F(ComputerTargetChoiceTest, AnAllyNotEnragedIsOneOfTheComputersOwn) {
  SkillBoard board;
  ASSERT_TRUE(board.started);
  VestrelCard* angry = board.Place(board.enemy, 0, "JaguarWarrior");
  VestrelCard* calm = board.Place(board.enemy, 1, "EagleScout");
  VestrelCard* players = board.Place(board.player, 0, "EagleScout");
  angry->SetEnraged(2);
  for (int i = 0; i < 10; ++i) {
    // One correct draw could be luck, hence ten. The enraged creature drops out by its state and
    // the player's scout by its side, which leaves one valid answer.
    EXPECT_EQ(ComputerTargetChoice::Pick(AiTargetChoice::RandomAllyNotEnraged, {angry, players, calm}, nullptr,
                                         board.enemy, seeded),
              calm);
  }
}

TEST_F(ComputerTargetChoiceTest, TheComputersSkillsPickThroughTheSelector) {
  SkillBoard board;
  ASSERT_TRUE(board.started);
  VestrelCard* harpy = board.Place(board.player, 0, "Harpy");
  VestrelCard* scout = board.Place(board.player, 1, "EagleScout");
  harpy->cardBattleData()->TakeDamage(8);
  VestrelCard* attacker = board.Place(board.enemy, 0, "JaguarWarrior");
  // The request below carries no choice of its own; the queued skill supplies it.
  attacker->cardBattleData()->AddSkillToExecute(SOLibrary::meleeAttack());  // lowest health
  ASSERT_EQ(SOLibrary::meleeAttack()->aiTargetChoice(), AiTargetChoice::LowestHealth);
  std::vector<IDamageable*> chosen;
  // The result is read straight after this call without settling the battle, so the callback has
  // to run before RequestTarget returns. If it did not, the list would still be empty and the
  // comparison would fail.
  board.battle->targetSelector->RequestTarget(attacker, board.enemy, true,
                                              [&chosen](std::vector<IDamageable*> targets) { chosen = std::move(targets); });
  EXPECT_EQ(chosen, (std::vector<IDamageable*>{scout})) << "the melee attacker leaves the flier alone";
}

}  // namespace
}  // namespace vestrel::test
