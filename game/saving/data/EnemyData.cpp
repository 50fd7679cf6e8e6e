/*
 * Builds an opponent from one of four sources: given values, random creatures, an opponent
 * definition or a stored arena player. The hero is kept by name and looked up only in GetHero.
 */
#include "game/saving/data/EnemyData.h"

#include <algorithm>

#include "game/cards/CardSO.h"
#include "game/cards/EnemyConfigSO.h"
#include "game/cards/HeroSO.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/ArenaUserData.h"
#include "game/cards/Utilities.h"

namespace vestrel {

EnemyData::EnemyData(std::string heroName, int heroLevel, std::vector<CardData> cards, int backsideIndex)
    : _heroName(std::move(heroName)), _heroLevel(heroLevel), _cards(std::move(cards)), _backsideIndex(backsideIndex) {}

// Sets no hero name, so GetHero answers none for this opponent.
EnemyData::EnemyData(int amountOfEnemies, float difficulty, int absoluteMaxCardLevel) {
  std::vector<const CardSO*> creatures;
  // A negative amount cast to size_t would become a huge reservation; it is raised to 0, and the
  // loop then does not run.
  creatures.reserve(static_cast<std::size_t>(std::max(amountOfEnemies, 0)));
  for (int i = 0; i < amountOfEnemies; ++i) {
    // A draw that yields nothing is skipped, not repeated, so there may be fewer creatures than
    // asked for.
    if (const CardSO* creature = SOLibrary::GetRandomCreature()) {
      creatures.push_back(creature);
    }
  }
  _cards = Utilities::GetCards(creatures, difficulty, absoluteMaxCardLevel);
}

EnemyData::EnemyData(const EnemyConfigSO& enemyConfig, float difficulty, int absoluteMaxCardLevel)
    : _heroLevel(enemyConfig.GetHeroLevel(difficulty)),
      _cards(enemyConfig.GetCards(difficulty, absoluteMaxCardLevel)) {
  // An opponent definition without hero gives a hero-less battle.
  if (enemyConfig.hero() != nullptr) {
    _heroName = enemyConfig.hero()->objectName();
  }
}

EnemyData::EnemyData(const ArenaUserData& arenaUserData)
    : _heroName(arenaUserData.heroName()),
      _heroLevel(std::clamp(arenaUserData.heroLevel(), 1, GlobalSettingsSO::MAX_AI_HERO_LEVEL)),
      _cards(arenaUserData.GetCardData()),
      _backsideIndex(arenaUserData.cardBacksideIndex()) {}

const HeroSO* EnemyData::GetHero() const {
  return _heroName.empty() ? nullptr : SOLibrary::GetHeroSO(_heroName);
}

}  // namespace vestrel
