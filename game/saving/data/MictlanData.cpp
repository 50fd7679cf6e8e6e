/*
 * Holds the state of one maze run and keeps it apart from the player's own record. Initialize
 * copies the deck, hero and card back in, and from then on the run reads its own copies. The floor
 * is flattened by SetMazeTileData and read back by GetMazeTileData, so both must keep to the same
 * tile order. Floor changes are reported to the statistics, and torch changes to the listeners of
 * TorchStepsLeftUpdated.
 */
#include "game/saving/data/MictlanData.h"

#include <spdlog/spdlog.h>

#include "game/cards/HeroSO.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/MictlanSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/RecordFacts.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/utilities/RandomSource.h"

namespace vestrel {

void MictlanData::Initialize(int deckNr) {
  PlayerData& player = SaveMaster::playerData();
  const DeckData& deck = player.GetDeckData(deckNr);
  _currentLifePoints = GlobalSettingsSO::GetMaxHeroLifePoints(player.heroLevel());
  // A copy: editing the deck later must not change the run's deck.
  _mictlanDeckCardSONames = deck.cardSONames();
  const HeroSO* hero = deck.GetActiveHero();
  _mictlanHeroName = hero != nullptr ? hero->objectName() : std::string();
  _cardBacksideIndex = deck.cardBacksideIndex();
}

const HeroSO* MictlanData::GetMictlanHero() {
  // The name is written back into the record, so a later change of the selected hero does not
  // reach this run. With no selected hero it stays empty and the next call tries again.
  if (_mictlanHeroName.empty()) {
    if (const HeroSO* selected = SaveMaster::playerData().GetSelectedHero()) {
      _mictlanHeroName = selected->objectName();
    }
  }
  return _mictlanHeroName.empty() ? nullptr : SOLibrary::GetHeroSO(_mictlanHeroName);
}

std::vector<CardData> MictlanData::GetMictlanDeck() const {
  return RecordFacts::CardNamesToCardData(&_mictlanDeckCardSONames, SaveMaster::playerData());
}

void MictlanData::IncreaseCurrentFloor() {
  ++_currentFloor;
  SaveMaster::statisticsData().SetHighestFloorReached(_currentFloor);
}

bool MictlanData::SetMazeTileData(const Grid& mazeTiles) {
  // The height of the first column is the measure for the others, and the check runs before
  // anything is stored, so a refused grid leaves the old floor in place.
  const std::size_t height = mazeTiles.empty() ? 0 : mazeTiles.front().size();
  for (const auto& column : mazeTiles) {
    if (column.size() != height) {
      spdlog::error("MictlanData: a maze floor with columns of {} and {} tiles; the floor is not stored", height,
                    column.size());
      return false;
    }
  }
  Tiles tiles;
  tiles.reserve(mazeTiles.size() * height);
  for (const auto& column : mazeTiles) {
    // The row is tested and then lowered, so an unsigned index stops after row 0. A column of 3
    // rows is stored as rows 2, 1, 0.
    for (std::size_t row = height; row-- > 0;) {
      tiles.push_back(column[row]);
    }
  }
  _mazeTileData = std::move(tiles);
  return true;
}

MazeTileData* MictlanData::GetMazeTileData(int x, int y, int height) {
  // A y outside the floor must be refused here, since the index could still land in a neighbouring
  // column: with height 3, tile (0, -1) would give 3, which is tile (1, 2).
  if (x < 0 || y < 0 || height <= 0 || y >= height) {
    return nullptr;
  }
  const long index = static_cast<long>(x) * height + (height - 1 - y);
  if (index >= static_cast<long>(_mazeTileData.size())) {
    return nullptr;
  }
  // The pointer leads into the stored list and is no longer valid once SetMazeTileData replaces
  // the floor.
  return &_mazeTileData[static_cast<std::size_t>(index)];
}

void MictlanData::SetPawnPosition(int x, int y) {
  _currentPawnMazeTileX = x;
  _currentPawnMazeTileY = y;
}

void MictlanData::SetStepsLeftWithTorch(int amount) {
  _stepsLeftWithTorch = amount;
  TorchStepsLeftUpdated.Invoke();
}

void MictlanData::DecreaseStepsLeftWithTorch() {
  --_stepsLeftWithTorch;
  TorchStepsLeftUpdated.Invoke();
}

void MictlanData::SetHeroData(int currentLifePoints, int currentEnergy, int currentMana) {
  _currentLifePoints = currentLifePoints;
  _currentEnergy = currentEnergy;
  _currentMana = currentMana;
}

void MictlanData::SetCombatRewards(bool isBoss, bool isSuperBoss) {
  SetCombatRewards(isBoss, isSuperBoss, RandomSource::Shared());
}

void MictlanData::SetCombatRewards(bool isBoss, bool isSuperBoss, RandomSource& random) {
  const MictlanSettingsSO* settings = SOLibrary::mictlanSettings();
  if (settings == nullptr) {
    spdlog::error("MictlanData: the library has no maze settings; the battle gives no rewards");
    // Cleared so that the rewards of an earlier battle are not left standing for this one.
    _combatRewards.clear();
    return;
  }
  if (isSuperBoss) {
    _combatRewards = settings->GetSuperBossRewards(_currentFloor, random);
  } else if (isBoss) {
    _combatRewards = settings->GetBossRewards(_currentFloor, random);
  } else {
    _combatRewards = settings->GetEnemyRewards(_currentFloor, random);
  }
}

void MictlanData::AddItemsCollected(std::span<const ItemData> items) {
  ItemData::AddToCollection(_itemsCollectedThisRun, items);
}

void MictlanData::AddUnsavedItemsCollected(std::span<const ItemData> items) {
  ItemData::AddToCollection(_unsavedItemsCollected, items);
}

MictlanData::Stacks MictlanData::TakeUnsavedItemsCollected() {
  Stacks taken = std::move(_unsavedItemsCollected);
  // A moved-from vector has no guaranteed content, so the clear is what makes the list surely
  // empty.
  _unsavedItemsCollected.clear();
  return taken;
}

}  // namespace vestrel
