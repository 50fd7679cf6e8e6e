/*
 * Sets up a throwaway content tree with extra cards, loads it as the shared library, and fills the
 * static battle settings that a test then starts from. The JSON has to be on disk before the
 * library loads, and the library has to be loaded before SetBattle, which looks the heroes up in
 * it. Settings and library are static state that outlives a test, so TearDown clears both.
 */
#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/cards/CardData.h"
#include "game/combat/BattleHarness.h"
#include "game/combat/BattleTestBase.h"
#include "game/battle/view/CardController.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/general/SOLibrary.h"
#include "game/support/LibraryFixture.h"
#include "game/utilities/RandomSource.h"

namespace vestrel::test {

// The minimal library plus three cards the sides' tests need: a counter that answers after an
// enemy attack (it protects its hero), a spell whose skill can never find a target, and a creature
// that strikes twice.
class SidesTest : public testing::Test {
protected:
  void SetUp() override {
    Write("Skills/AfterAttackWardSkill.json", R"({
  "_skillNameLocStr": {"key": "id_skill_mirror_veil"}, "_icon": "Pictures/Skills/MirrorVeilSkill",
  "_targetDefinition": {"kind": "AllyAvatar"},
  "_combatEffects": [{"kind": "Protect", "_amountOfRounds": 1}]
})");
    Write("Cards/Counters/AfterAttackWard.json", R"({
  "_cardNameLocStr": {"key": "id_card_mirror_veil"}, "_artwork": "Pictures/Cards/MirrorVeil",
  "_rarity": 0, "_unlockedByDefault": true, "_isPlayable": true,
  "_triggerType": 900, "_activeSkill": "AfterAttackWardSkill"
})");
    Write("Skills/VoidSkill.json", R"({
  "_skillNameLocStr": {"key": "id_skill_firebolt"}, "_icon": "Pictures/Skills/FireboltSkill",
  "_targetDefinition": {"kind": "NoTarget"},
  "_combatEffects": [{"kind": "DealSpellDamage", "_damage": [1, 1, 1, 1, 1]}]
})");
    Write("Cards/Spells/VoidSpell.json", R"({
  "_cardNameLocStr": {"key": "id_card_firebolt"}, "_artwork": "Pictures/Cards/Firebolt",
  "_rarity": 0, "_unlockedByDefault": true, "_isPlayable": true,
  "_manaCost": 1, "_activeSkill": "VoidSkill"
})");
    Write("Cards/Creatures/Twinblade.json", R"({
  "_cardNameLocStr": {"key": "id_card_jaguar_warrior"}, "_artwork": "Pictures/Cards/JaguarWarrior",
  "_rarity": 0, "_unlockedByDefault": true, "_isPlayable": true,
  "_energyCost": 1, "_maxHealth": 12, "_attackPower": 4, "_combatStyle": 1,
  "_creatureSkill1": "DoubleMeleeAttack", "_creatureSkill2": null, "_passiveSkill": null
})");
    // A failed load ends SetUp here and gtest skips the test body, but TearDown still runs.
    ASSERT_TRUE(LoadFixtureLibrary(scratch.root()));
    CombatSettings::ResetStatics();
  }
  void TearDown() override {
    CombatSettings::ResetStatics();
    SOLibrary::Reset();
  }

  // Only stores settings; no battle starts here. With enemyHero false the opponent keeps its level
  // 1 and its cards but has a null hero.
  static void SetBattle(CombatSettings::CardList playerCards, CombatSettings::CardList enemyCards,
                        bool playerStarts = true, GameMode mode = GameMode::Campaign, bool enemyHero = true) {
    CombatSettings::Set(mode, SOLibrary::GetHeroSO("Citlali"), 1, std::move(playerCards),
                        CombatSettings::Opponent{enemyHero ? SOLibrary::GetHeroSO("Itzel") : nullptr, 1,
                                                 std::move(enemyCards)},
                        BackgroundType::Jungle, 0, 0);
    CombatSettings::SetPlayerStartsTurn(playerStarts);
  }

  ScratchContent scratch{"sides"};
  // Must be declared before shared, which is built from it and has to be destroyed first.
  RandomSource seeded{77};
  RandomSource::ScopedShared shared{seeded};

private:
  // The stream is a temporary, so the file is flushed and closed when the statement ends, before
  // SetUp loads the tree. It creates no directories: the folder in relative must already exist.
  void Write(const std::string& relative, const std::string& text) { std::ofstream(scratch / relative) << text; }
};

}  // namespace vestrel::test
