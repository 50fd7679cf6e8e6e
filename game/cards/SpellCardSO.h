#pragma once

#include <string>

#include "game/cards/CardSO.h"
#include "game/content/AssetReference.h"

namespace vestrel {

class EffectBattle;
// A spell card: costs mana and casts its active skill when played.
class SpellCardSO : public CardSO {
public:
  void Read(DefinitionReader& reader) override;
  void ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) override;
  void Validate(ContentReport& report) const override;

  // The active skill's maxLevel (1 while the card has none).
  int maxLevel() const override;
  int manaCost() const override { return _manaCost; }
  float priority(int ownCreatureCount, const CardSO* lastCounterSet, RandomSource& random) const override;
  using CardSO::priority;
  bool PlayingIsUseful(const EffectBattle& battle, bool sideHasCounter) const override;
  const ActiveSkillSO* activeSkill() const override { return _activeSkill.get(); }
  CardType cardType() const override { return CardType::Spell; }
  engine::Color backgroundColor() const override;
  std::string sortingName() const override { return "2" + objectName(); }

  // For tests and tools that build a card in code.
  void SetManaCost(int manaCost) { _manaCost = manaCost; }
  void SetActiveSkill(const ActiveSkillSO* activeSkill) { _activeSkill.Set(activeSkill); }

  static constexpr auto Fields() {
    return std::tuple_cat(CardSO::Fields(),
                          std::tuple{MakeField("_manaCost", &SpellCardSO::_manaCost, AtLeast(0)),
                                     MakeField("_activeSkill", &SpellCardSO::_activeSkill, Required)});
  }

private:
  int _manaCost = 1;
  AssetReference<ActiveSkillSO> _activeSkill;
};

}  // namespace vestrel
