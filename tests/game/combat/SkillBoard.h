#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/battle/view/ComponentEffectBattle.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/CardData.h"
#include "game/combat/BattleHarness.h"
#include "game/combat/BattleTestBase.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/CardStack.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/battle/view/Field.h"
#include "game/battle/view/FieldCard.h"
#include "game/battle/view/Hand.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/battle/view/VestrelCard.h"
#include "game/battle/kinds/effects/CombatEffect.h"
#include "game/battle/kinds/targets/TargetDefinition.h"
#include "game/content/ContentReport.h"
#include "game/general/SOLibrary.h"
#include "game/support/LibraryFixture.h"
#include "game/utilities/RandomSource.h"

namespace vestrel::test {

// A battle on the minimal library at the player's first turn, both sides built, both heroes
// shown, each with a hand dealt from its deck. Tests put cards straight into the slots and ask
// effects and target kinds about that board, with the player's side acting.
class SkillBoard {
public:
  SkillBoard() : SkillBoard(DefaultDeck(), DefaultDeck()) {}
  SkillBoard(const std::vector<std::string>& playerDeck, const std::vector<std::string>& enemyDeck,
             const std::string& playerHero = "Citlali", const std::string& enemyHero = "Itzel") {
    CombatSettings::ResetStatics();
    CardController::ResetStatics();
    CombatSettings::Set(GameMode::Campaign, SOLibrary::GetHeroSO(playerHero), 1, Cards(playerDeck),
                        CombatSettings::Opponent{SOLibrary::GetHeroSO(enemyHero), 1, Cards(enemyDeck)},
                        BackgroundType::Jungle, 0, 0);
    CombatSettings::SetPlayerStartsTurn(true);
    battle = std::make_unique<BattleHarness>(true);
    started = battle->RunUntilPlayerMayAct();
    player = battle->player;
    enemy = battle->enemy;
  }
  ~SkillBoard() {
    battle.reset();
    CombatSettings::ResetStatics();
    CardController::ResetStatics();
  }

  static std::vector<std::string> DefaultDeck() {
    return {"JaguarWarrior", "EagleScout", "Firebolt", "IceShard", "MirrorVeil", "StoneGolem", "EagleScout", "Firebolt"};
  }

  // A record of the card in the side's creature slot; level 5 has the definition's own stats.
  VestrelCard* Place(CardController* side, int slot, const std::string& name, int level = 5) {
    FieldCard* fieldCard = side->allyField()->creatureFieldCards()[static_cast<std::size_t>(slot)];
    fieldCard->SetCardData(std::make_shared<CardBattleData>(CardData(name, level, -1)), false);
    return fieldCard->vestrelCard();
  }
  // A record of the card in the side's spell slot: the source of a spell's skill.
  VestrelCard* PlaceSpell(CardController* side, const std::string& name, int level = 1) {
    FieldCard* fieldCard = side->allyField()->spellFieldCard();
    fieldCard->SetCardData(std::make_shared<CardBattleData>(CardData(name, level, -1)), false);
    return fieldCard->vestrelCard();
  }
  VestrelCard* PlaceCounter(CardController* side, const std::string& name) {
    FieldCard* fieldCard = side->allyField()->counterFieldCard();
    fieldCard->SetCardData(std::make_shared<CardBattleData>(CardData(name, 1, -1)), true);
    return fieldCard->vestrelCard();
  }
  HeroAvatar* Hero(CardController* side) const { return side->allyHeroAvatar(); }
  // The battle goes on as one of another mode (a duel's rules where they are asked at the moment).
  static void SwitchMode(GameMode mode) {
    CombatSettings::Set(mode, SOLibrary::GetHeroSO("Citlali"), 1, Cards(DefaultDeck()),
                        CombatSettings::Opponent{SOLibrary::GetHeroSO("Itzel"), 1, Cards(DefaultDeck())},
                        BackgroundType::Jungle, 0, 0);
  }
  // The side's hand holds exactly these cards, in this order.
  void SetHand(CardController* side, const std::vector<std::string>& names) {
    std::vector<std::shared_ptr<CardBattleData>> records;
    for (const auto& name : names) records.push_back(std::make_shared<CardBattleData>(CardData(name, 1, -1)));
    side->hand()->SetCards(std::move(records));
    side->hand()->Reorganize();
  }
  std::vector<std::string> HandNames(CardController* side) const {
    std::vector<std::string> names;
    for (const auto& record : side->hand()->cards()) names.push_back(record->objectName());
    return names;
  }

  // Runs the effect over the targets for the acting side, then lets everything it queued run.
  // Returns how often the finished callback came.
  int Activate(const CombatEffect& effect, VestrelCard* source, std::vector<IDamageable*> targets,
               CardController* side = nullptr) {
    int finished = 0;
    ComponentEffectBattle::Activate(effect, source, targets, side ? side : player, [&finished] { ++finished; });
    Until([&finished] { return finished > 0; });
    return finished;
  }

  // Lets the battle run (also routines beside the sequence) until done holds and nothing is
  // queued; settled says whether that came.
  template <typename Done>
  void Until(Done done) {
    battle->engine.Frame();
    settled = battle->engine.JumpUntil([this, &done] { return done() && battle->Idle(); }, BattleHarness::MAX_JUMPS);
  }

  static std::unique_ptr<CombatEffect> Effect(const nlohmann::json& entry) {
    ContentReport report;
    auto effect = CombatEffect::Registry().Load(entry, "Skills/Test", report);
    if (effect != nullptr) effect->ResolveReferences(*SOLibrary::content(), report, "Skills/Test");
    EXPECT_FALSE(report.HasErrors()) << entry.dump();
    return effect;
  }
  static std::unique_ptr<TargetDefinition> Target(const std::string& kind) {
    return TargetDefinition::Registry().Create(kind);
  }

  std::unique_ptr<BattleHarness> battle;
  CardController* player = nullptr;
  CardController* enemy = nullptr;
  bool started = false;
  bool settled = true;

};

// The minimal library loaded, the shared random source seeded.
class SkillBoardTest : public MinimalLibraryTest {
protected:
  RandomSource seeded{77};
  RandomSource::ScopedShared shared{seeded};
};

// The minimal library with a creature for each trait the battle acts on. Every such creature is a
// melee card of 10 health and 4 attack at level 5 (level 5 keeps the definition's stats).
class SkillContentTest : public testing::Test {
protected:
  void SetUp() override {
    // The traits, by effect number, with their amounts at levels 1 to 5 and the silence mark.
    struct Trait {
      const char* name;
      int effect;
      std::vector<int> amounts;
      bool usefulToSilence;
    };
    const std::vector<Trait> traits{
        {"Thorns", 8, {1, 1, 2, 2, 3}, true},     {"Bloodlust", 5, {0, 0, 0, 0, 0}, true},
        {"Energizing", 6, {1, 1, 1, 1, 2}, false}, {"Undead", 12, {3, 4, 5, 6, 7}, true},
        {"Flying", 1, {0, 0, 0, 0, 0}, true},      {"Agile", 2, {0, 0, 0, 0, 0}, false},
        {"Frenzy", 11, {1, 2, 3, 4, 5}, false},    {"Adrenaline", 15, {1, 2, 3, 4, 5}, false},
        {"Strategist", 16, {1, 2, 3, 4, 5}, false}, {"Spiritual", 7, {1, 2, 3, 4, 5}, false}};
    for (const Trait& trait : traits) {
      Write(std::string("PassiveSkills/") + trait.name + "Trait.json",
            {{"_passiveEffect", trait.effect}, {"_effectAmounts", trait.amounts}, {"_isUsefulToSilence", trait.usefulToSilence}});
    }
    const std::vector<std::pair<std::string, std::string>> creatures{
        {"ThornBeast", "ThornsTrait"},    {"BloodHound", "BloodlustTrait"}, {"SparkWisp", "EnergizingTrait"},
        {"Revenant", "UndeadTrait"},      {"FrenzyCat", "FrenzyTrait"},     {"AdrenalWolf", "AdrenalineTrait"},
        {"Tactician", "StrategistTrait"}, {"SpiritOwl", "SpiritualTrait"},  {"Harpy", "FlyingTrait"},
        {"Dodger", "AgileTrait"}};
    for (const auto& [name, passive] : creatures) {
      Write("Cards/Creatures/" + name + ".json",
            {{"_cardNameLocStr", {{"key", "id_card_jaguar_warrior"}}}, {"_rarity", 0}, {"_energyCost", 1},
             {"_maxHealth", 10}, {"_attackPower", 4}, {"_combatStyle", 1}, {"_creatureSkill1", "MeleeAttack"},
             {"_passiveSkill", passive}});
    }
    // A creature whose skill calls an ally to rage, which may be itself.
    Write("Skills/RallyCry.json",
          {{"_skillNameLocStr", {{"key", "id_skill_melee_attack"}}}, {"_aiTargetChoice", 6},
           {"_targetDefinition", {{"kind", "AllyCreatureNotEnraged"}}}, {"_combatEffects", {{{"kind", "InvokeEnrage"}}}}});
    Write("Cards/Creatures/RallyDrummer.json",
          {{"_cardNameLocStr", {{"key", "id_card_jaguar_warrior"}}}, {"_rarity", 0}, {"_energyCost", 1},
           {"_maxHealth", 10}, {"_attackPower", 4}, {"_combatStyle", 1}, {"_creatureSkill1", "MeleeAttack"},
           {"_creatureSkill2", "RallyCry"}});
    Write("Skills/ColumnStrike.json",
          {{"_skillNameLocStr", {{"key", "id_skill_melee_attack"}}}, {"_aiTargetChoice", 4},
           {"_targetDefinition", {{"kind", "EnemyCreatureColumn"}}}, {"_combatEffects", {{{"kind", "DealCombatDamage"}}}}});
    ASSERT_TRUE(LoadFixtureLibrary(scratch.root()));
  }
  void TearDown() override { SOLibrary::Reset(); }

  void Write(const std::string& relative, const nlohmann::json& content) {
    std::ofstream(scratch / relative) << content.dump(2);
  }

  ScratchContent scratch{"skills"};
  RandomSource seeded{5};
  RandomSource::ScopedShared shared{seeded};
};

}  // namespace vestrel::test
