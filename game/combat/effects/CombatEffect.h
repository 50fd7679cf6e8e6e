#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/content/KindRegistry.h"

namespace vestrel {

class CardController;
class ContentReport;
class DefinitionLookup;
class DefinitionReader;
class VestrelCard;

// One atomic rule of a skill (deal spell damage, heal, add mana...). Content stores a skill's
// effects as {"kind": ..., fields...} entries; the kind tag picks the class from Registry().
// Effects are configuration: made when a skill is loaded, never changed by a battle.
class CombatEffect {
public:
  explicit CombatEffect(std::string name) : _name(std::move(name)) {}
  virtual ~CombatEffect() = default;
  CombatEffect(const CombatEffect&) = delete;
  CombatEffect& operator=(const CombatEffect&) = delete;

  // The concrete kind's name, which is also its content tag.
  const std::string& name() const { return _name; }

  // Loading: the kind's fields, its references, and values that would break a battle.
  virtual void Read(DefinitionReader& reader) = 0;
  virtual void ResolveReferences(const DefinitionLookup& lookup, ContentReport& report, const std::string& asset);
  // maxLevel is the highest level of a card that uses the skill.
  virtual void Validate(ContentReport& report, const std::string& asset, int maxLevel) const;

  // Whether the effect can run now; one impossible effect makes the whole skill impossible.
  virtual bool IsPossible(VestrelCard* source, CardController* cardController) const;
  // Whether the computer opponent finds the effect worth using now.
  virtual bool IsUseful(VestrelCard* source, CardController* cardController) const;
  // What an amount reads of the card that uses the skill: plain battle state, so that effects
  // know no card type.
  struct Source {
    int level = 0;
    int attackPower = 0;
  };
  // The skill's headline number (the "AMT" of its text); source may be absent (hero skills).
  virtual int GetMainEffectAmount(const Source* source) const = 0;
  // Whether the main amount or the activation read the source card (a hero skill has none).
  virtual bool ReadsSource() const { return false; }

  // Every kind the content may name. The data kinds are registered on first use.
  static KindRegistry<CombatEffect>& Registry();

protected:
  // The entry at level - 1; 0 for a level below 1 or beyond the table.
  static int GetEffectAmount(int level, const std::vector<std::int32_t>& effectAmounts);

private:
  std::string _name;
};

}  // namespace vestrel
