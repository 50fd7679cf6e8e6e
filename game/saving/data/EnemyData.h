#pragma once

#include <string>
#include <vector>

#include "game/cards/CardData.h"
#include "game/content/FieldEntry.h"
#include "game/general/GlobalSettingsSO.h"

namespace vestrel {

class ArenaUserData;
class EnemyConfigSO;
class HeroSO;

// An opponent as a record: hero, hero level, cards and card back. Every battle against the
// computer or a stored arena player starts from one; the maze keeps them in its tiles. The card
// back lives in memory only: a loaded opponent has the standard back.
class EnemyData {
public:
  EnemyData() = default;
  // The cards are the opponent's own copy.
  EnemyData(std::string heroName, int heroLevel, std::vector<CardData> cards, int backsideIndex = 0);
  // A hero-less opponent of amountOfEnemies random playable creatures (one may come twice), levelled
  // for the difficulty.
  EnemyData(int amountOfEnemies, float difficulty, int absoluteMaxCardLevel);
  // A stored arena player: hero, hero level, deck and card back.
  explicit EnemyData(const ArenaUserData& arenaUserData);
  // The opponent definition made concrete for the difficulty.
  EnemyData(const EnemyConfigSO& enemyConfig, float difficulty, int absoluteMaxCardLevel);

  int backsideIndex() const { return _backsideIndex; }
  // None for a hero-less opponent and for a hero the library does not know.
  const HeroSO* GetHero() const;

  using CardList = std::vector<CardData>;
#define VESTREL_ENEMY_DATA_FIELDS(FIELD)                                     \
  FIELD(std::string, heroName, {})                                            \
  FIELD(int, heroLevel, 1, Between(1, GlobalSettingsSO::MAX_AI_HERO_LEVEL))   \
  FIELD(CardList, cards, {})
  VESTREL_RECORD_FIELDS(EnemyData, VESTREL_ENEMY_DATA_FIELDS);

  int _backsideIndex = 0;
};

}  // namespace vestrel
