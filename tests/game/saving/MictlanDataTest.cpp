/*
 * Checks the record of one run through the maze: its start values, its tiles, the items found, the
 * combat rewards and the saved text. The first tests use free-standing records. The later ones use
 * the profile fixture, because Initialize, the hero fallback and the statistics draw on the
 * player's deck, selected hero and level. Grids go in as columns of rows and are stored as one
 * flat list, so several checks depend on the order of that list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/cards/HeroSO.h"
#include "game/content/FieldList.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/ChestData.h"
#include "game/saving/data/MazeTileData.h"
#include "game/saving/data/MictlanData.h"
#include "game/saving/data/StatisticsData.h"
#include "game/support/ProfileFixture.h"
#include "game/utilities/RandomSource.h"

namespace vestrel {
namespace {

using Json = nlohmann::ordered_json;

// A grid of w columns, h rows, each tile marked with its own x and y in its torch-free fields.
MictlanData::Grid MarkedGrid(int width, int height) {
  // The outer vector holds the columns, so a tile is grid[x][y]. The gold amount x * 10 + y names
  // the tile, for example 21 for (2,1), and stays unique while the height is at most 10.
  MictlanData::Grid grid(static_cast<std::size_t>(width), std::vector<MazeTileData>(static_cast<std::size_t>(height)));
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      grid[x][y].SetItem(ItemData("Gold", x * 10 + y));
    }
  }
  return grid;
}

TEST(MictlanData, ANewRecordHasTheStartValues) {
  const MictlanData run;
  EXPECT_EQ(run.currentFloor(), 0);
  EXPECT_EQ(run.currentMana(), 1);
  EXPECT_EQ(run.currentEnergy(), 2);
  // A new record has no life points; Initialize fills them in from the hero level.
  EXPECT_EQ(run.currentLifePoints(), 0);
  EXPECT_TRUE(run.itemsCollectedThisRun().empty());
  EXPECT_TRUE(run.unsavedItemsCollected().empty());
  EXPECT_FALSE(run.hasUnsavedItemsCollected());
  EXPECT_FALSE(run.gameOver());
  EXPECT_FALSE(run.victoryAchieved());

  const MazeTileData tile;
  EXPECT_TRUE(tile.leftWallPresent() && tile.rightWallPresent() && tile.topWallPresent() && tile.bottomWallPresent());
  EXPECT_FALSE(tile.hasEvent());
  EXPECT_FALSE(tile.itemData().isValid());
  EXPECT_FALSE(tile.enemyData().has_value());
  EXPECT_FALSE(tile.chestData().has_value());
  EXPECT_EQ(tile.tileType(), TileType::Other);
}

TEST(MictlanData, TilesAreStoredColumnByColumnFromTheLastRowDown) {
  MictlanData run;
  ASSERT_TRUE(run.SetMazeTileData(MarkedGrid(3, 2)));
  std::vector<int> order;
  for (const auto& tile : run.mazeTileData()) order.push_back(tile.itemData().amount());
  EXPECT_EQ(order, (std::vector<int>{1, 0, 11, 10, 21, 20}));  // (0,1) (0,0) (1,1) (1,0) (2,1) (2,0)

  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 2; ++y) {
      // The height has to be passed because the place in the flat list depends on it: x * height +
      // (height - 1 - y). For (2,0) that is 2 * 2 + 1 = 5, the last of the six tiles. A wrong
      // height would find another tile.
      const MazeTileData* tile = run.GetMazeTileData(x, y, 2);
      ASSERT_NE(tile, nullptr);
      EXPECT_EQ(tile->itemData().amount(), x * 10 + y);
    }
  }
  // One column too far, one row too far and a negative column each give null, so the result needs
  // a check before use.
  EXPECT_EQ(run.GetMazeTileData(3, 0, 2), nullptr);
  EXPECT_EQ(run.GetMazeTileData(0, 2, 2), nullptr);
  EXPECT_EQ(run.GetMazeTileData(-1, 0, 2), nullptr);

  // A ragged grid would break the stored order: refused, the stored floor stays.
  auto ragged = MarkedGrid(2, 2);
  ragged[1].pop_back();
  EXPECT_FALSE(run.SetMazeTileData(ragged));
  EXPECT_EQ(run.mazeTileData().size(), 6u);
}

TEST(MictlanData, PlacingOnATileKeepsTheEventMark) {
  MazeTileData trapOff;
  // The event mark follows the call and not the value: switching off a trap that was not there
  // still marks the tile.
  trapOff.SetHasTrap(false);
  EXPECT_TRUE(trapOff.hasEvent());

  MazeTileData tile;
  tile.SetItem(ItemData("Gold", 5));
  tile.SetEnemy(EnemyData("Xolotl", 3, {}));
  tile.SetChest(ChestData(50, 3));
  tile.SetHasTrap(true);
  // Becoming the ending tile clears the item, enemy, chest and trap, while the mark left by
  // placing them stays.
  tile.SetAsEndingTile();
  EXPECT_TRUE(tile.isEndingTile());
  EXPECT_FALSE(tile.itemData().isValid());
  EXPECT_FALSE(tile.enemyData().has_value());
  EXPECT_FALSE(tile.chestData().has_value());
  EXPECT_FALSE(tile.hasTrap());
  EXPECT_TRUE(tile.hasEvent());

  MazeTileData removed;
  removed.SetEnemy(std::nullopt);
  EXPECT_TRUE(removed.hasEvent());

  MazeTileData room;
  room.SetAsRoomCenter();
  EXPECT_FALSE(room.leftWallPresent() || room.rightWallPresent() || room.topWallPresent() || room.bottomWallPresent());
  EXPECT_EQ(room.tileType(), TileType::RoomCenter);
}

TEST(MictlanData, ItemsFoundMergeByItemAndTheTorchEventFollowsTheCount) {
  MictlanData run;
  const std::vector<ItemData> found{{"Gold", 10}, {"Jade", 1}, {"Gold", 5}};
  run.AddItemsCollected(found);
  run.AddItemsCollected({});
  ASSERT_EQ(run.itemsCollectedThisRun().size(), 2u);
  EXPECT_EQ(run.itemsCollectedThisRun()[0], ItemData("Gold", 15));
  // The unsaved list is kept apart from the summary of the run. Taking it returns the merged
  // stacks and empties it, so the same items are not handed over twice.
  run.AddUnsavedItemsCollected(found);
  EXPECT_TRUE(run.hasUnsavedItemsCollected());
  const auto taken = run.TakeUnsavedItemsCollected();
  EXPECT_EQ(taken.size(), 2u);
  EXPECT_FALSE(run.hasUnsavedItemsCollected());
  EXPECT_EQ(run.itemsCollectedThisRun().size(), 2u) << "the run's summary keeps growing";

  std::vector<int> seen;
  // The listener reads the count back from the run, so 3 and 2 show that the value is stored
  // before the event is raised.
  run.TorchStepsLeftUpdated.Add([&] { seen.push_back(run.stepsLeftWithTorch()); });
  run.SetStepsLeftWithTorch(3);
  run.DecreaseStepsLeftWithTorch();
  EXPECT_EQ(seen, (std::vector<int>{3, 2}));
}

TEST(MictlanData, SavedTextRoundTripsAndOlderTextsLoadFresh) {
  MictlanData used;
  used.SetStartingFloor(4);
  used.SetHeroData(17, 3, 6);
  used.SetPawnPosition(2, 1);
  used.SetGameOver(true);
  used.SetVictoryAchieved(true);
  auto grid = MarkedGrid(2, 2);
  // The grid is 2 by 2, so the stored order is (0,1), (0,0), (1,1), (1,0). This enemy is therefore
  // found at index 1 of the saved list, and the crossroads of (1,0) at index 3.
  grid[0][0].SetEnemy(EnemyData("Xolotl", 5, {{"JaguarWarrior", 2, -1}}));
  grid[1][1].SetChest(ChestData(50, 3));
  grid[1][0].SetTileType(TileType::CrossRoads);
  grid[0][1].SetAsStartingTile();
  ASSERT_TRUE(used.SetMazeTileData(grid));
  const std::vector<ItemData> found{{"Gold", 10}};
  used.AddItemsCollected(found);
  used.AddUnsavedItemsCollected(found);

  const Json json = FieldList::Write<Json>(used);
  EXPECT_TRUE(json["_mazeTileData"][0]["_enemyData"].is_null()) << "no enemy on (0,1)";
  EXPECT_EQ(json["_mazeTileData"][1]["_enemyData"]["_heroName"], "Xolotl");  // (0,0)
  EXPECT_EQ(json["_mazeTileData"][3]["_tileType"], 5);                       // (1,0)
  MictlanData loaded;
  FieldList::Load(Json::parse(json.dump()), loaded, "MictlanData");
  EXPECT_EQ(FieldList::Write<Json>(loaded), json);
  EXPECT_EQ(loaded.GetMazeTileData(0, 0, 2)->enemyData()->heroName(), "Xolotl");
  EXPECT_EQ(loaded.GetMazeTileData(1, 1, 2)->chestData(), ChestData(50, 3));

  MictlanData fresh;
  MictlanData freshBack;
  FieldList::Load(Json::parse(FieldList::Write<Json>(fresh).dump()), freshBack, "MictlanData");
  EXPECT_EQ(FieldList::Write<Json>(freshBack), FieldList::Write<Json>(fresh));

  // An older text: missing keys and null lists read fresh, a bad tile type keeps Other, a card back
  // outside the list is clamped, unknown keys survive.
  MictlanData older;
  FieldList::Load(Json::parse(R"({"_currentFloor": 3, "_mazeTileData": null, "_combatRewards": null,
      "_cardBacksideIndex": 900, "_futureKey": {"a": 1},
      "_itemsCollectedThisRun": [{"_objectName": "Gold", "_amount": 4}]})"),
                  older, "MictlanData");
  EXPECT_EQ(older.currentFloor(), 3);
  EXPECT_EQ(older.currentMana(), 1);
  EXPECT_EQ(older.currentEnergy(), 2);
  EXPECT_TRUE(older.mazeTileData().empty());
  EXPECT_TRUE(older.combatRewards().empty());
  EXPECT_LT(older.cardBacksideIndex(), DeckData::MAX_CARD_BACKSIDES);
  EXPECT_EQ(older.itemsCollectedThisRun().size(), 1u);
  EXPECT_EQ(FieldList::Write<Json>(older)["_futureKey"]["a"], 1);

  MazeTileData badTile;
  // Each field is repaired by itself: text in place of an enemy reads as no enemy, while a chest
  // with one known key exists and gets 0 for its jade.
  FieldList::Load(Json::parse(R"({"_tileType": 42, "_enemyData": "nobody", "_chestData": {"_goldAmount": 7}})"),
                  badTile, "MazeTileData");
  EXPECT_EQ(badTile.tileType(), TileType::Other);
  EXPECT_FALSE(badTile.enemyData().has_value());
  ASSERT_TRUE(badTile.chestData().has_value());
  EXPECT_EQ(badTile.chestData()->goldAmount(), 7);
  EXPECT_EQ(badTile.chestData()->jadeAmount(), 0);
}

using MictlanRunTest = test::ProfileTest;

TEST_F(MictlanRunTest, InitializeTakesTheDeckAndTheHerosFullLife) {
  MictlanData& run = SaveMaster::mictlanData();
  run.Initialize(1);
  const DeckData& deck = player().GetDeckData(1);
  EXPECT_EQ(run.mictlanDeckCardSONames(), deck.cardSONames());
  ASSERT_NE(deck.GetActiveHero(), nullptr);
  EXPECT_EQ(run.mictlanHeroName(), deck.GetActiveHero()->objectName());
  EXPECT_EQ(run.currentLifePoints(), GlobalSettingsSO::GetMaxHeroLifePoints(player().heroLevel()));
  EXPECT_EQ(run.currentFloor(), 0);
  EXPECT_EQ(run.GetMictlanDeck().size(), deck.cardSONames().size());

  // The run keeps its own deck: editing the deck afterwards leaves the run's cards alone.
  const auto runDeck = run.mictlanDeckCardSONames();
  player().GetDeckDataForChange(1)->UpdateDeck(nullptr);
  EXPECT_EQ(run.mictlanDeckCardSONames(), runDeck);
}

TEST_F(MictlanRunTest, AMissingHeroFallsBackToTheSelectedHeroOnce) {
  MictlanData run;
  const HeroSO* selected = player().GetSelectedHero();
  ASSERT_NE(selected, nullptr);
  // Asking for the hero also writes its name into the run, so this first call settles the choice.
  // A later change of the selected hero no longer matters.
  EXPECT_EQ(run.GetMictlanHero(), selected);
  EXPECT_EQ(run.mictlanHeroName(), selected->objectName());
  // Picks a hero that differs from the selected one; otherwise the check below would pass without
  // any change.
  const HeroSO* other = Hero("Xolotl") == selected ? Hero("Citlali") : Hero("Xolotl");
  player().AddHeroPurchased(other);
  player().SetSelectedHero(other);
  EXPECT_EQ(run.GetMictlanHero(), selected) << "the run keeps its hero";
}

TEST_F(MictlanRunTest, FloorsCountInTheStatisticsAndRewardsFollowTheOpponent) {
  MictlanData& run = SaveMaster::mictlanData();
  run.SetStartingFloor(6);
  run.IncreaseCurrentFloor();
  EXPECT_EQ(run.currentFloor(), 7);
  EXPECT_EQ(SaveMaster::statisticsData().highestFloorReachedInMictlan(), 7);

  RandomSource random(7);
  struct Case {
    bool isBoss;
    bool isSuperBoss;
    std::size_t stacks;
  };
  // The super boss flag decides first: it gives three stacks with or without the boss flag. A boss
  // alone gives two and a common opponent one, and gold comes first in all four cases.
  for (const Case c : {Case{true, true, 3}, Case{false, true, 3}, Case{true, false, 2}, Case{false, false, 1}}) {
    run.SetCombatRewards(c.isBoss, c.isSuperBoss, random);
    ASSERT_EQ(run.combatRewards().size(), c.stacks) << c.isBoss << c.isSuperBoss;
    EXPECT_EQ(run.combatRewards()[0].objectName(), SOLibrary::gold()->objectName());
  }
  // Rewards are replaced on each call and the loop ended with a single stack, so they are set
  // again before the third one is read.
  run.SetCombatRewards(false, true, random);
  EXPECT_EQ(run.combatRewards()[2].objectName(), SOLibrary::feathers()->objectName());
}

TEST_F(MictlanRunTest, AChestGivesGoldAndJade) {
  const ChestData chest(50, 3);
  EXPECT_EQ(chest.GetGoldReward(), ItemData(*SOLibrary::gold(), 50));
  EXPECT_EQ(chest.GetJadeReward(), ItemData(*SOLibrary::jade(), 3));
}

}  // namespace
}  // namespace vestrel
