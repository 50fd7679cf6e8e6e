#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/battle/rules/BackgroundType.h"
#include "game/battle/rules/GameMode.h"
#include "game/battle/rules/WinCondition.h"

namespace vestrel {

class CardData;
class EnemyData;
class HeroSO;

// The whole set-up as one value. A battle that runs beside another in one process (a duel's two
// devices in a test) keeps its own and installs it for as long as it runs (CombatSettings::Scope).
struct CombatSettingsValues {
  using CardList = std::shared_ptr<std::vector<CardData>>;

  GameMode gameMode = GameMode::Campaign;
  WinCondition winCondition = WinCondition::DefeatEnemyHero;
  bool playerStartsTurn = false;
  BackgroundType backgroundType = BackgroundType::Jungle;
  const HeroSO* playerHero = nullptr;
  const HeroSO* enemyHero = nullptr;
  int maxPlayerHeroLifePoints = 0;
  int maxEnemyHeroLifePoints = 0;
  int startingEnergy = 0;
  int startingMana = 0;
  int maxEnergy = 5;
  int maxMana = 10;
  CardList playerCards{};
  CardList enemyCards{};
  std::string playerBacksideSprite{};
  std::string enemyBacksideSprite{};
  int drawEnergyCost = 1;
  int creatureSkillCost = 1;
  int energyRestorationFirstTurn = 1;
  int energyRestorationSecondTurn = 2;
  int energyRestoration = 3;
  int manaRestorationFirstTurn = 1;
  int manaRestorationSecondTurn = 1;
  int manaRestoration = 2;
  int energyRestoredOnHit = 1;
  int startingCardsAmount = 5;
  int maxCardsInHand = 8;
  std::string thisPlayerName{};
  std::string otherPlayerName{};
};

// The process-wide battle set-up: filled by whoever starts a battle before the battle scene
// loads, read by the battle while it runs, never cleared. Card lists are shared, not copied.
class CombatSettings {
public:
  using CardList = std::shared_ptr<std::vector<CardData>>;
  using Values = CombatSettingsValues;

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
  static void SetPlayerStartsTurn(bool state) { _values.playerStartsTurn = state; }
  static void SetPlayerStartsTurnRandomly();
  // Campaign, Temple and Ruins battles can be restarted.
  static bool RestartButtonInteractable();

  static GameMode gameMode() { return _values.gameMode; }
  static WinCondition winCondition() { return _values.winCondition; }
  static bool playerStartsTurn() { return _values.playerStartsTurn; }
  static BackgroundType backgroundType() { return _values.backgroundType; }
  static const HeroSO* playerHero() { return _values.playerHero; }
  static const HeroSO* enemyHero() { return _values.enemyHero; }
  static int maxPlayerHeroLifePoints() { return _values.maxPlayerHeroLifePoints; }
  static int maxEnemyHeroLifePoints() { return _values.maxEnemyHeroLifePoints; }
  static int startingEnergy() { return _values.startingEnergy; }
  static int startingMana() { return _values.startingMana; }
  static int maxEnergy() { return _values.maxEnergy; }
  static int maxMana() { return _values.maxMana; }
  static const CardList& playerCards() { return _values.playerCards; }
  static const CardList& enemyCards() { return _values.enemyCards; }
  // Asset paths of the card backs' pictures; empty for none.
  static const std::string& playerBacksideSprite() { return _values.playerBacksideSprite; }
  static const std::string& enemyBacksideSprite() { return _values.enemyBacksideSprite; }
  static int drawEnergyCost() { return _values.drawEnergyCost; }
  static int creatureSkillCost() { return _values.creatureSkillCost; }
  static int energyRestorationFirstTurn() { return _values.energyRestorationFirstTurn; }
  static int energyRestorationSecondTurn() { return _values.energyRestorationSecondTurn; }
  static int energyRestoration() { return _values.energyRestoration; }
  static int manaRestorationFirstTurn() { return _values.manaRestorationFirstTurn; }
  static int manaRestorationSecondTurn() { return _values.manaRestorationSecondTurn; }
  static int manaRestoration() { return _values.manaRestoration; }
  static int energyRestoredOnHit() { return _values.energyRestoredOnHit; }
  static int startingCardsAmount() { return _values.startingCardsAmount; }
  static int maxCardsInHand() { return _values.maxCardsInHand; }
  static const std::string& thisPlayerName() { return _values.thisPlayerName; }
  static const std::string& otherPlayerName() { return _values.otherPlayerName; }

  static const Values& values() { return _values; }
  // Swaps the battle's own set-up in for its lifetime and back out after, keeping what the battle
  // changed in it.
  class Scope {
  public:
    explicit Scope(Values& own);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

  private:
    Values& _own;
  };

  // Back to the values of a fresh process (tests).
  static void ResetStatics();

private:
  inline static Values _values;
};

}  // namespace vestrel
