#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/combat/effects/CombatEffect.h"

namespace vestrel {

class CardSO;
class TargetDefinition;

// A combat effect kind carried as its settings only: the fields its kind declares, read from the
// skill asset with the kind's code defaults, and its main amount. Every kind the game knows is
// registered this way, so content loads and skill texts resolve; the battle registers a subclass
// under the same tag (usually deriving from this one, keeping the field accessors) to add the
// activation and its own possible and useful rules.
class DataCombatEffect : public CombatEffect {
public:
  enum class FieldType { LevelAmounts, Int, Bool, Target, Card, Enum };
  // Where the headline number comes from.
  enum class MainAmount { Zero, One, LevelField, IntField, SourceAttackPower, FixedTable };

  struct Field {
    std::string name;
    FieldType type = FieldType::Int;
    int defaultInt = 0;    // Int and Enum
    bool defaultBool = false;
    int maxEnum = 0;       // Enum: values 0 ... maxEnum
  };

  struct Schema {
    std::string kind;
    std::vector<Field> fields;
    MainAmount mainAmount = MainAmount::Zero;
    std::string mainField;                 // LevelField and IntField
    std::vector<std::int32_t> fixedTable;  // FixedTable, by level - 1
  };

  // Per-level tables start with this many zeros, as a freshly made effect has.
  static constexpr std::size_t DEFAULT_LEVEL_ENTRIES = 5;

  explicit DataCombatEffect(const Schema& schema);
  ~DataCombatEffect() override;

  void Read(DefinitionReader& reader) override;
  void ResolveReferences(const DefinitionLookup& lookup, ContentReport& report, const std::string& asset) override;
  void Validate(ContentReport& report, const std::string& asset, int maxLevel) const override;
  int GetMainEffectAmount(const Source* source) const override;
  bool ReadsSource() const override;

  const Schema& schema() const { return *_schema; }
  // Field values; a name the kind does not declare reads as the empty table, 0, false or none.
  const std::vector<std::int32_t>& LevelAmounts(std::string_view field) const;
  int AmountAtLevel(std::string_view field, int level) const { return GetEffectAmount(level, LevelAmounts(field)); }
  int IntField(std::string_view field) const;
  bool BoolField(std::string_view field) const;
  const TargetDefinition* TargetField(std::string_view field) const;
  const CardSO* CardField(std::string_view field) const;
  const std::string& CardFieldName(std::string_view field) const;

  // The settings of every kind the game names, and their registration.
  static std::span<const Schema> Schemas();
  static const Schema* FindSchema(std::string_view kind);
  static void RegisterKinds(KindRegistry<CombatEffect>& registry);

private:
  const Schema* _schema;
  std::map<std::string, std::vector<std::int32_t>, std::less<>> _levelAmounts;
  std::map<std::string, int, std::less<>> _ints;
  std::map<std::string, bool, std::less<>> _bools;
  std::map<std::string, std::unique_ptr<TargetDefinition>, std::less<>> _targets;
  std::map<std::string, std::string, std::less<>> _cardNames;
  std::map<std::string, const CardSO*, std::less<>> _cards;
};

}  // namespace vestrel
