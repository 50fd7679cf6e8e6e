#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "game/cards/CardValuesJson.h"
#include "game/cards/CombatNetworkData.h"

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

  const std::string& objectName() const { return _objectName; }
  int level() const { return _level; }
  int effectMaterialIndex() const { return _effectMaterialIndex; }
  // The definition of that name in the asset library; none when it knows no such name.
  const CardSO* cardSO() const;

  bool operator==(const CardData&) const = default;

  template <class Json>
  friend void to_json(Json& json, const CardData& card);
  template <class Json>
  friend void from_json(const Json& json, CardData& card);

private:
  std::string _objectName;
  int _level = 1;
  int _effectMaterialIndex = -1;  // index into the card settings' effect materials; -1 = none
};

template <class Json>
void to_json(Json& json, const CardData& card) {
  CardValuesJson::Write(json, card._objectName, card._level, card._effectMaterialIndex);
}

template <class Json>
void from_json(const Json& json, CardData& card) {
  CardValuesJson::Read(json, "CardData", card._objectName, card._level, card._effectMaterialIndex);
}

}  // namespace vestrel
