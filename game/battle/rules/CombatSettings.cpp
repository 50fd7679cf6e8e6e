/*
 * Fills the one static set of values that describes a battle: heroes, life points, cards, card
 * backs, starting side and win condition. The Set that takes an EnemyData builds an Opponent from
 * it and passes on to the other Set, which does the writing. Scope swaps the static values with a
 * caller's own for as long as it lives.
 */
#include "game/battle/rules/CombatSettings.h"

#include "game/general/CardBacksideSO.h"
#include "game/cards/CardData.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/general/VestrelCardSettingsSO.h"
#include "game/cards/Utilities.h"
#include "game/saving/data/EnemyData.h"

#include <utility>

#include <spdlog/spdlog.h>

namespace vestrel {

namespace {

// Missing settings give an empty sprite name silently, an unknown index gives one with a warning.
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

// Writes field by field instead of starting from fresh Values, so the player names and, in a duel,
// the starting side keep what they held before.
void CombatSettings::Set(GameMode gameMode, const HeroSO* playerHero, int playerHeroLevel, CardList playerCards,
                         const Opponent& enemyData, BackgroundType backgroundType, int playerBacksideIndex,
                         int enemyBacksideIndex) {
  _values.gameMode = gameMode;
  _values.backgroundType = backgroundType;
  _values.enemyHero = enemyData.hero;
  _values.maxPlayerHeroLifePoints = GlobalSettingsSO::GetMaxHeroLifePoints(playerHeroLevel);
  // Computed for a hero-less opponent too.
  _values.maxEnemyHeroLifePoints = GlobalSettingsSO::GetMaxHeroLifePoints(enemyData.heroLevel);
  _values.playerHero = playerHero;
  _values.playerCards = std::move(playerCards);
  _values.enemyCards = enemyData.cards;
  _values.playerBacksideSprite = BacksideSprite(playerBacksideIndex);
  _values.enemyBacksideSprite = BacksideSprite(enemyBacksideIndex);
  // A duel agrees on the starting side with its peer.
  if (_values.gameMode != GameMode::RealtimeDuel) SetPlayerStartsTurnRandomly();
  // Depends on enemyHero having been written above: without an enemy hero, the battle is won by
  // defeating the creatures.
  _values.winCondition = _values.enemyHero == nullptr ? WinCondition::DefeatAllCreatures : WinCondition::DefeatEnemyHero;
}

void CombatSettings::Set(GameMode gameMode, const HeroSO* playerHero, int playerHeroLevel, CardList playerCards,
                         const EnemyData& enemyData, BackgroundType backgroundType, int playerBacksideIndex,
                         int enemyBacksideIndex, CardList enemyCards) {
  Opponent opponent;
  opponent.hero = enemyData.GetHero();
  opponent.heroLevel = enemyData.heroLevel();
  // A given list replaces the enemy's own, even when it is empty; only null falls back. The
  // fallback is a new list, so changes to it do not reach the EnemyData.
  opponent.cards = enemyCards != nullptr ? std::move(enemyCards)
                                         : std::make_shared<std::vector<CardData>>(enemyData.cards());
  Set(gameMode, playerHero, playerHeroLevel, std::move(playerCards), opponent, backgroundType, playerBacksideIndex,
      enemyBacksideIndex);
}

// Replaces the hero and its life points only. Set writes both fields too, so a later Set undoes
// this.
void CombatSettings::UpdateMictlanHeroData(int playerHeroLevel, const HeroSO* mictlanHero) {
  _values.maxPlayerHeroLifePoints = GlobalSettingsSO::GetMaxHeroLifePoints(playerHeroLevel);
  _values.playerHero = mictlanHero;
}

void CombatSettings::SetPlayerNames(std::string thisPlayerName, std::string otherPlayerName) {
  _values.thisPlayerName = std::move(thisPlayerName);
  _values.otherPlayerName = std::move(otherPlayerName);
}

void CombatSettings::SetPlayerStartsTurnRandomly() { _values.playerStartsTurn = Utilities::GetCoinFlip(); }

bool CombatSettings::RestartButtonInteractable() {
  return _values.gameMode == GameMode::Campaign || _values.gameMode == GameMode::Temple || _values.gameMode == GameMode::Ruins;
}

// Inside a Scope this clears the values swapped in, while the outer ones wait untouched in the
// caller's object.
void CombatSettings::ResetStatics() { _values = Values{}; }

// Until the destructor swaps back, own holds the outer values, so it must outlive the Scope.
// Nested scopes have to end in reverse order, or the values return to the wrong owners.
CombatSettings::Scope::Scope(Values& own) : _own(own) { std::swap(_values, _own); }

// The caller's object gets its values back with the changes made meanwhile.
CombatSettings::Scope::~Scope() { std::swap(_values, _own); }

}  // namespace vestrel
