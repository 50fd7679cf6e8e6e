#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/battle/kinds/EffectBattle.h"
#include "game/content/KindRegistry.h"

namespace vestrel {

class ContentReport;
class DefinitionLookup;
class DefinitionReader;

// An amount that grows with the card's level: the entry at level - 1.
using LevelAmounts = std::vector<std::int32_t>;

// One atomic rule of a skill (deal spell damage, heal, add mana...). Content stores a skill's
// effects as {"kind": ..., fields...} entries; the kind tag picks the class from Registry().
// Effects are configuration: made when a skill is loaded, never changed by a battle.
//
// Each kind is its own class (see CombatEffectKind) with typed fields and its own field list, and
// carries its own battle rule: its activation, IsPossible and IsUseful, written in the kind's own
// source on the battle as EffectBattle shows it. A kind without them does not compile.
class CombatEffect {
public:
  using CombatEffectFinished = std::function<void()>;

  // Per-level tables start with this many zeros, as a freshly made effect has.
  static constexpr std::size_t DEFAULT_LEVEL_ENTRIES = 5;

  // One per-level table of a kind, by its field key.
  struct LevelAmountsField {
    std::string_view key;
    const LevelAmounts* amounts;
  };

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
  // The kind's per-level tables, in field-list order; none for a kind without one.
  virtual std::vector<LevelAmountsField> LevelAmountsFields() const { return {}; }

  // Applies the effect to every target, sharing one finished callback: an empty list calls it once;
  // target i gets effect part i (none past the end). Deferred kinds call it later, and only
  // the first call counts for the skill runner.
  void Activate(EffectBattle& battle, std::span<const EffectTarget> targets, CombatEffectFinished combatEffectFinished,
                std::span<const EffectPart> parts = {}) const;

  // Whether the effect can run now; one impossible effect makes the whole skill impossible.
  virtual bool IsPossible(const EffectBattle& battle) const = 0;
  // Whether the computer opponent finds the effect worth using now.
  virtual bool IsUseful(const EffectBattle& battle) const = 0;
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

  // Every kind the content may name: the kinds of CombatEffectKinds, registered on first use.
  // Reset() puts them back after a test registered its own.
  static KindRegistry<CombatEffect>& Registry();

  // The entry at level - 1; 0 for a level below 1 or beyond the table.
  static int AmountAtLevel(int level, std::span<const std::int32_t> effectAmounts) {
    return GetEffectAmount(level, effectAmounts);
  }

  // A fresh per-level table: DEFAULT_LEVEL_ENTRIES zeros.
  static LevelAmounts ZeroLevelAmounts() { return LevelAmounts(DEFAULT_LEVEL_ENTRIES, 0); }

protected:
  // The kind's rule on one target (empty for kinds that act on the side); it calls finished,
  // at once or when its change has landed.
  virtual void ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                              const CombatEffectFinished& combatEffectFinished) const = 0;

  // The entry at level - 1; 0 for a level below 1 or beyond the table.
  static int GetEffectAmount(int level, std::span<const std::int32_t> effectAmounts);
  // The entry at the source card's battle level; without a source (hero skill texts) as level 0: 0.
  static int GetEffectAmount(const Source* source, std::span<const std::int32_t> effectAmounts);
  // The source card's current attack power; 0 without a source.
  static int SourceAttackPower(const Source* source);

private:
  std::string _name;
};

}  // namespace vestrel
