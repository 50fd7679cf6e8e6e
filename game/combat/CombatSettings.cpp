/*
 * Fills and resets the static values that describe a battle. Both Set overloads end in the one
 * taking an Opponent, which stores the heroes and cards, derives maximum life from hero levels,
 * resolves the card back pictures and picks the win condition. Set leaves player names and the
 * energy, mana and hand numbers as they were. Since the values are process-wide, what one battle
 * setup doesn't overwrite carries into the next.
 */
#include "game/combat/CombatSettings.h"

#include "game/general/CardBacksideSO.h"
#include "game/cards/CardData.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/general/VestrelCardSettingsSO.h"
#include "game/cards/Utilities.h"
#include "game/saving/data/EnemyData.h"

#include <spdlog/spdlog.h>

namespace vestrel {

namespace {

// An empty path stands for no picture. Missing settings give it silently, an unknown index with a
// warning.
std::string BacksideSprite(int index) {
  const VestrelCardSettingsSO* settings = SOLibrary::vestrelCardSettings();
  if (settings == nullptr) return {};
  const CardBacksideSO* back = settings->GetCardBackside(index);
  if (back == nullptr) {
    // The card then shows no back picture; the battle itself is unaffected.
    spdlog::warn("CombatSettings: no card back {}; the cards show none", index);
    return {};
  }
  return back->sprite();
}

}  // namespace

void CombatSettings::Set(GameMode gameMode, const HeroSO* playerHero, int playerHeroLevel, CardList playerCards,
                         const Opponent& enemyData, BackgroundType backgroundType, int playerBacksideIndex,
                         int enemyBacksideIndex) {
  _gameMode = gameMode;
  _backgroundType = backgroundType;
  _enemyHero = enemyData.hero;
  _maxPlayerHeroLifePoints = GlobalSettingsSO::GetMaxHeroLifePoints(playerHeroLevel);
  // Computed for a hero-less opponent too.
  _maxEnemyHeroLifePoints = GlobalSettingsSO::GetMaxHeroLifePoints(enemyData.heroLevel);
  _playerHero = playerHero;
  // Only the pointer is moved, so the battle and the caller's other holders see the same card
  // list.
  _playerCards = std::move(playerCards);
  _enemyCards = enemyData.cards;
  _playerBacksideSprite = BacksideSprite(playerBacksideIndex);
  _enemyBacksideSprite = BacksideSprite(enemyBacksideIndex);
  // A duel agrees on the starting side with its peer.
  if (_gameMode != GameMode::RealtimeDuel) SetPlayerStartsTurnRandomly();
  // Reads the enemy hero stored above: without one, the battle is won by defeating the creatures
  // instead.
  _winCondition = _enemyHero == nullptr ? WinCondition::DefeatAllCreatures : WinCondition::DefeatEnemyHero;
}

void CombatSettings::Set(GameMode gameMode, const HeroSO* playerHero, int playerHeroLevel, CardList playerCards,
                         const EnemyData& enemyData, BackgroundType backgroundType, int playerBacksideIndex,
                         int enemyBacksideIndex, CardList enemyCards) {
  Opponent opponent;
  opponent.hero = enemyData.GetHero();
  opponent.heroLevel = enemyData.heroLevel();
  // A list given by the caller is shared, so changes to it show on both sides. Without one, a new
  // list is built from the record's cards and later changes to it don't reach the record.
  opponent.cards = enemyCards != nullptr ? std::move(enemyCards)
                                         : std::make_shared<std::vector<CardData>>(enemyData.cards());
  Set(gameMode, playerHero, playerHeroLevel, std::move(playerCards), opponent, backgroundType, playerBacksideIndex,
      enemyBacksideIndex);
}

// The enemy side, the cards and the win condition from the last Set stay in force.
void CombatSettings::UpdateMictlanHeroData(int playerHeroLevel, const HeroSO* mictlanHero) {
  _maxPlayerHeroLifePoints = GlobalSettingsSO::GetMaxHeroLifePoints(playerHeroLevel);
  _playerHero = mictlanHero;
}

void CombatSettings::SetPlayerNames(std::string thisPlayerName, std::string otherPlayerName) {
  _thisPlayerName = std::move(thisPlayerName);
  _otherPlayerName = std::move(otherPlayerName);
}

// Overwrites an earlier choice of starting side, so a fixed choice through SetPlayerStartsTurn has
// to come after Set.
void CombatSettings::SetPlayerStartsTurnRandomly() { _playerStartsTurn = Utilities::GetCoinFlip(); }

bool CombatSettings::RestartButtonInteractable() {
  return _gameMode == GameMode::Campaign || _gameMode == GameMode::Temple || _gameMode == GameMode::Ruins;
}

// These values repeat the initialisers in the class, so a changed default has to be changed in
// both places or a reset will differ from a fresh process.
void CombatSettings::ResetStatics() {
  _gameMode = GameMode::Campaign;
  _winCondition = WinCondition::DefeatEnemyHero;
  _playerStartsTurn = false;
  _backgroundType = BackgroundType::Jungle;
  _playerHero = nullptr;
  _enemyHero = nullptr;
  _maxPlayerHeroLifePoints = 0;
  _maxEnemyHeroLifePoints = 0;
  _startingEnergy = 0;
  _startingMana = 0;
  _maxEnergy = 5;
  _maxMana = 10;
  // Drops only this class's share of the list; other holders keep theirs.
  _playerCards.reset();
  _enemyCards.reset();
  _playerBacksideSprite.clear();
  _enemyBacksideSprite.clear();
  _drawEnergyCost = 1;
  _creatureSkillCost = 1;
  _energyRestorationFirstTurn = 1;
  _energyRestorationSecondTurn = 2;
  _energyRestoration = 3;
  _manaRestorationFirstTurn = 1;
  _manaRestorationSecondTurn = 1;
  _manaRestoration = 2;
  _energyRestoredOnHit = 1;
  _startingCardsAmount = 5;
  _maxCardsInHand = 8;
  _thisPlayerName.clear();
  _otherPlayerName.clear();
}

}  // namespace vestrel
