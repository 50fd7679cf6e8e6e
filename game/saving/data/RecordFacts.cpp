/*
 * Turns player and card records into the plain arguments that the item and card code takes. The
 * functions keep no state of their own. The two list functions hand Utilities a lambda through
 * which it can put its questions to the given player.
 */
#include "game/saving/data/RecordFacts.h"

#include "game/cards/CardSO.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/saving/data/CardProgressData.h"
#include "game/saving/data/PlayerData.h"
#include "game/cards/Utilities.h"

namespace vestrel {

ItemSO::HeroState RecordFacts::HeroState(const PlayerData& player, int currentLife, int energy, int mana) {
  ItemSO::HeroState state;
  state.currentLife = currentLife;
  // Full life is derived from the saved hero level, while the other values pass through as the
  // caller gave them.
  state.maxLife = GlobalSettingsSO::GetMaxHeroLifePoints(player.heroLevel());
  state.energy = energy;
  state.mana = mana;
  return state;
}

bool RecordFacts::IsUpgradeable(const CardSO& cardSO, const CardProgressData& progress) {
  return cardSO.IsUpgradeable(progress.level(), progress.copiesOwned());
}

CardData RecordFacts::FromProgress(const CardSO& cardSO, const CardProgressData& progress) {
  return CardData::FromProgress(cardSO, progress.level(), progress.selectedEffectMaterialIndex());
}

std::vector<const CardSO*> RecordFacts::GetRandomCards(bool unlockedOnly,
                                                       const std::vector<const CardSO*>* cardsAlreadyIncluded,
                                                       const PlayerData& player) {
  // The lambda holds a reference to player, not a copy, so player has to live as long as the
  // lambda is in use.
  return Utilities::GetRandomCards(unlockedOnly, cardsAlreadyIncluded,
                                   [&player](const std::string& name) { return player.CardIsUnlocked(name); });
}

std::vector<CardData> RecordFacts::CardNamesToCardData(const std::vector<std::string>* cardNames,
                                                       const PlayerData& player) {
  return Utilities::CardNamesToCardData(cardNames,
                                        [&player](const CardSO& cardSO) { return player.GetCardData(cardSO); });
}

}  // namespace vestrel
