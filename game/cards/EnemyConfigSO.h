#pragma once

#include <string>
#include <vector>

#include "game/cards/CardData.h"
#include "game/content/DataAsset.h"

namespace vestrel {

class CardSO;
class HeroSO;

// A computer opponent as a hero and a card list, made concrete for a difficulty.
class EnemyConfigSO : public DataAsset {
public:
  void Read(DefinitionReader& reader) override;
  void ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) override;
  void Validate(ContentReport& report) const override;

  const HeroSO* hero() const { return _hero; }
  // The opponent's deck in order.
  const std::vector<const CardSO*>& cards() const { return _cards; }

  // The cards in order, levelled by the difficulty, none above absoluteMaxCardLevel.
  std::vector<CardData> GetCards(float difficulty, int absoluteMaxCardLevel) const;
  // difficulty ÷ 7 halves to even, clamped to 1 ... 25.
  int GetHeroLevel(float difficulty) const;

  // Editing aids the game never calls.
  void Set(const HeroSO* hero, std::vector<const CardSO*> cards);
  // The hero's object name, a blank and the deck's power: a name proposal for the asset.
  std::string GetFileName() const;

private:
  std::string _heroName;
  std::vector<std::string> _cardNames;
  const HeroSO* _hero = nullptr;
  std::vector<const CardSO*> _cards;
};

}  // namespace vestrel
