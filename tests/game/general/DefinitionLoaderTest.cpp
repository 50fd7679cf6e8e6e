/*
 * Builds definitions from inline JSON and checks both the objects and the issues collected in a
 * ContentReport. Content goes through up to three stages: loading reads the fields,
 * ResolveReferences turns stored names into pointers through a DefinitionLookup, and Validate
 * judges the finished object. Settings, tasks and combat effects are first matched to a class by
 * their kind tag. A report keeps collecting across calls, so a test that counts issues either
 * starts a fresh one or knows what the report already holds.
 */
#include <map>
#include <set>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/battle/view/ComponentEffectBattle.h"
#include "game/cards/ActiveSkillSO.h"
#include "game/general/CardBacksideSO.h"
#include "game/cards/CounterCardSO.h"
#include "game/cards/CreatureCardSO.h"
#include "game/cards/EnemyConfigSO.h"
#include "game/cards/HeroSO.h"
#include "game/cards/SpellCardSO.h"
#include "game/battle/kinds/effects/CombatEffectKinds.h"
#include "game/battle/kinds/targets/TargetDefinition.h"
#include "game/content/ContentReport.h"
#include "game/content/DefinitionLoader.h"
#include "game/general/SettingsKinds.h"
#include "game/content/DefinitionLookup.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/VestrelCardSettingsSO.h"
#include "game/items/ItemSO.h"
#include "game/tasks/TaskSO.h"

namespace vestrel {
namespace {

using nlohmann::json;

// Finds only the skills it was given.
class SkillsOnly : public DefinitionLookup {
public:
  // Borrowed pointers: the test keeps the definitions alive while the lookup, and whatever was
  // resolved through it, is in use. The map key decides what is found and need not equal the
  // definition's own object name.
  std::map<std::string, const ActiveSkillSO*> skills;
  const CardSO* FindCard(const std::string&) const override { return nullptr; }
  const ActiveSkillSO* FindActiveSkill(const std::string& n) const override {
    const auto it = skills.find(n);
    return it == skills.end() ? nullptr : it->second;
  }
  const PassiveSkillSO* FindPassiveSkill(const std::string&) const override { return nullptr; }
  const HeroSO* FindHero(const std::string&) const override { return nullptr; }
  const ItemSO* FindItem(const std::string&) const override { return nullptr; }
  const TaskSO* FindTask(const std::string&) const override { return nullptr; }
  const EnemyConfigSO* FindEnemyConfig(const std::string&) const override { return nullptr; }
  const CardBacksideSO* FindCardBackside(const std::string& n) const override {
    const auto it = backs.find(n);
    return it == backs.end() ? nullptr : it->second;
  }
  std::map<std::string, const CardBacksideSO*> backs;
};

std::string Dump(const ContentReport& report) {
  std::string all;
  for (const auto& issue : report.issues()) {
    all += issue.ToString() + "\n";
  }
  return all;
}

// Gives each asset the object name "Asset" and the label "Test/Asset"; tests below compare against
// both strings. The caller's report is added to, not cleared, so several loads can share one.
template <class T>
std::unique_ptr<T> LoadOne(const json& j, ContentReport& report) {
  return DefinitionLoader::Load<T>("Asset", j, "Test/Asset", report);
}

// The numbers and flags differ from the code defaults checked in the next test (energy 3 against
// 1, health 30 against 10), so a field that was silently skipped would show up.
TEST(DefinitionLoader, GoodCreatureLoadsEveryField) {
  ContentReport report;
  const auto creature = LoadOne<CreatureCardSO>(
      {{"_cardNameLocStr", {{"key", "id_jaguar"}}}, {"_artwork", "Cards/jaguar"}, {"_rarity", 2},
       {"_useBrightEffects", true}, {"_unlockedByDefault", true}, {"_isPlayable", false}, {"_energyCost", 3},
       {"_maxHealth", 30}, {"_attackPower", 6}, {"_combatStyle", 2}, {"_creatureSkill1", nullptr}},
      report);
  ASSERT_NE(creature, nullptr);
  EXPECT_FALSE(report.HasErrors()) << Dump(report);
  EXPECT_EQ(creature->objectName(), "Asset");
  EXPECT_EQ(creature->cardName().key(), "id_jaguar");
  EXPECT_EQ(creature->artwork(), "Cards/jaguar");
  EXPECT_EQ(creature->rarity(), Rarity::Legendary);
  EXPECT_TRUE(creature->useBrightEffects());
  EXPECT_TRUE(creature->unlockedByDefault());
  EXPECT_FALSE(creature->isPlayable());
  EXPECT_EQ(creature->energyCost(), 3);
  // The file gives the value for the highest level and lower levels are derived from it: health 30
  // yields 26 at level 4, while attack at level 5 is the stored 6.
  EXPECT_EQ(creature->maxHealth(4), 26);
  EXPECT_EQ(creature->attackPower(5), 6);
  EXPECT_EQ(creature->combatStyle(), CombatStyle::Ranged);
  EXPECT_EQ(creature->creatureSkill1(), nullptr);
}

// Neither type has a required key, so an empty object loads without an error. Content may leave
// keys out and rely on these numbers, so changing a default in the code changes such assets too.
TEST(DefinitionLoader, EmptyObjectKeepsTheCodeDefaults) {
  ContentReport report;
  const auto creature = LoadOne<CreatureCardSO>(json::object(), report);
  const auto item = LoadOne<ItemSO>(json::object(), report);
  EXPECT_FALSE(report.HasErrors()) << Dump(report);
  EXPECT_TRUE(creature->isPlayable());
  EXPECT_EQ(creature->energyCost(), 1);
  EXPECT_EQ(creature->maxLevelMaxHealth(), 10);
  EXPECT_EQ(creature->maxLevelAttackPower(), 2);
  EXPECT_EQ(creature->combatStyle(), CombatStyle::Melee);
  EXPECT_TRUE(item->displayInInventory());
  EXPECT_EQ(item->amountRemovedOnUsage(), 1);
  EXPECT_EQ(item->maxUsageAmount(), 10000);
  EXPECT_EQ(item->pricePerUnit(), 10);
  EXPECT_EQ(item->currencyMultiplier(), 1);
  EXPECT_FLOAT_EQ(item->weightedChance(), 1.0f);
  EXPECT_EQ(item->purchaseQuantities(), std::vector<std::int32_t>{1});
}

// Each row holds one problem and must give exactly one issue, so a double report fails too. The
// creature is still returned: a field problem refuses the value, not the asset.
TEST(DefinitionLoader, EveryKindOfFieldProblemIsReported) {
  struct Case {
    const char* what;
    json content;
    ContentErrorKind kind;
  };
  // The number rows mark the edges: 2.5 is not rounded, 5000000000 exceeds the 32-bit limit of
  // 2147483647, and 1 does not count as true. Rarity 2 was accepted above, 3 is refused here.
  const Case cases[] = {
      {"misspelt key", {{"_energyCots", 2}}, ContentErrorKind::UnknownField},
      {"string for an int", {{"_maxHealth", "ten"}}, ContentErrorKind::InvalidValue},
      {"fraction for an int", {{"_attackPower", 2.5}}, ContentErrorKind::InvalidValue},
      {"int beyond 32 bits", {{"_attackPower", 5000000000LL}}, ContentErrorKind::InvalidValue},
      {"number for a bool", {{"_isPlayable", 1}}, ContentErrorKind::InvalidValue},
      {"rarity out of range", {{"_rarity", 3}}, ContentErrorKind::InvalidValue},
      {"combat style out of range", {{"_combatStyle", -1}}, ContentErrorKind::InvalidValue},
      {"name key not a string", {{"_cardNameLocStr", {{"key", 4}}}}, ContentErrorKind::InvalidValue},
      {"stray key in a text", {{"_cardNameLocStr", {{"key", "id"}, {"kee", "x"}}}}, ContentErrorKind::UnknownField},
      {"reference not a name", {{"_passiveSkill", 12}}, ContentErrorKind::InvalidValue},
  };
  for (const auto& c : cases) {
    ContentReport report;
    const auto creature = LoadOne<CreatureCardSO>(c.content, report);
    ASSERT_NE(creature, nullptr);
    ASSERT_EQ(report.issues().size(), 1u) << c.what << "\n" << Dump(report);
    EXPECT_EQ(report.issues()[0].kind, c.kind) << c.what;
    // Searching backwards from position 0 can match only at the start, so this asks for a label
    // that begins with the asset's path. Nested problems may append their place to it.
    EXPECT_EQ(report.issues()[0].asset.rfind("Test/Asset", 0), 0u) << c.what;
    // A refused value keeps the code default.
    EXPECT_EQ(creature->maxLevelMaxHealth(), 10) << c.what;
    EXPECT_EQ(creature->maxLevelAttackPower(), 2) << c.what;
  }
}

// Unlike a bad field, a top level that is not an object yields no definition at all, so the result
// has to be checked for null.
TEST(DefinitionLoader, NotAnObjectIsUnreadable) {
  ContentReport report;
  EXPECT_EQ(LoadOne<HeroSO>(json::array({1, 2}), report), nullptr);
  ASSERT_EQ(report.issues().size(), 1u);
  EXPECT_EQ(report.issues()[0].kind, ContentErrorKind::UnreadableFile);
}

// The accepted codes are separate values, not a range: 150 lies between the valid 110 and 1101 and
// is still refused.
TEST(DefinitionLoader, TriggerTypesAcceptOnlyTheirGappedCodes) {
  for (int code : {0, 110, 1101, 1600}) {
    ContentReport report;
    // _activeSkill is filled in because a counter without it reports a missing field, which would
    // spoil the check for no errors.
    const auto counter = LoadOne<CounterCardSO>({{"_triggerType", code}, {"_activeSkill", "S"}}, report);
    EXPECT_FALSE(report.HasErrors()) << code << Dump(report);
    EXPECT_EQ(static_cast<int>(counter->triggerType()), code);
  }
  for (int code : {1, 150, 1700}) {
    ContentReport report;
    LoadOne<CounterCardSO>({{"_triggerType", code}, {"_activeSkill", "S"}}, report);
    EXPECT_EQ(report.CountOf(ContentErrorKind::InvalidValue), 1u) << code;
  }
}

TEST(DefinitionLoader, UnknownKindsAndFieldsInsideSkillsAreReported) {
  ContentReport report;
  const auto skill = LoadOne<ActiveSkillSO>(
      {{"_targetDefinition", {{"kind", "EnemyHeroOrWhatever"}}},
       {"_combatEffects",
        {{{"kind", "DealSpellDamage"}, {"_damage", {1, 2, 3, 4, 5}}, {"_hitAll", true}},
         {{"kind", "Teleport"}},
         {{"_damage", {1}}},
         {{"kind", "Freeze"}}}}},
      report);
  ASSERT_NE(skill, nullptr);
  // The three are the target EnemyHeroOrWhatever, the effect Teleport and the effect without a
  // kind tag. The one unknown field is _hitAll; the untagged entry's _damage adds none.
  EXPECT_EQ(report.CountOf(ContentErrorKind::UnknownKind), 3u) << Dump(report);
  EXPECT_EQ(report.CountOf(ContentErrorKind::UnknownField), 1u) << Dump(report);
  // The entries that could be made are kept, in order.
  ASSERT_EQ(skill->combatEffects().size(), 2u);
  EXPECT_EQ(skill->combatEffects()[0]->name(), "DealSpellDamage");
  EXPECT_EQ(skill->combatEffects()[1]->name(), "Freeze");
  EXPECT_EQ(skill->targetDefinition(), nullptr);
  bool mentionsField = false;
  for (const auto& issue : report.issues()) {
    mentionsField |= issue.message.find("_hitAll") != std::string::npos;
  }
  EXPECT_TRUE(mentionsField) << Dump(report);

  // The refused target left a null pointer, so the skill loaded but is incomplete. Validation
  // records that as one MissingContent, in its own report to keep the load issues out of the
  // count.
  ContentReport validation;
  skill->Validate(validation);
  EXPECT_EQ(validation.CountOf(ContentErrorKind::MissingContent), 1u) << Dump(validation);
}

TEST(DefinitionLoader, ReferencesResolveOrAreReported) {
  ContentReport report;
  const auto skill = LoadOne<ActiveSkillSO>({{"_targetDefinition", {{"kind", "EnemyCreature"}}}}, report);
  SkillsOnly lookup;
  lookup.skills["Fireball"] = skill.get();

  const auto good = LoadOne<SpellCardSO>({{"_manaCost", 2}, {"_activeSkill", "Fireball"}}, report);
  // Loading does not look names up, so this misspelt one passes here and shows up only on
  // resolving. The single MissingField comes from the next card, which has no _activeSkill key.
  const auto dangling = LoadOne<SpellCardSO>({{"_activeSkill", "Firebal"}}, report);
  const auto missing = LoadOne<SpellCardSO>(json::object(), report);
  EXPECT_EQ(report.CountOf(ContentErrorKind::MissingField), 1u) << Dump(report);

  ContentReport resolution;
  good->ResolveReferences(lookup, resolution);
  EXPECT_FALSE(resolution.HasErrors()) << Dump(resolution);
  EXPECT_EQ(good->activeSkill(), skill.get());
  EXPECT_EQ(good->maxLevel(), 5);

  // Reuses the report of the good card, known to be free of errors at this point, so the one issue
  // belongs to this card.
  dangling->ResolveReferences(lookup, resolution);
  ASSERT_EQ(resolution.issues().size(), 1u) << Dump(resolution);
  EXPECT_EQ(resolution.issues()[0].kind, ContentErrorKind::DanglingReference);
  EXPECT_NE(resolution.issues()[0].message.find("Firebal"), std::string::npos);
  EXPECT_EQ(dangling->activeSkill(), nullptr);
}

TEST(DefinitionLoader, AnEmptyNameDoesNotSatisfyARequiredReference) {
  // For each form of the value, three definition types with a required reference must give one
  // MissingField each, 3 in all. The enemy configuration also gets a card list, so only its hero
  // is lacking.
  for (const json& skill : {json(nullptr), json("")}) {
    ContentReport report;
    LoadOne<SpellCardSO>({{"_activeSkill", skill}}, report);
    LoadOne<CounterCardSO>({{"_activeSkill", skill}}, report);
    LoadOne<EnemyConfigSO>({{"_hero", skill}, {"_cards", {"Jaguar"}}}, report);
    EXPECT_EQ(report.CountOf(ContentErrorKind::MissingField), 3u) << skill.dump() << "\n" << Dump(report);
    EXPECT_EQ(report.issues().size(), 3u) << skill.dump() << "\n" << Dump(report);
  }
}

TEST(DefinitionLoader, IndexedCardSettingsListsKeepTheirPlacesPastABadEntry) {
  ContentReport report;
  // Both lists are addressed by position. The middle pair, 7, is not an object and leaves an empty
  // slot at index 1, so b2 and d2 stay at index 2.
  const auto settings = LoadOne<VestrelCardSettingsSO>(
      {{"_materialPairs", json::array({{{"_brightMaterial", "b0"}, {"_darkMaterial", "d0"}}, 7,
                                       {{"_brightMaterial", "b2"}, {"_darkMaterial", "d2"}}})},
       {"_cardBacksides", json::array({"Standard", "", 5, "Golden"})}},
      report);
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(report.CountOf(ContentErrorKind::InvalidValue), 3u) << Dump(report);

  // Records hold these indexes: the entries after the bad ones must not move up.
  EXPECT_EQ(settings->GetEffectMaterial(2, true), "b2");
  EXPECT_EQ(settings->GetEffectMaterial(2, false), "d2");
  // Index 1 is the refused slot and index 3 lies past the three entries; both give an empty name.
  EXPECT_TRUE(settings->GetEffectMaterial(1, true).empty());
  EXPECT_TRUE(settings->GetEffectMaterial(3, true).empty());

  CardBacksideSO standard;
  CardBacksideSO golden;
  SkillsOnly lookup;
  lookup.backs["Standard"] = &standard;
  lookup.backs["Golden"] = &golden;
  ContentReport resolution;
  settings->ResolveReferences(lookup, resolution);
  EXPECT_FALSE(resolution.HasErrors()) << Dump(resolution);
  EXPECT_EQ(settings->GetCardBackside(0), &standard);
  EXPECT_EQ(settings->GetCardBackside(1), nullptr);
  EXPECT_EQ(settings->GetCardBackside(2), nullptr);
  EXPECT_EQ(settings->GetCardBackside(3), &golden);
  // The reverse lookup gives the list position with gaps included: Golden is the second backside
  // that resolved but sits at index 3.
  EXPECT_EQ(settings->GetBacksideIndex(&golden), 3);
  EXPECT_EQ(settings->specialBacksidesCount(), 3);
}

TEST(DefinitionLoader, ValidationCatchesShortTablesZeroDivisorsAndSourcelessHeroSkills) {
  ContentReport report;
  const auto skill = LoadOne<ActiveSkillSO>(
      {{"_targetDefinition", {{"kind", "EnemyCreature"}}},
       {"_combatEffects", {{{"kind", "DealSpellDamage"}, {"_damage", {1, 2, 3}}}}}},
      report);
  // Three numbers are well-formed for the loader; only Validate judges the length. The test stops
  // here on an error because the same report is reused for validation.
  ASSERT_FALSE(report.HasErrors()) << Dump(report);
  skill->SetObjectName("ShortSkill");
  skill->Validate(report);
  EXPECT_EQ(report.CountOf(ContentErrorKind::TableTooShort), 1u) << Dump(report);

  ContentReport items;
  // A zero is read without complaint and refused by Validate when the item's use depends on it:
  // the effect amount for this usage function, the removed amount for an item usable from the
  // inventory.
  const auto potion = LoadOne<ItemSO>({{"_usageFunction", 4}, {"_effectAmount", 0}}, items);
  const auto soul = LoadOne<ItemSO>({{"_usableFromInventory", true}, {"_amountRemovedOnUsage", 0}}, items);
  potion->Validate(items);
  soul->Validate(items);
  EXPECT_EQ(items.CountOf(ContentErrorKind::ZeroInterval), 2u) << Dump(items);

  // A hero skill has no source card, so a spell-damage effect (level-based) cannot be its effect.
  SkillsOnly lookup;
  lookup.skills["ShortSkill"] = skill.get();
  ContentReport heroes;
  const auto hero = LoadOne<HeroSO>({{"_heroSkill", "ShortSkill"}, {"_heroSkillTrigger", 1}}, heroes);
  // Resolving comes before validating, because the check looks at the effects of the hero's skill
  // and until then the hero has only its name.
  hero->ResolveReferences(lookup, heroes);
  hero->Validate(heroes);
  EXPECT_EQ(heroes.CountOf(ContentErrorKind::InvalidValue), 1u) << Dump(heroes);
}

TEST(DefinitionLoader, SettingsAndTasksArePickedByTheirKindTag) {
  ContentReport report;
  const auto settings = SettingsKinds::Load(
      "GlobalSettings", {{"kind", "GlobalSettingsSO"}, {"_heroFeathersPrice", 750}, {"_fullManaColor", "#336699"}},
      "Settings/GlobalSettings", report);
  ASSERT_NE(settings, nullptr);
  EXPECT_FALSE(report.HasErrors()) << Dump(report);
  // Load chooses the class by the kind tag but returns the common base type, hence the cast before
  // reading specific fields.
  const auto* global = dynamic_cast<const GlobalSettingsSO*>(settings.get());
  ASSERT_NE(global, nullptr);
  EXPECT_EQ(global->heroFeathersPrice(), 750);
  // Two hexadecimal digits per channel: #336699 gives the bytes 0x33, 0x66 and 0x99.
  EXPECT_EQ(global->fullManaColor(), engine::Color::FromBytes(0x33, 0x66, 0x99));
  EXPECT_EQ(global->rareCardPrice(), 50);

  // An unregistered tag and an absent tag count as the same kind of problem, so these two calls
  // give 2.
  EXPECT_EQ(SettingsKinds::Load("X", {{"kind", "WeatherSettingsSO"}}, "Settings/X", report), nullptr);
  EXPECT_EQ(SettingsKinds::Load("Y", json::object(), "Settings/Y", report), nullptr);
  EXPECT_EQ(report.CountOf(ContentErrorKind::UnknownKind), 2u) << Dump(report);
  const std::vector<std::string> settingsKinds{"ArenaSettingsSO",        "CampaignSettingsSO", "EstablishmentSettingsSO",
                                               "GlobalSettingsSO",       "MerchantShipSettingsSO", "MictlanSettingsSO",
                                               "MultiplayerSettingsSO",  "RuinsSettingsSO",    "TempleSettingsSO",
                                               "TutorialTaskList",       "VestrelCardSettingsSO"};
  // Compares the whole list, so the alphabetical order matters as well as the names. A newly
  // registered settings kind has to be added at its place above.
  EXPECT_EQ(SettingsKinds::All().Kinds(), settingsKinds);
  for (const auto& name : settingsKinds) {
    EXPECT_NE(SettingsKinds::All().Create(name), nullptr) << name;
  }

  ContentReport tasks;
  const auto task = TaskSO::Load(
      "PlayCards", {{"kind", "PlayCardsTaskSO"}, {"_targetAmounts", {5, 10, 25}}, {"_taskGroup", 1}}, "Tasks/PlayCards", tasks);
  ASSERT_NE(task, nullptr);
  EXPECT_FALSE(tasks.HasErrors()) << Dump(tasks);
  EXPECT_EQ(task->taskGroup(), TaskGroup::WeeklyTask);
  // Stages count from 1. With amounts 5, 10 and 25, stage 2 asks for 10, stage 3 is the last and
  // has no next one, and stage 4 gives 0.
  EXPECT_TRUE(task->HasNextStage(1));
  EXPECT_TRUE(task->HasNextStage(2));
  EXPECT_FALSE(task->HasNextStage(3));
  EXPECT_EQ(task->GetTargetAmount(2), 10);
  EXPECT_EQ(task->GetTargetAmount(4), 0);
  EXPECT_EQ(TaskSO::KindNames().size(), 29u);
  EXPECT_EQ(TaskSO::Load("T", {{"kind", "FlyToTheMoonTaskSO"}}, "Tasks/T", tasks), nullptr);
  EXPECT_EQ(tasks.CountOf(ContentErrorKind::UnknownKind), 1u);
}

TEST(CombatEffectKinds, OnlyKindsThatReadNoSourceSuitAHeroSkill) {
  // A kind not named here is expected to read its source, so adding an effect that works without
  // one means extending this set.
  const std::set<std::string> sourceless{
      "DestroyCreature", "Mayhem", "RestoreEnergy", "RestoreHealthPercentage", "RemoveEnrage", "InvokeEnrage",
      "Guard", "InvokeDefend", "Freeze", "Silence", "IgnoreSkill", "ProtectFromSpells", "Protect", "FreeSkillCost",
      "DrawCardOnKill", "DiscardCards", "DiscardOtherPlayerCards", "LuckyDrawDiscard", "DiscardCardsFinalBanishment",
      "DestroyCounter", "Reforge", "EndTurn", "EndOtherPlayerTurn", "FirstCardOnly"};
  // ForEach calls the lambda once per kind with the class as template argument. Each effect is
  // created directly, without registry or content, so the classes must be default constructible.
  CombatEffectKinds::ForEach([&]<class Kind>() {
    const Kind effect;
    EXPECT_EQ(effect.ReadsSource(), sourceless.count(std::string(Kind::KIND)) == 0) << Kind::KIND;
  });
}

TEST(CombatEffectKinds, NestedTargetOfADelayedStrikeIsRequiredAndChecked) {
  ContentReport report;
  auto registry = KindRegistry<CombatEffect>();
  CombatEffectKinds::RegisterAll(registry);
  const auto missing = registry.Load({{"kind", "MagmaEruption"}, {"_damage", {3, 3, 3, 3, 3}}}, "skill", report);
  EXPECT_EQ(report.CountOf(ContentErrorKind::MissingField), 1u) << Dump(report);
  // An unknown nested kind is not also reported as a missing field: this issue and the one before
  // make the 2 counted below, to which the good entry adds none.
  const auto unknown = registry.Load({{"kind", "MagmaEruption"}, {"_targetDefinition", {{"kind", "Everyone"}}}}, "skill", report);
  EXPECT_EQ(report.CountOf(ContentErrorKind::UnknownKind), 1u) << Dump(report);
  const auto good =
      registry.Load({{"kind", "MagmaEruption"}, {"_targetDefinition", {{"kind", "AllEnemyCreatures"}}}}, "skill", report);
  const auto* magma = dynamic_cast<const MagmaEruption*>(good.get());
  ASSERT_NE(magma, nullptr);
  ASSERT_NE(magma->targetDefinition(), nullptr);
  EXPECT_EQ(magma->targetDefinition()->kind(), "AllEnemyCreatures");
  EXPECT_EQ(report.issues().size(), 2u) << Dump(report);
  // A summon method outside its three values is refused.
  registry.Load({{"kind", "SummonCreatureFromGY"}, {"_summonMethod", 3}}, "skill", report);
  EXPECT_EQ(report.CountOf(ContentErrorKind::InvalidValue), 1u) << Dump(report);
}

// The battle gives a kind its behaviour by registering a class under the same tag.
class BattleSpellDamage : public DealSpellDamage {
public:
  // Answers true whatever the battle holds, while the base class gives false for the empty battle
  // below, so the test can tell them apart. The damage table is still read by the inherited code.
  bool IsUseful(const EffectBattle& /*battle*/) const override { return true; }
};

TEST(KindRegistry, ALaterRegistrationReplacesTheKindWithoutTouchingContent) {
  KindRegistry<CombatEffect> registry;
  CombatEffectKinds::RegisterAll(registry);
  const json entry = {{"kind", "DealSpellDamage"}, {"_damage", {4, 4, 4, 4, 4}}};
  ContentReport report;
  auto plain = registry.Load(entry, "skill", report);
  EXPECT_FALSE(plain->IsUseful(ComponentEffectBattle(nullptr, nullptr))) << "no enemy creature to hit";

  // Replaces the factory for later loads only; the object in plain was made before and keeps its
  // class.
  registry.Register("DealSpellDamage", [] { return std::make_unique<BattleSpellDamage>(); });
  auto battle = registry.Load(entry, "skill", report);
  EXPECT_FALSE(report.HasErrors()) << Dump(report);
  ASSERT_NE(dynamic_cast<BattleSpellDamage*>(battle.get()), nullptr);
  EXPECT_TRUE(battle->IsUseful(ComponentEffectBattle(nullptr, nullptr)));
  EXPECT_EQ(dynamic_cast<const DealSpellDamage&>(*battle).damage().at(2), 4);
  // Still 41: if the second registration had added an entry for the tag, there would be 42.
  EXPECT_EQ(registry.Kinds().size(), 41u);
}

TEST(DefinitionLoader, ListsOfRecordsSkipEntriesThatAreNotObjects) {
  ContentReport report;
  // Unlike the indexed card settings, this list drops an entry that is not an object: three
  // entries become two and Jade moves to index 1. The misspelt _itemAmout costs only that key, not
  // the record.
  const auto settings = LoadOne<GlobalSettingsSO>(
      {{"_startingItems", json::array({{{"_itemSO", "Gold"}, {"_itemAmount", 50}}, 7,
                                       {{"_itemSO", "Jade"}, {"_itemAmount", 2}, {"_itemAmout", 3}}})}},
      report);
  ASSERT_NE(settings, nullptr);
  ASSERT_EQ(settings->startingItems().size(), 2u);
  EXPECT_EQ(settings->startingItems()[0].itemSOName(), "Gold");
  EXPECT_EQ(settings->startingItems()[0].itemAmount(), 50);
  EXPECT_EQ(settings->startingItems()[1].itemSOName(), "Jade");
  // Each entry is read on its own: the bad one is reported at its place, a stray key in the
  // next one under that entry's label.
  ASSERT_EQ(report.issues().size(), 2u) << Dump(report);
  EXPECT_EQ(report.issues()[0].kind, ContentErrorKind::InvalidValue);
  EXPECT_EQ(report.issues()[0].asset, "Test/Asset / _startingItems[1]");
  EXPECT_EQ(report.issues()[1].kind, ContentErrorKind::UnknownField);
  // Labels keep the position in the content, so Jade is [2] here although it is element 1 of the
  // loaded list.
  EXPECT_EQ(report.issues()[1].asset, "Test/Asset / _startingItems[2]");
}

// A list of plain numbers is taken whole or not at all: one text among them leaves the default
// {1}, not a shortened {5, 20}. The message counts entries from 0, so the middle one is entry 1.
TEST(DefinitionLoader, ABadEntryRefusesAWholeListOfNumbers) {
  ContentReport report;
  const auto item = LoadOne<ItemSO>({{"_purchaseQuantities", json::array({5, "ten", 20})}}, report);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->purchaseQuantities(), std::vector<std::int32_t>{1});
  ASSERT_EQ(report.issues().size(), 1u) << Dump(report);
  EXPECT_EQ(report.issues()[0].kind, ContentErrorKind::InvalidValue);
  EXPECT_NE(report.issues()[0].message.find("entry 1 is not a 32-bit integer"), std::string::npos);
}

}  // namespace
}  // namespace vestrel
