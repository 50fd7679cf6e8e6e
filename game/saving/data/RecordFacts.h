#pragma once

#include <string>
#include <vector>

#include "game/cards/CardData.h"
#include "game/items/ItemSO.h"

namespace vestrel {

class CardProgressData;
class CardSO;
class PlayerData;

// The plain values that the definitions below the records ask for, filled from the records.
class RecordFacts {
public:
  // The maze hero's state for the restoratives, with the full life of the player's hero level.
  static ItemSO::HeroState HeroState(const PlayerData& player, int currentLife, int energy, int mana);
  // The card editor's question with the card's own progress.
  static bool IsUpgradeable(const CardSO& cardSO, const CardProgressData& progress);
  static CardData FromProgress(const CardSO& cardSO, const CardProgressData& progress);
  // A random deck around the cards already included; unlockedOnly keeps to the player's cards.
  static std::vector<const CardSO*> GetRandomCards(bool unlockedOnly,
                                                   const std::vector<const CardSO*>* cardsAlreadyIncluded,
                                                   const PlayerData& player);
  // The named cards as the player holds them.
  static std::vector<CardData> CardNamesToCardData(const std::vector<std::string>* cardNames, const PlayerData& player);
};

}  // namespace vestrel
