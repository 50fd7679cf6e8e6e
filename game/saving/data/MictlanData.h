#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/events/Event.h"
#include "game/cards/CardData.h"
#include "game/content/FieldEntry.h"
#include "game/items/ItemData.h"
#include "game/saving/data/DeckData.h"
#include "game/saving/data/MazeTileData.h"

namespace vestrel {

class HeroSO;
class RandomSource;

// The running maze expedition: the floor and its tiles, the hero and deck taken in, the hero's
// life, mana and energy between battles, the pawn's tile, the torch, the pending battle rewards
// and the items found. A run ends by replacing the whole record with a fresh one.
//
// The tiles are stored column by column, each column from its last row down to the first, so
// tile (x, y) of a floor h rows high is entry x * h + (h - 1 - y).
class MictlanData {
public:
  using Tiles = std::vector<MazeTileData>;
  using Names = std::vector<std::string>;
  using Stacks = std::vector<ItemData>;
  // The scene's floor as columns: grid[x][y].
  using Grid = std::vector<std::vector<MazeTileData>>;

  // Starts a run with the player's deck of that number; nothing else changes, so call it on a
  // cleared record. The run keeps its own copy of the deck's cards.
  void Initialize(int deckNr);
  // A run without a stored hero takes the player's selected hero, and keeps it for the run.
  const HeroSO* GetMictlanHero();
  std::vector<CardData> GetMictlanDeck() const;

  void SetStartingFloor(int startingFloor) { _currentFloor = startingFloor; }
  // Also offers the new floor to the statistics' highest floor.
  void IncreaseCurrentFloor();
  // Replaces the stored floor; every column must be as high as the first (a ragged grid is refused).
  bool SetMazeTileData(const Grid& mazeTiles);
  // Replaces the stored floor with records already in the saved order.
  void SetMazeTileData(Tiles tiles) { _mazeTileData = std::move(tiles); }
  static int TileIndex(int x, int y, int height) { return x * height + (height - 1 - y); }
  // The stored tile (x, y) of a floor height rows high; none outside the stored tiles.
  MazeTileData* GetMazeTileData(int x, int y, int height);
  void SetPawnPosition(int x, int y);
  void SetStepsLeftWithTorch(int amount);
  void DecreaseStepsLeftWithTorch();
  // The hero's state at the end of a won battle.
  void SetHeroData(int currentLifePoints, int currentEnergy, int currentMana);
  void SetGameOver(bool value) { _gameOver = value; }
  void SetVictoryAchieved(bool value) { _victoryAchieved = value; }
  // The maze settings' rewards for the floor: super boss over boss over a roaming enemy.
  void SetCombatRewards(bool isBoss, bool isSuperBoss);
  void SetCombatRewards(bool isBoss, bool isSuperBoss, RandomSource& random);
  void AddItemsCollected(std::span<const ItemData> items);
  void AddUnsavedItemsCollected(std::span<const ItemData> items);
  void ClearUnsavedItemsCollected() { _unsavedItemsCollected.clear(); }
  // Hands the unsaved finds over and empties the list (the save moves them into the inventory).
  Stacks TakeUnsavedItemsCollected();

  bool hasUnsavedItemsCollected() const { return !_unsavedItemsCollected.empty(); }

  engine::Event<> TorchStepsLeftUpdated;

#define VESTREL_MICTLAN_DATA_FIELDS(FIELD)    \
  FIELD(int, currentFloor, 0, AtLeast(0))     \
  FIELD(Tiles, mazeTileData, {})              \
  FIELD(std::string, mictlanHeroName, {})     \
  FIELD(Names, mictlanDeckCardSONames, {})    \
  FIELD(int, cardBacksideIndex, 0, Between(0, DeckData::MAX_CARD_BACKSIDES - 1)) \
  FIELD(int, currentLifePoints, 0)            \
  FIELD(int, currentMana, 1)                  \
  FIELD(int, currentEnergy, 2)                \
  FIELD(bool, gameOver, false)                \
  FIELD(int, currentPawnMazeTileX, 0)         \
  FIELD(int, currentPawnMazeTileY, 0)         \
  FIELD(int, stepsLeftWithTorch, 0)           \
  FIELD(bool, victoryAchieved, false)         \
  FIELD(Stacks, combatRewards, {})            \
  FIELD(Stacks, itemsCollectedThisRun, {})    \
  FIELD(Stacks, unsavedItemsCollected, {})
  VESTREL_RECORD_FIELDS(MictlanData, VESTREL_MICTLAN_DATA_FIELDS);
};

}  // namespace vestrel
