/*
 * Pins the numbers that cards of the three kinds report without loading any content: stats scaled
 * by level, costs, sorting names and upgrade rules. The cards are built directly and given just
 * the fields a test needs, so many expectations describe the defaults of a fresh object. Creature
 * stats come from a base value times a factor for the level, rounded to an integer. Spells and
 * counters report zero for both stats.
 */
#include <limits>

#include <gtest/gtest.h>

#include "game/cards/CounterCardSO.h"
#include "game/cards/CreatureCardSO.h"
#include "game/cards/SpellCardSO.h"
#include "game/general/GlobalSettingsSO.h"

namespace vestrel {
namespace {

// Both stats have base 10, so one table serves health and attack. Level 5 gives the base itself;
// level 2 gives 5.5, which rounds to 6, and level 4 gives 8.5, which rounds to 8.
TEST(CreatureCardSO, HealthOfBaseTenAcrossAndBeyondTheLevelTable) {
  CreatureCardSO creature;
  creature.SetStats(1, 10, 10, CombatStyle::Melee);
  const int expected[] = {4, 6, 7, 8, 10, 11, 12, 13, 14, 15};
  for (int level = 1; level <= 10; ++level) {
    EXPECT_EQ(creature.maxHealth(level), expected[level - 1]) << "level " << level;
    EXPECT_EQ(creature.attackPower(level), expected[level - 1]) << "level " << level;
  }
  // Levels outside the table read its nearest end.
  EXPECT_EQ(creature.maxHealth(0), 4);
  EXPECT_EQ(creature.maxHealth(-3), 4);
  EXPECT_EQ(creature.maxHealth(11), 15);
  EXPECT_EQ(creature.maxHealth(99), 15);
  // Levels come from saves too: the extremes of int clamp like any other level.
  EXPECT_EQ(creature.maxHealth(std::numeric_limits<int>::min()), 4);
  EXPECT_EQ(creature.attackPower(std::numeric_limits<int>::max()), 15);
  // This is the health at the creature's maxLevel of 5, not at the end of the table, where level
  // 10 gives 15.
  EXPECT_EQ(creature.maxLevelMaxHealth(), 10);
}

struct StatCase {
  int base;
  int level;
  int expected;
};

class ScaleStatTies : public testing::TestWithParam<StatCase> {};

// The product has to be rounded to float before it is rounded to an integer. The float nearest
// 0.85 lies slightly above it, so ten times that factor kept in double is about 8.5000002 and
// would round to 9 instead of 8.
TEST_P(ScaleStatTies, SinglePrecisionProductRoundsHalfToEven) {
  const auto& c = GetParam();
  EXPECT_EQ(CreatureCardSO::ScaleStat(c.base, c.level), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Ties, ScaleStatTies,
                         testing::Values(StatCase{15, 6, 16},   // 16.5 -> 16
                                         StatCase{30, 4, 26},   // 25.5 -> 26
                                         StatCase{5, 6, 6},     // 5.5 -> 6
                                         StatCase{2, 1, 1},     // 0.8 -> 1
                                         StatCase{10, 4, 8},    // 0.85f x 10 is exactly 8.5 -> 8
                                         StatCase{0, 10, 0}, StatCase{3, 2, 2}));  // 1.65 -> 2

TEST(CardKinds, CostsStatsAndTypesByKind) {
  CreatureCardSO creature;
  creature.SetObjectName("Jaguar");
  SpellCardSO spell;
  spell.SetObjectName("Fireball");
  spell.SetManaCost(3);
  CounterCardSO counter;
  counter.SetObjectName("Ambush");

  EXPECT_EQ(creature.energyCost(), 1);
  EXPECT_EQ(creature.manaCost(), 0);
  EXPECT_EQ(creature.maxLevel(), 5);
  EXPECT_EQ(spell.energyCost(), 0);
  EXPECT_EQ(spell.manaCost(), 3);
  EXPECT_EQ(counter.energyCost(), 0);
  EXPECT_EQ(counter.manaCost(), 0);
  for (int level : {0, 1, 5, 10}) {
    EXPECT_EQ(spell.maxHealth(level), 0);
    EXPECT_EQ(spell.attackPower(level), 0);
    EXPECT_EQ(counter.maxHealth(level), 0);
    EXPECT_EQ(counter.attackPower(level), 0);
  }
  EXPECT_EQ(creature.cardType(), CardType::Creature);
  EXPECT_EQ(spell.cardType(), CardType::Spell);
  EXPECT_EQ(counter.cardType(), CardType::Counter);
  // Sorting puts creatures, spells and counters apart whatever their names.
  EXPECT_EQ(creature.sortingName(), "1Jaguar");
  EXPECT_EQ(spell.sortingName(), "2Fireball");
  EXPECT_EQ(counter.sortingName(), "3Ambush");
  EXPECT_LT(creature.sortingName(), spell.sortingName());
  EXPECT_LT(spell.sortingName(), counter.sortingName());
  // Without a skill a spell or counter reaches level 1 only, and describes nothing.
  EXPECT_EQ(spell.maxLevel(), 1);
  EXPECT_TRUE(spell.GetEffectDescription(nullptr, true).key().empty());
  EXPECT_TRUE(creature.GetCreatureSkill1Name().key().empty());
  EXPECT_TRUE(creature.GetPassiveSkillDescription(1, true).key().empty());
}

// The copies needed depend on the current level, so level 2 refuses 2 copies and accepts 3. From
// the maximum level on, the answer is no for whatever number of copies, which also covers level 7,
// for which the list has no entry.
TEST(CardKinds, UpgradeNeedsCopiesAndStopsAtTheMaximumLevel) {
  CreatureCardSO creature;
  // Copies needed by current level: 1, 1, 3, 5, 8.
  EXPECT_TRUE(creature.IsUpgradeable(0, 1));
  EXPECT_FALSE(creature.IsUpgradeable(0, 0));
  EXPECT_FALSE(creature.IsUpgradeable(2, 2));
  EXPECT_TRUE(creature.IsUpgradeable(2, 3));
  EXPECT_TRUE(creature.IsUpgradeable(4, 8));
  EXPECT_FALSE(creature.IsUpgradeable(5, 1000));
  EXPECT_FALSE(creature.IsUpgradeable(7, 1000));
  SpellCardSO skillLess;  // maxLevel 1
  EXPECT_FALSE(skillLess.IsUpgradeable(1, 1000));
}

}  // namespace
}  // namespace vestrel
