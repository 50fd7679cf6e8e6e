/*
 * Describes combat effect kinds as data and gives them one shared implementation. AllSchemas holds
 * a schema per kind, and each effect points to its schema and keeps its values in maps keyed by
 * field name. The constructor fills those maps with defaults, Read takes values from the asset,
 * and ResolveReferences then turns card names into pointers, so it has to run after Read. Validate
 * checks the level tables against the level the skill can reach. RegisterKinds and FindSchema hand
 * out pointers into the same static table.
 */
#include "game/combat/effects/DataCombatEffect.h"

#include <fmt/format.h>

#include "game/combat/targets/TargetDefinition.h"
#include "game/content/ContentReport.h"
#include "game/content/DefinitionLookup.h"
#include "game/content/DefinitionReader.h"

namespace vestrel {
namespace {

using FieldType = DataCombatEffect::FieldType;
using MainAmount = DataCombatEffect::MainAmount;
using Field = DataCombatEffect::Field;
using Schema = DataCombatEffect::Schema;

// The name given to these helpers is both the key read from the asset and the key for later
// lookups, so renaming one here also changes the content format. A level field carries no default
// of its own, because the constructor supplies the zeros.
Field Level(std::string name) { return {std::move(name), FieldType::LevelAmounts, 0, false, 0}; }
Field Int(std::string name, int value) { return {std::move(name), FieldType::Int, value, false, 0}; }
Field Bool(std::string name, bool value) { return {std::move(name), FieldType::Bool, 0, value, 0}; }
Field Target(std::string name) { return {std::move(name), FieldType::Target, 0, false, 0}; }
Field Card(std::string name) { return {std::move(name), FieldType::Card, 0, false, 0}; }
// maxValue is inclusive: a maximum of 2 accepts 0, 1 and 2.
Field Enum(std::string name, int value, int maxValue) { return {std::move(name), FieldType::Enum, value, false, maxValue}; }

// mainField has to match a declared field of the type that main asks for. It is looked up by name,
// and a name that is not found gives 0 without an error.
Schema Kind(std::string kind, std::vector<Field> fields, MainAmount main = MainAmount::Zero, std::string mainField = {}) {
  return {std::move(kind), std::move(fields), main, std::move(mainField), {}};
}

// Built once, on the first call, and not changed afterwards. Effects and registered factories keep
// pointers to its elements, so the vector must not grow or be rebuilt later.
const std::vector<Schema>& AllSchemas() {
  static const std::vector<Schema> schemas = [] {
    std::vector<Schema> s;
    // Damage, health and resources.
    s.push_back(Kind("DealCombatDamage", {}, MainAmount::SourceAttackPower));
    s.push_back(Kind("DealSpellDamage",
                     {Level("_damage"), Bool("_doubleOnFirstTurn", false), Bool("_hitsAllCreatures", false),
                      Bool("_hitsWholeColumn", false)},
                     MainAmount::LevelField, "_damage"));
    // With no main amount given, Kind leaves it at Zero, so the 50 is just the default of a
    // setting and does not become the headline number.
    s.push_back(Kind("DestroyCreature", {Int("_isUsefulThreshold", 50)}));
    s.push_back(Kind("DestroyCreatureExecution", {Int("_isUsefulThreshold", 50), Level("_healthThreshold")},
                     MainAmount::LevelField, "_healthThreshold"));
    s.push_back(Kind("Mayhem", {}));
    s.push_back(Kind("MagmaEruption", {Level("_damage"), Target("_targetDefinition")}, MainAmount::LevelField, "_damage"));
    s.push_back(Kind("LoseLifePointsPercentage", {Level("_percentages")}, MainAmount::LevelField, "_percentages"));
    s.push_back(Kind("Rebound", {Level("_damage")}, MainAmount::LevelField, "_damage"));
    s.push_back(Kind("RestoreCombatHealth", {Int("_isUsefulThreshold", 50), Bool("_selfHeal", false)},
                     MainAmount::SourceAttackPower));
    s.push_back(Kind("RestoreFixedHealth", {Level("_amounts"), Int("_isUsefulThreshold", 50)}, MainAmount::LevelField,
                     "_amounts"));
    // An IntField amount does not depend on the source, so it is the same at level 1 and at level
    // 5.
    s.push_back(Kind("RestoreHealthPercentage", {Int("_percentage", 0)}, MainAmount::IntField, "_percentage"));
    s.push_back(Kind("RestoreEnergy", {Int("_amount", 0)}, MainAmount::IntField, "_amount"));
    s.push_back(Kind("RestoreMana", {Level("_amounts"), Int("_isUsefulThreshold", 3)}, MainAmount::LevelField, "_amounts"));
    s.push_back(Kind("ManaAbsorption", {Level("_amounts"), Int("_isUsefulThreshold", 7)}, MainAmount::LevelField,
                     "_amounts"));
    s.push_back(Kind("ManaTransfer", {Level("_effectAmounts")}, MainAmount::LevelField, "_effectAmounts"));
    s.push_back(Kind("ManaShield", {Level("_effectAmounts")}, MainAmount::LevelField, "_effectAmounts"));
    s.push_back(Kind("DarkPact", {Level("_amounts")}, MainAmount::LevelField, "_amounts"));
    // Creature states.
    Schema enrage = Kind("Enrage", {Int("_isUsefulEnergyThreshold", 2)}, MainAmount::FixedTable);
    // Kind leaves fixedTable empty, so it is filled in before the schema is moved into the list.
    // Level 1 reads the first entry, 2, and level 10 the last, 12.
    enrage.fixedTable = {2, 3, 4, 5, 7, 8, 9, 10, 11, 12};  // ATTACK_BONUS by level; not set on assets
    s.push_back(std::move(enrage));
    s.push_back(Kind("RemoveEnrage", {}));
    s.push_back(Kind("InvokeEnrage", {}));
    s.push_back(Kind("Guard", {Int("_isUsefulChance", 10)}));
    s.push_back(Kind("InvokeDefend", {}));
    s.push_back(Kind("Freeze", {}));
    s.push_back(Kind("Silence", {Int("_isUsefulEnergyThreshold", 2), Bool("_isAlwaysPossible", false), Bool("_isSpell", false)}));
    s.push_back(Kind("IgnoreSkill", {}));
    s.push_back(Kind("ProtectFromSpells", {}));
    s.push_back(Kind("Protect", {Int("_amountOfRounds", 2)}, MainAmount::IntField, "_amountOfRounds"));
    s.push_back(Kind("FreeSkillCost", {}));
    // Cards.
    s.push_back(Kind("DrawCards", {Bool("_effectAlwaysPossible", false), Level("_amounts")}, MainAmount::LevelField, "_amounts"));
    s.push_back(Kind("DrawCardOnKill", {}, MainAmount::One));
    // Shared by the two discard kinds below, which differ only in their tag here.
    const std::vector<Field> discard{Int("_amount", 0), Bool("_randomOrder", false), Int("_isUsefulThreshold", 2)};
    s.push_back(Kind("DiscardCards", discard, MainAmount::IntField, "_amount"));
    s.push_back(Kind("DiscardOtherPlayerCards", discard, MainAmount::IntField, "_amount"));
    // A copy, so that the card field added next does not reach the two kinds that use the plain
    // list.
    auto luckyFields = discard;
    luckyFields.push_back(Card("_luckyDraw"));
    // The main amount stays Zero here, so the headline number is 0 whatever _amount holds.
    s.push_back(Kind("LuckyDrawDiscard", luckyFields));
    s.push_back(Kind("DiscardCardsFinalBanishment", {}));
    s.push_back(Kind("DestroyCounter", {}));
    // _summonMethod: LastDestroyed 0, ChooseAny 1, UndeadCreature 2.
    s.push_back(Kind("SummonCreatureFromGY",
                     {Level("_healthOnRevive"), Int("_turnsToLive", 0), Enum("_summonMethod", 0, 2)},
                     MainAmount::LevelField, "_healthOnRevive"));
    s.push_back(Kind("Reforge", {Int("_maxHandCardsToBeUseful", 2)}));
    // Turns.
    s.push_back(Kind("EndTurn", {Bool("_waitForRemainingActions", true)}));
    s.push_back(Kind("EndOtherPlayerTurn", {Bool("_waitForRemainingActions", true)}));
    s.push_back(Kind("FirstCardOnly", {}));
    s.push_back(Kind("OncePerTurn", {}));
    return s;
  }();
  return schemas;
}

// Kinds whose activation reads the source card beyond the main amount (level or definition).
bool ActivationReadsSource(std::string_view kind) {
  // Tags are compared as exact text, so a kind renamed in AllSchemas has to be renamed here too.
  // OncePerTurn is the one entry that ReadsSource would not already report through its main
  // amount.
  return kind == "DealCombatDamage" || kind == "DealSpellDamage" || kind == "DestroyCreatureExecution" ||
         kind == "MagmaEruption" || kind == "Enrage" || kind == "DrawCards" || kind == "OncePerTurn" ||
         kind == "SummonCreatureFromGY" || kind == "RestoreCombatHealth" || kind == "RestoreFixedHealth" ||
         kind == "RestoreMana" || kind == "ManaAbsorption" || kind == "ManaTransfer" || kind == "ManaShield" ||
         kind == "DarkPact" || kind == "LoseLifePointsPercentage" || kind == "Rebound";
}

// The accessors return references, so their fallback values need static lifetime; a local or
// temporary would leave the caller with a dangling reference.
const std::vector<std::int32_t> EMPTY_TABLE;
const std::string EMPTY_NAME;

}  // namespace

// Keeps the address of the schema, not a copy, so the schema has to outlive the effect. Every
// declared field gets its map entry here, which lets the accessors tell a declared field from an
// undeclared one.
DataCombatEffect::DataCombatEffect(const Schema& schema) : CombatEffect(schema.kind), _schema(&schema) {
  for (const auto& field : schema.fields) {
    switch (field.type) {
      case FieldType::LevelAmounts:
        // Five zeros, so an effect that has not been read passes Validate up to level 5 and fails
        // from level 6.
        _levelAmounts[field.name] = std::vector<std::int32_t>(DEFAULT_LEVEL_ENTRIES, 0);
        break;
      case FieldType::Int:
      // Enum values share the map with plain numbers, so IntField reads both.
      case FieldType::Enum:
        _ints[field.name] = field.defaultInt;
        break;
      case FieldType::Bool:
        _bools[field.name] = field.defaultBool;
        break;
      case FieldType::Target:
        _targets[field.name] = nullptr;
        break;
      case FieldType::Card:
        // A card field has two entries: the name from the asset, and the pointer, which stays null
        // until ResolveReferences runs.
        _cardNames[field.name] = std::string();
        _cards[field.name] = nullptr;
        break;
    }
  }
}

DataCombatEffect::~DataCombatEffect() = default;

// Walks the schema rather than the asset, so the schema alone decides which keys are asked for.
// The constructor has already made the entries, so the lookups find defaults instead of adding new
// ones.
void DataCombatEffect::Read(DefinitionReader& reader) {
  for (const auto& field : _schema->fields) {
    switch (field.type) {
      case FieldType::LevelAmounts:
        reader.Read(field.name, _levelAmounts[field.name]);
        break;
      case FieldType::Int:
        reader.Read(field.name, _ints[field.name]);
        break;
      case FieldType::Enum: {
        const int maxValue = field.maxEnum;
        // Works on a copy and stores it only when ReadEnum succeeds, so a refused value leaves the
        // earlier one in place. For _summonMethod, 2 passes the check while 3 and -1 do not.
        int value = _ints[field.name];
        if (reader.ReadEnum(field.name, value, [maxValue](int v) { return v >= 0 && v <= maxValue; })) {
          _ints[field.name] = value;
        }
        break;
      }
      case FieldType::Bool:
        reader.Read(field.name, _bools[field.name]);
        break;
      case FieldType::Target:
        // The effect owns the target definition, and reading again replaces and frees the previous
        // one.
        _targets[field.name] = TargetDefinition::Registry().ReadField(reader, field.name, true);
        break;
      case FieldType::Card:
        // Only the name is taken here; the card itself is looked up in ResolveReferences.
        reader.ReadReference(field.name, _cardNames[field.name]);
        break;
    }
  }
}

// Visits card fields only. The stored pointers do not own the cards, so the definitions have to
// live as long as the effect uses them. Effects without a card field pass through unchanged.
void DataCombatEffect::ResolveReferences(const DefinitionLookup& lookup, ContentReport& report, const std::string& asset) {
  for (auto& [field, name] : _cardNames) {
    _cards[field] = lookup.Resolve<CardSO>(name, field, asset, report, true);
  }
}

// Reports each short table separately and changes nothing. With maxLevel 7, a table of 5 entries
// is reported and one of 7 is accepted. The schema's fixedTable is not checked here.
void DataCombatEffect::Validate(ContentReport& report, const std::string& asset, int maxLevel) const {
  for (const auto& [field, table] : _levelAmounts) {
    // A negative maxLevel is raised to 0 before the cast; otherwise it would become a huge
    // unsigned number and every table would count as too short.
    if (table.size() < static_cast<std::size_t>(std::max(maxLevel, 0))) {
      report.Add(ContentErrorKind::TableTooShort, asset,
                 fmt::format("{}: \"{}\" has {} entries, the skill reaches level {}", name(), field, table.size(), maxLevel));
    }
  }
}

// The schema picks the origin of the number, so one method serves all kinds. A null source is
// allowed: attack power then gives 0, while One and IntField give their usual value.
int DataCombatEffect::GetMainEffectAmount(const Source* source) const {
  // Without a source (hero skill texts) a level-based amount reads as level 0 does: 0.
  const int level = source == nullptr ? 0 : source->level;
  switch (_schema->mainAmount) {
    case MainAmount::Zero:
      return 0;
    case MainAmount::One:
      return 1;
    case MainAmount::LevelField:
      return AmountAtLevel(_schema->mainField, level);
    case MainAmount::IntField:
      return IntField(_schema->mainField);
    case MainAmount::SourceAttackPower:
      return source == nullptr ? 0 : source->attackPower;
    case MainAmount::FixedTable:
      return GetEffectAmount(level, _schema->fixedTable);
  }
  // Reached only if mainAmount holds a value outside the listed ones.
  return 0;
}

// True when either the main amount or the activation depends on the source. RestoreEnergy gives
// false, as its number comes from a plain field, while OncePerTurn gives true through the tag list
// despite its Zero amount.
bool DataCombatEffect::ReadsSource() const {
  const auto main = _schema->mainAmount;
  return main == MainAmount::LevelField || main == MainAmount::SourceAttackPower || main == MainAmount::FixedTable ||
         ActivationReadsSource(_schema->kind);
}

// The reference points into this effect's own map, so it must not be kept longer than the effect.
// The map's std::less<> lets find take a string_view without building a string.
const std::vector<std::int32_t>& DataCombatEffect::LevelAmounts(std::string_view field) const {
  const auto it = _levelAmounts.find(field);
  return it == _levelAmounts.end() ? EMPTY_TABLE : it->second;
}

int DataCombatEffect::IntField(std::string_view field) const {
  const auto it = _ints.find(field);
  return it == _ints.end() ? 0 : it->second;
}

bool DataCombatEffect::BoolField(std::string_view field) const {
  const auto it = _bools.find(field);
  // The check for a missing entry comes first, so the end iterator is not dereferenced.
  return it != _bools.end() && it->second;
}

// The pointer is borrowed, as the effect keeps ownership. Null means either an undeclared field or
// a declared one without a target.
const TargetDefinition* DataCombatEffect::TargetField(std::string_view field) const {
  const auto it = _targets.find(field);
  return it == _targets.end() ? nullptr : it->second.get();
}

// Null also for a declared field whose reference has not been resolved; CardFieldName still gives
// the name that was read.
const CardSO* DataCombatEffect::CardField(std::string_view field) const {
  const auto it = _cards.find(field);
  return it == _cards.end() ? nullptr : it->second;
}

const std::string& DataCombatEffect::CardFieldName(std::string_view field) const {
  const auto it = _cardNames.find(field);
  return it == _cardNames.end() ? EMPTY_NAME : it->second;
}

std::span<const DataCombatEffect::Schema> DataCombatEffect::Schemas() { return AllSchemas(); }

// Compares the kind exactly, case included, and returns null for an unknown one. A found pointer
// stays valid because the table is static.
const DataCombatEffect::Schema* DataCombatEffect::FindSchema(std::string_view kind) {
  for (const auto& schema : AllSchemas()) {
    if (schema.kind == kind) {
      return &schema;
    }
  }
  return nullptr;
}

void DataCombatEffect::RegisterKinds(KindRegistry<CombatEffect>& registry) {
  for (const auto& schema : AllSchemas()) {
    // The factory runs after this loop has ended, so it captures a pointer to the static schema by
    // value. Each call makes a new effect with its own field values.
    const Schema* s = &schema;
    registry.Register(schema.kind, [s] { return std::make_unique<DataCombatEffect>(*s); });
  }
}

}  // namespace vestrel
