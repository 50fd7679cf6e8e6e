/*
 * Builds the name, level and effect-material triple from each kind of source: explicit values, a
 * lean, network or battle record, or a definition. The definition itself is not stored; cardSO()
 * looks it up by name on each call. A definition can be combined with a fixed level, which is
 * capped, or with the player's progress, which goes through FromProgress so that the not-owned
 * rule sits in one place.
 */
#include "game/cards/CardData.h"

#include <algorithm>

#include "game/cards/CardBattleData.h"
#include "game/cards/CardProgressReader.h"
#include "game/cards/CardSO.h"
#include "game/cards/LeanCardData.h"
#include "game/content/LiveContent.h"
#include "game/utilities/GameLimits.h"

namespace vestrel {

CardData::CardData(std::string objectName, int level, int effectMaterialIndex)
    : _objectName(std::move(objectName)), _level(level), _effectMaterialIndex(effectMaterialIndex) {}

CardData::CardData(const LeanCardData& leanCardData)
    : _objectName(leanCardData.objectName()),
      _level(leanCardData.level()),
      _effectMaterialIndex(leanCardData.effectMaterialIndex()) {}

CardData::CardData(const CombatNetworkData::CardNetwordData& networkData)
    : _objectName(networkData.objectName()),
      _level(static_cast<int>(networkData.level())),
      _effectMaterialIndex(static_cast<int>(networkData.effectMaterialIndex())) {}

CardData::CardData(const CardSO& cardSO, int fixedLevel)
    : _objectName(cardSO.objectName()),
      _level(std::min(fixedLevel, GameLimits::MAX_AI_CARD_LEVEL)),
      _effectMaterialIndex(-1) {
  // Only creatures scale beyond their upgrade levels (opponents' cards up to 10).
  if (cardSO.cardType() != CardType::Creature && _level > cardSO.maxLevel()) {
    // A spell with maxLevel 5 requested at level 12 is first cut to 10, then to 5 here; a creature
    // would stay at 10.
    _level = cardSO.maxLevel();
  }
}

CardData::CardData(const CardBattleData& cardBattleData)
    : _objectName(cardBattleData.objectName()),
      _level(cardBattleData.level()),
      _effectMaterialIndex(cardBattleData.effectMaterialIndex()) {}

CardData CardData::FromProgress(const CardSO& cardSO, int progressLevel, int selectedEffectMaterialIndex) {
  // A card the player does not own is shown at its best.
  const int level = progressLevel == 0 ? cardSO.maxLevel() : progressLevel;
  // No cap here, unlike the fixed-level constructor: a progress level above maxLevel passes
  // through unchanged.
  return {cardSO.objectName(), level, selectedEffectMaterialIndex};
}

CardData::CardData(const CardSO& cardSO) {
  // No reader and no record both come back as nullopt; the 0 passed for them then becomes
  // maxLevel.
  const auto progress = CardProgressReader::Find(cardSO.objectName());
  *this = progress ? FromProgress(cardSO, progress->level, progress->selectedEffectMaterialIndex)
                   : FromProgress(cardSO, 0, -1);
}

const CardSO* CardData::cardSO() const { return LiveContent::Find<CardSO>(_objectName); }

}  // namespace vestrel
