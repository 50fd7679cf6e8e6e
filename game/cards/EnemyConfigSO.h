#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "game/cards/CardData.h"
#include "game/content/AssetReference.h"
#include "game/content/DataAsset.h"
#include "game/content/FieldEntry.h"

namespace vestrel {

class CardSO;
class HeroSO;

// A computer opponent as a hero and a card list, made concrete for a difficulty.
class EnemyConfigSO : public DataAsset {
public:
  void Read(DefinitionReader& reader) override;
  void ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) override;
  void Validate(ContentReport& report) const override;

  const HeroSO* hero() const { return _hero.get(); }
  // The opponent's deck in order.
  const std::vector<const CardSO*>& cards() const { return _resolvedCards; }

  // The cards in order, levelled by the difficulty, none above absoluteMaxCardLevel.
  std::vector<CardData> GetCards(float difficulty, int absoluteMaxCardLevel) const;
  // difficulty ÷ 7 halves to even, clamped to 1 ... 25.
  int GetHeroLevel(float difficulty) const;

  // Editing aids the game never calls.
  void Set(const HeroSO* hero, std::vector<const CardSO*> cards);
  // The hero's object name, a blank and the deck's power: a name proposal for the asset.
  std::string GetFileName() const;

  static constexpr auto Fields() {
    return std::tuple{MakeField("_hero", &EnemyConfigSO::_hero, Required),
                      MakeField("_cards", &EnemyConfigSO::_cards)};
  }

private:
  AssetReference<HeroSO> _hero;
  std::vector<AssetReference<CardSO>> _cards;
  // The cards found, dangling names left out, so the deck never holds an empty slot.
  std::vector<const CardSO*> _resolvedCards;
};

}  // namespace vestrel
