#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/combat/BackgroundType.h"
#include "game/combat/GameMode.h"
#include "game/combat/WinCondition.h"

namespace vestrel {

class CardData;
class EnemyData;
class HeroSO;

// The process-wide battle set-up: filled by whoever starts a battle before the battle scene
// loads, read by the battle while it runs, never cleared. Card lists are shared, not copied.
class CombatSettings {
public:
  using CardList = std::shared_ptr<std::vector<CardData>>;

  // The opponent's side of a battle entry: its hero (none for a hero-less opponent), that hero's
  // level and its cards.
  struct Opponent {
    const HeroSO* hero = nullptr;
    int heroLevel = 1;
    CardList cards;
  };

  static void Set(GameMode gameMode, const HeroSO* playerHero, int playerHeroLevel, CardList playerCards,
                  const Opponent& enemyData, BackgroundType backgroundType, int playerBacksideIndex,
                  int enemyBacksideIndex);
  // The opponent as its record: its hero, the hero's level and its cards (shared with the record's
  // holder through the list the caller passes, or a copy of the record's when none is given).
  static void Set(GameMode gameMode, const HeroSO* playerHero, int playerHeroLevel, CardList playerCards,
                  const EnemyData& enemyData, BackgroundType backgroundType, int playerBacksideIndex,
                  int enemyBacksideIndex, CardList enemyCards = nullptr);
  // The maze run's hero and the player's maximum life at the player's hero level; nothing else.
  static void UpdateMictlanHeroData(int playerHeroLevel, const HeroSO* mictlanHero);
  static void SetPlayerNames(std::string thisPlayerName, std::string otherPlayerName);
  static void SetPlayerStartsTurn(bool state) { _playerStartsTurn = state; }
  static void SetPlayerStartsTurnRandomly();
  // Campaign, Temple and Ruins battles can be restarted.
  static bool RestartButtonInteractable();

  static GameMode gameMode() { return _gameMode; }
  static WinCondition winCondition() { return _winCondition; }
  static bool playerStartsTurn() { return _playerStartsTurn; }
  static BackgroundType backgroundType() { return _backgroundType; }
  static const HeroSO* playerHero() { return _playerHero; }
  static const HeroSO* enemyHero() { return _enemyHero; }
  static int maxPlayerHeroLifePoints() { return _maxPlayerHeroLifePoints; }
  static int maxEnemyHeroLifePoints() { return _maxEnemyHeroLifePoints; }
  static int startingEnergy() { return _startingEnergy; }
  static int startingMana() { return _startingMana; }
  static int maxEnergy() { return _maxEnergy; }
  static int maxMana() { return _maxMana; }
  static const CardList& playerCards() { return _playerCards; }
  static const CardList& enemyCards() { return _enemyCards; }
  // Asset paths of the card backs' pictures; empty for none.
  static const std::string& playerBacksideSprite() { return _playerBacksideSprite; }
  static const std::string& enemyBacksideSprite() { return _enemyBacksideSprite; }
  static int drawEnergyCost() { return _drawEnergyCost; }
  static int creatureSkillCost() { return _creatureSkillCost; }
  static int energyRestorationFirstTurn() { return _energyRestorationFirstTurn; }
  static int energyRestorationSecondTurn() { return _energyRestorationSecondTurn; }
  static int energyRestoration() { return _energyRestoration; }
  static int manaRestorationFirstTurn() { return _manaRestorationFirstTurn; }
  static int manaRestorationSecondTurn() { return _manaRestorationSecondTurn; }
  static int manaRestoration() { return _manaRestoration; }
  static int energyRestoredOnHit() { return _energyRestoredOnHit; }
  static int startingCardsAmount() { return _startingCardsAmount; }
  static int maxCardsInHand() { return _maxCardsInHand; }
  static const std::string& thisPlayerName() { return _thisPlayerName; }
  static const std::string& otherPlayerName() { return _otherPlayerName; }

  // Back to the values of a fresh process (tests).
  static void ResetStatics();

private:
  inline static GameMode _gameMode = GameMode::Campaign;
  inline static WinCondition _winCondition = WinCondition::DefeatEnemyHero;
  inline static bool _playerStartsTurn = false;
  inline static BackgroundType _backgroundType = BackgroundType::Jungle;
  inline static const HeroSO* _playerHero = nullptr;
  inline static const HeroSO* _enemyHero = nullptr;
  inline static int _maxPlayerHeroLifePoints = 0;
  inline static int _maxEnemyHeroLifePoints = 0;
  inline static int _startingEnergy = 0;
  inline static int _startingMana = 0;
  inline static int _maxEnergy = 5;
  inline static int _maxMana = 10;
  inline static CardList _playerCards;
  inline static CardList _enemyCards;
  inline static std::string _playerBacksideSprite;
  inline static std::string _enemyBacksideSprite;
  inline static int _drawEnergyCost = 1;
  inline static int _creatureSkillCost = 1;
  inline static int _energyRestorationFirstTurn = 1;
  inline static int _energyRestorationSecondTurn = 2;
  inline static int _energyRestoration = 3;
  inline static int _manaRestorationFirstTurn = 1;
  inline static int _manaRestorationSecondTurn = 1;
  inline static int _manaRestoration = 2;
  inline static int _energyRestoredOnHit = 1;
  inline static int _startingCardsAmount = 5;
  inline static int _maxCardsInHand = 8;
  inline static std::string _thisPlayerName;
  inline static std::string _otherPlayerName;
};

}  // namespace vestrel
