/*
 * Checks, against a test profile, how the records behind SaveMaster change as the game uses them.
 * Starting items, task lists, card packs, the saved defence deck and arena opponents each get a
 * test, with expected values taken from the definitions in SOLibrary or from literals. The tests
 * change the records through the same calls they then read back, so the order of steps inside a
 * test matters. The two helpers turn the inventory and a card's rarity into values that can be
 * compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cards/CardSO.h"
#include "game/cards/HeroSO.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/AchievementsData.h"
#include "game/saving/data/ArenaData.h"
#include "game/saving/data/ArenaUserData.h"
#include "game/saving/data/EnemyData.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/TaskData.h"
#include "game/support/ProfileFixture.h"
#include "game/tasks/TaskSO.h"

namespace vestrel {
namespace {

using ProfileRecordsTest = test::ProfileTest;

// Adds up all stacks with this name, so an item split over several stacks counts in full and one
// not held gives 0.
int Held(const std::string& item) {
  int amount = 0;
  for (const auto& stack : SaveMaster::inventory().items()) amount += stack.objectName() == item ? stack.amount() : 0;
  return amount;
}

// Any rarity other than Rare or Legendary falls to the common soul.
std::string SoulOf(const CardSO& card) {
  switch (card.rarity()) {
    case Rarity::Rare:
      return SOLibrary::rareSoul()->objectName();
    case Rarity::Legendary:
      return SOLibrary::legendarySoul()->objectName();
    default:
      return SOLibrary::commonSoul()->objectName();
  }
}

TEST_F(ProfileRecordsTest, AFreshProfileHoldsTheStartingItemsAndTheTaskLists) {
  const auto starting = player().GetStartingItems();
  // With an empty list the loop below would pass without checking anything.
  ASSERT_FALSE(starting.empty());
  for (const auto& stack : starting) {
    int expected = 0;
    // The list may name an item twice: stacks of 5 and 3 must give 8 held, whichever of the two is
    // being checked.
    for (const auto& other : starting) expected += other.objectName() == stack.objectName() ? other.amount() : 0;
    EXPECT_EQ(Held(stack.objectName()), expected) << stack.objectName();
  }

  const AchievementsData& tasks = SaveMaster::achievementsData();
  struct Case {
    TaskGroup group;
    const std::vector<TaskData>* list;
  };
  for (const Case c : {Case{TaskGroup::DailyTask, &tasks.dailyTasksData()},
                       Case{TaskGroup::WeeklyTask, &tasks.weeklyTasksData()},
                       Case{TaskGroup::Achievements, &tasks.achievementsData()},
                       Case{TaskGroup::NewPlayerBenefits, &tasks.NPBTasksData()}}) {
    const auto definitions = SOLibrary::GetTasks(c.group);
    ASSERT_FALSE(definitions.empty());
    EXPECT_EQ(c.list->size(), definitions.size()) << static_cast<int>(c.group);
  }
}

TEST_F(ProfileRecordsTest, ACardPackAddsCopiesUntilTheMaximumThenSouls) {
  const CardSO& card = Card("JaguarWarrior");
  CardProgressData& progress = Progress("JaguarWarrior");
  const int soulsBefore = Held(SOLibrary::commonSoul()->objectName()) + Held(SOLibrary::rareSoul()->objectName()) +
                          Held(SOLibrary::legendarySoul()->objectName());
  const std::vector<const CardSO*> pack{&card, &card};
  int copiesAdded = 0;
  int souls = 0;
  // Stops once 4 souls are seen; the bound of 500 packs ends the loop if souls never come. A pack
  // that crosses the maximum gives one soul, the next two give two each, so the count can end at
  // 5.
  for (int round = 0; round < 500 && souls < 4; ++round) {
    const int fullBefore = saves.fullSaves;
    // Read before the pack is added, because `progress` is a reference and shows the new copies
    // afterwards.
    const bool fullBeforePack = progress.IsAtMaxCopies();
    const int copiesBefore = progress.copiesOwned();
    const auto result = SaveMaster::inventory().AddCardsAndSouls(pack);
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(saves.fullSaves, fullBefore + 1) << "one full save per pack";
    if (fullBeforePack) {
      EXPECT_TRUE(result[0].isValid() && result[1].isValid());
    }
    if (result[0].isValid()) {
      EXPECT_TRUE(result[1].isValid()) << "a later copy of a full card is a soul too";
    }
    for (const auto& entry : result) {
      // A valid entry is the soul given in place of the card; an invalid one means the copy itself
      // was added.
      if (entry.isValid()) {
        ++souls;
        EXPECT_EQ(entry.objectName(), SoulOf(card));
        EXPECT_EQ(entry.amount(), 1);
      } else {
        ++copiesAdded;
      }
    }
    EXPECT_EQ(progress.copiesOwned() - copiesBefore,
              (result[0].isValid() ? 0 : 1) + (result[1].isValid() ? 0 : 1));
  }
  EXPECT_GT(copiesAdded, 0);
  EXPECT_GE(souls, 4);
  EXPECT_TRUE(progress.IsAtMaxCopies());
  EXPECT_EQ(Held(SoulOf(card)) - soulsBefore, souls);

  // A null card also gives an invalid entry, though no copy is added.
  const std::vector<const CardSO*> unknown{nullptr};
  EXPECT_FALSE(SaveMaster::inventory().AddCardsAndSouls(unknown)[0].isValid());
}

TEST_F(ProfileRecordsTest, TheDefenceDeckWithoutAHeroTakesTheSelectedHeroOnce) {
  ArenaData& arena = SaveMaster::arenaData();
  const HeroSO* selected = player().GetSelectedHero();
  ASSERT_NE(selected, nullptr);
  // This read comes before the selection changes: the hero it returns must stay the deck's hero
  // afterwards.
  EXPECT_EQ(arena.GetLastSavedHeroSO(), selected);
  EXPECT_EQ(arena.lastSavedHeroSOName(), selected->objectName());
  // Must differ from the selected hero, or the checks below could not tell a kept hero from a
  // followed selection.
  const HeroSO* other = Hero("Xolotl") == selected ? Hero("Citlali") : Hero("Xolotl");
  player().AddHeroPurchased(other);
  player().SetSelectedHero(other);
  EXPECT_EQ(arena.GetLastSavedHeroSO(), selected);
  arena.SetLastSavedCardSONames({}, other, 2);
  EXPECT_EQ(arena.GetLastSavedHeroSO(), other);
}

TEST_F(ProfileRecordsTest, AnArenaPlayerBecomesAnOpponent) {
  const ArenaUserData stored("u1", "Tezca", "Xolotl", 14, 1200, 3,
                             {LeanCardData("JaguarWarrior", 3, -1), LeanCardData("Firebolt", 2, 1)});
  const EnemyData opponent(stored);
  EXPECT_EQ(opponent.heroName(), "Xolotl");
  EXPECT_EQ(opponent.heroLevel(), 14);
  EXPECT_EQ(opponent.backsideIndex(), 3);
  EXPECT_EQ(opponent.GetHero(), Hero("Xolotl"));
  EXPECT_EQ(opponent.cards(), stored.GetCardData());
  // Stops the test before index 1 is read from a shorter list, and rules out two empty lists
  // comparing equal above.
  ASSERT_EQ(opponent.cards().size(), 2u);
  EXPECT_EQ(opponent.cards()[1].objectName(), "Firebolt");

  // Level 900 must come down to the maximum, even with an empty hero name and no cards.
  const ArenaUserData damaged("u2", "", "", 900, 0, 0, {});
  EXPECT_EQ(EnemyData(damaged).heroLevel(), GlobalSettingsSO::MAX_AI_HERO_LEVEL);
}

}  // namespace
}  // namespace vestrel
