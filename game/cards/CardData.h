#pragma once

#include <string>

#include "game/cards/CombatNetworkData.h"
#include "game/content/FieldEntry.h"

namespace vestrel {

class CardSO;
class CardBattleData;
class LeanCardData;

// An owned card, a deck card or an opponent's card: which definition, at which level, with which
// effect material. A value record, copied on assignment and saved inside other records.
class CardData {
public:
  // No definition, level 1, no effect.
  CardData() = default;
  CardData(std::string objectName, int level, int effectMaterialIndex);
  explicit CardData(const LeanCardData& leanCardData);
  // The 16-bit numbers are widened with their sign.
  explicit CardData(const CombatNetworkData::CardNetwordData& networkData);
  // Level capped at the highest opponent card level (10) and, for a card that is not a creature, at its maxLevel;
  // no effect.
  CardData(const CardSO& cardSO, int fixedLevel);
  explicit CardData(const CardBattleData& cardBattleData);

  // The card as the player holds it: the progress' level and selected effect; a level of 0 (not
  // owned) becomes the definition's maxLevel.
  static CardData FromProgress(const CardSO& cardSO, int progressLevel, int selectedEffectMaterialIndex);
  // The same from the player's own progress on the card (CardProgressReader); a card the profile
  // has no record of counts as not owned, without effect.
  explicit CardData(const CardSO& cardSO);

  // The definition of that name in the asset library; none when it knows no such name.
  const CardSO* cardSO() const;

  bool operator==(const CardData&) const = default;

  // effectMaterialIndex: index into the card settings' effect materials; -1 = none.
#define VESTREL_CARD_DATA_FIELDS(FIELD) \
  FIELD(std::string, objectName, {})    \
  FIELD(int, level, 1)                  \
  FIELD(int, effectMaterialIndex, -1)
  VESTREL_RECORD_FIELDS(CardData, VESTREL_CARD_DATA_FIELDS);
};

}  // namespace vestrel
