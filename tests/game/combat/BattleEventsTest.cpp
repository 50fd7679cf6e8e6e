/*
 * Pins down the text log of a battle: which events a rule raises, in which order, and how each is
 * written. The first test drives one battle through a table of actions, collects the text of the
 * events raised by each and compares the whole list, so a missing, extra or swapped event fails.
 * Its rows share the battle and build on one another, so their order matters. The second test
 * needs no battle; it builds events directly and fixes their wording and the hash of a line.
 */
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "game/cards/CardBattleData.h"
#include "game/cards/CardSO.h"
#include "game/combat/BattleEvents.h"
#include "game/combat/CardStack.h"
#include "game/combat/Hand.h"
#include "game/combat/HeroAvatar.h"
#include "game/combat/SidesFixture.h"
#include "game/combat/VestrelCard.h"

namespace vestrel::test {
namespace {

using BattleEventsTest = SidesTest;

std::vector<std::string> Five(const std::string& name) { return std::vector<std::string>(5, name); }

// Each rule on a small battle raises exactly its events, in order, naming cards by place.
TEST_F(BattleEventsTest, EachRuleRaisesItsOwnEventsInOrder) {
  // Both decks hold a single card name, so the expected texts do not depend on the shuffle. The
  // paid draw row needs a card still left in the player's deck when it is reached.
  SetBattle(Cards(std::vector<std::string>(8, "EagleScout")), Cards(Five("EagleScout")));
  // Declared before the battle, so it outlives the listener.
  std::vector<std::string> seen;
  BattleHarness battle(true);
  ASSERT_TRUE(battle.RunUntilPlayerMayAct()) << battle.Dump();
  ASSERT_EQ(&battle.player->events(), &battle.enemy->events()) << "one per battle, shared by both sides";
  // Added only once the player may act, so the events of the battle's start are not collected. As
  // both sides share one source, this listener also hears the opponent.
  battle.player->events().Raised.Add([&seen](const BattleEvent& event) { seen.push_back(event.Text()); });

  HeroAvatar* hero = battle.playerAvatar;
  const auto energy = [](int amount, int now) { return fmt::format("hero player energy {} {}", amount, now); };
  const std::string at = "player creature 1 EagleScout";
  // What is expected is a function and not a list, because it is worked out after the action, from
  // values the action noted and from the state it left behind.
  struct Row {
    const char* what;
    std::function<bool()> act;
    std::function<std::vector<std::string>()> expected;
  };
  // Filled by an action and read by the same row's expected function. Both capture them by
  // reference, so they must live outside the table.
  int handIndex = -1;
  int energyBefore = 0;
  int deckTop = -1;
  int handCount = 0;
  const std::vector<Row> rows = {
      {"a creature played from the hand",
       [&] {
         // The index has to be read before the card is played, since it then leaves the hand.
         handIndex = battle.player->hand()->GetCardBattleDataIndex(battle.HandCard(battle.player, "EagleScout")->cardBattleData());
         energyBefore = hero->energy();
         return battle.Play("EagleScout", 1);
       },
       [&] {
         std::vector<std::string> lines;
         const int cost = SOLibrary::GetCardSO("EagleScout")->energyCost();
         // A free card raises no energy event. With a cost of 2 and 5 energy before, the line
         // reads "hero player energy -2 3": the change first, then the new total.
         if (cost > 0) lines.push_back(energy(-cost, energyBefore - cost));
         lines.push_back(fmt::format("moved player hand {} -> {}", handIndex, at));
         return lines;
       }},
      {"a spell hit",
       [&] { return !battle.Creature(battle.player, 1)->TakeFixedDamage(1, DamageType::SpellDamage); },
       [&] { return std::vector<std::string>{"damaged " + at + " 1 spell dealt"}; }},
      {"a heal", [&] {
         // Gives back the 1 point lost in the row before; without that damage there would be
         // nothing to heal.
         battle.Creature(battle.player, 1)->RestoreHealth(1, false);
         return true;
       },
       [&] { return std::vector<std::string>{"healed " + at + " 1"}; }},
      {"the guard set and used up by a combat hit",
       [&] {
         VestrelCard* eagle = battle.Creature(battle.player, 1);
         eagle->SetGuardActive();
         return !eagle->TakeFixedDamage(3, DamageType::CombatDamage);
       },
       [&] {
         // The guard ends before the damage is reported, and the blocked hit still raises a damage
         // event, with amount 0 instead of 3.
         return std::vector<std::string>{"set " + at + " guard", "ended " + at + " guard", "damaged " + at + " 0 combat blocked"};
       }},
      {"the spell barrier stops a spell and stays",
       [&] {
         VestrelCard* eagle = battle.Creature(battle.player, 1);
         eagle->ProtectFromSpells();
         // The frost is set here as well so that the end-of-turn row finds two states to end. No
         // "ended" line for the barrier belongs in this row, as a blocked spell does not use it
         // up.
         eagle->Freeze();
         return !eagle->TakeFixedDamage(2, DamageType::SpellDamage);
       },
       [&] {
         return std::vector<std::string>{"set " + at + " spell-barrier", "set " + at + " frozen",
                                         "damaged " + at + " 0 spell blocked"};
       }},
      {"the hero's protection ends with the hit it stops",
       [&] {
         hero->SetProtectionActive(1);
         // A variable is needed because the hit changes the amount it is given: the 4 must have
         // become 0 when the right-hand side is evaluated.
         int amount = 4;
         return !hero->TakeDamage(amount, DamageType::SpellDamage) && amount == 0;
       },
       [&] {
         return std::vector<std::string>{"set player hero protection", "ended player hero protection",
                                         "damaged player hero 0 spell blocked"};
       }},
      {"a hit on the other hero", [&] { return !battle.enemyAvatar->TakeFixedDamage(2, DamageType::TrueDamage); },
       [&] { return std::vector<std::string>{"damaged enemy hero 2 true dealt"}; }},
      {"the end of the turn and both turn starts",
       [&] { return battle.EndTurn(); },
       [&] {
         // The end of turn takes the frost and the barrier; the opponent's turn 2 and the player's
         // turn 3 restore by the battle's turn number.
         return std::vector<std::string>{
             "ended " + at + " frozen",
             "ended " + at + " spell-barrier",
             "turn enemy 2",
             fmt::format("hero enemy energy {} {}", CombatSettings::energyRestorationSecondTurn(), battle.enemyAvatar->energy()),
             fmt::format("hero enemy mana {} {}", CombatSettings::manaRestorationSecondTurn(), battle.enemyAvatar->mana()),
             "turn player 3",
             fmt::format("hero player energy {} {}", CombatSettings::energyRestoration(), hero->energy()),
             fmt::format("hero player mana {} {}", CombatSettings::manaRestoration(), hero->mana()),
         };
       }},
      {"a paid draw",
       [&] {
         energyBefore = hero->energy();
         // The draw takes the last card of the deck and appends it to the hand. With 3 cards in
         // the deck and 4 in hand, the line is "moved player deck 2 -> player hand 4 EagleScout".
         deckTop = battle.player->deck()->cardCount() - 1;
         handCount = battle.player->hand()->cardCount();
         return battle.Draw();
       },
       [&] {
         const int cost = CombatSettings::drawEnergyCost();
         return std::vector<std::string>{energy(-cost, energyBefore - cost),
                                         fmt::format("moved player deck {} -> player hand {} EagleScout", deckTop, handCount)};
       }},
      {"a death and the graveyard move",
       [&] {
         // The full 99 is reported even though the creature had far less health. The graveyard
         // move comes only as the battle runs on, which is why the row also waits for the player's
         // next chance to act.
         const bool killed = battle.Creature(battle.player, 1)->TakeFixedDamage(99, DamageType::TrueDamage);
         return killed && battle.RunUntilPlayerMayAct();
       },
       [&] {
         return std::vector<std::string>{"damaged " + at + " 99 true dealt", "died " + at,
                                         "moved player creature 1 -> player graveyard 0 EagleScout"};
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    seen.clear();
    // A failed action stops the test, since later rows need the state it should have left. A wrong
    // event list is only recorded, and the remaining rows still run.
    ASSERT_TRUE(row.act()) << battle.Dump();
    EXPECT_EQ(seen, row.expected());
  }
  for (const std::string& broken : battle.broken) ADD_FAILURE() << broken;
}

// The lines are integers and names only, and their hash is FNV-1a over each line and a newline.
TEST(BattleEventLines, TextsAndTheirHashAreFixed) {
  struct Case {
    BattleEvent event;
    const char* text;
  };
  // The first argument is true for the player's side, so this is the enemy's creature place 2.
  // Places built without an index print no number, as in "player graveyard", and an empty place
  // prints as "player none".
  const BattlePlace slot = BattlePlace::Of(false, BattlePlace::Pile::Creature, 2);
  for (const Case& c : {
           Case{BattleEvent::Moved(BattlePlace::Of(true, BattlePlace::Pile::Hand, 3), BattlePlace::Of(true, BattlePlace::Pile::Spell),
                                   "Firebolt"),
                "moved player hand 3 -> player spell Firebolt"},
           Case{BattleEvent::Moved(BattlePlace::Of(true, BattlePlace::Pile::Graveyard), BattlePlace::Of(true, BattlePlace::Pile::Deck, 0),
                                   "Firebolt"),
                "moved player graveyard -> player deck 0 Firebolt"},
           Case{BattleEvent::Moved({}, slot, "EagleScout"), "moved player none -> enemy creature 2 EagleScout"},
           Case{BattleEvent::Damaged(slot, "EagleScout", 0, DamageType::CombatDamage, BattleEvent::Hit::Missed),
                "damaged enemy creature 2 EagleScout 0 combat missed"},
           Case{BattleEvent::Damaged(BattlePlace::HeroOf(true), {}, 3, DamageType::SpellDamage, BattleEvent::Hit::Absorbed),
                "damaged player hero 3 spell absorbed"},
           Case{BattleEvent::Healed(slot, "EagleScout", 2), "healed enemy creature 2 EagleScout 2"},
           Case{BattleEvent::Died(slot, "EagleScout"), "died enemy creature 2 EagleScout"},
           Case{BattleEvent::Set(slot, "EagleScout", BattleEvent::State::SkillIgnored), "set enemy creature 2 EagleScout skill-ignored"},
           Case{BattleEvent::Ended(BattlePlace::HeroOf(false), {}, BattleEvent::State::ManaShield), "ended enemy hero mana-shield"},
           Case{BattleEvent::TurnBegan(false, 12), "turn enemy 12"},
           Case{BattleEvent::HeroChanged(true, BattleEvent::HeroValue::Mana, -3, 2), "hero player mana -3 2"},
           Case{BattleEvent::Defeated(false), "defeated enemy hero"},
       }) {
    EXPECT_EQ(c.event.Text(), c.text);
  }
  // "a" and its newline, folded in by hand.
  EXPECT_EQ(BattleEvents::HashLine(BattleEvents::LINES_HASH_START, "a"), 0x089bdc07b544e7b2ULL);
}

}  // namespace
}  // namespace vestrel::test
