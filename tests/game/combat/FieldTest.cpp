/*
 * Drives one field through the records placed in its slots and asks it the questions a battle
 * needs: what is free, what is alive and what a click opens. A creature's record is reached
 * through its slot, and killing it changes the record while the slot keeps holding it. Several
 * answers depend on that gap between dead and removed, so the tests place, kill and remove in a
 * fixed order. The free-slot search also reads the static battle mode, and the previews depend on
 * which side the field belongs to.
 */
#include "game/combat/BoardFixture.h"
#include "game/battle/view/Field.h"
#include "game/battle/view/FieldCard.h"

namespace vestrel::test {
namespace {

class FieldTest : public BoardTest {
protected:
  // The base goes first because the field is created under the root it provides.
  void SetUp() override {
    BoardTest::SetUp();
    field = Field::Create(*root, "Player Field");
  }
  void Place(int slot, const std::string& name) {
    field->creatureFieldCards()[slot]->SetCardData(Record(name), false);
  }
  // Damages the record directly and removes nothing, so the dead creature stays in its slot until
  // RemoveCardData is called. The 1000 is meant to exceed the health of the cards used here.
  void Kill(int slot) { field->creatureFieldCards()[slot]->cardData()->TakeDamage(1000); }

  Field* field = nullptr;
};

// Three slots hold three records, one of them dead. The record count and GetAllLivingCreatures
// still give 3, while the list of card views leaves the dead one out and gives 2.
TEST_F(FieldTest, AKilledCreatureStillHoldsItsSlotUntilTheGraveyardTakesIt) {
  Place(0, "Warrior");
  Place(1, "Ghost");
  Place(2, "Sprout");
  Kill(1);
  EXPECT_EQ(field->creatureCount(), 3);
  EXPECT_TRUE(field->HasCreatures());
  EXPECT_EQ(field->GetAllLivingCreatures().size(), 3u);
  EXPECT_EQ(field->GetAllLivingCreatureVestrelCards().size(), 2u);
  EXPECT_FALSE(field->IsCreatureFieldFull()) << "a dead creature leaves room for a play";
  EXPECT_EQ(field->GetFreeCreatureFieldCardIndex(true), -1) << "but not for a summon";
  // Taking the record off the view is what frees the slot: the count drops from 3 to 2, and the
  // summon search that returned -1 now finds index 1.
  field->creatureFieldCards()[1]->vestrelCard()->RemoveCardData();
  EXPECT_EQ(field->creatureCount(), 2);
  EXPECT_EQ(field->GetFreeCreatureFieldCardIndex(true), 1);
}

// With the middle slot taken, 0 and 2 are both free, so the result shows from which end the search
// starts. A campaign enemy gets 2; the other three cases get 0.
TEST_F(FieldTest, FreeSlotSideDependsOnWhoSummonsAndTheMode) {
  Place(1, "Warrior");
  struct Case {
    GameMode mode;
    bool isPlayer;
    int expected;
  };
  for (const Case& c : {Case{GameMode::Campaign, true, 0}, Case{GameMode::Campaign, false, 2},
                        Case{GameMode::RealtimeDuel, false, 0}, Case{GameMode::RealtimeDuel, true, 0}}) {
    // The same field serves all four cases, so the mode has to be read at the time of the search
    // and not kept from creation.
    CombatSettings::Set(c.mode, nullptr, 1, nullptr, CombatSettings::Opponent{}, BackgroundType::Jungle, 0, 0);
    EXPECT_EQ(field->GetFreeCreatureFieldCardIndex(c.isPlayer), c.expected)
        << "mode " << static_cast<int>(c.mode) << " player " << c.isPlayer;
  }
}

TEST_F(FieldTest, ADroppedCardLandsInTheNearestFreeSlotAndTheLowerOnATie) {
  VestrelCard* dropped = engine.scene().CreateGameObject("Dragged")->AddComponent<VestrelCard>();
  const auto slotAt = [this](int i) { return field->creatureFieldCards()[i]->vestrelCard()->gameObject().transform().position(); };
  // Halfway between slots 0 and 1 the distances are equal, and the lower index wins.
  dropped->gameObject().transform().SetPosition((slotAt(0) + slotAt(1)) * 0.5f);
  EXPECT_EQ(field->GetClosestFreeCreatureFieldCardIndex(*dropped), 0);
  dropped->gameObject().transform().SetPosition(slotAt(2));
  EXPECT_EQ(field->GetClosestFreeCreatureFieldCardIndex(*dropped), 2);
  Place(2, "Warrior");
  // The card still lies on slot 2, which is now taken, so the search moves on to the nearest slot
  // left: 1, ahead of 0.
  EXPECT_EQ(field->GetClosestFreeCreatureFieldCardIndex(*dropped), 1);
  Place(0, "Warrior");
  Place(1, "Warrior");
  EXPECT_EQ(field->GetClosestFreeCreatureFieldCardIndex(*dropped), -1);
  EXPECT_EQ(field->GetCreatureVestrelCard(3), nullptr) << "an index from outside is refused";
  EXPECT_EQ(field->GetCreatureIndex(dropped), -1);
}

TEST_F(FieldTest, BoardQuestionsLookAtLivingCreaturesOnly) {
  CardBattleData warrior(CardData("Warrior", 1, -1));  // a melee attacker that does not fly
  EXPECT_TRUE(field->IsAttackUseful(warrior)) << "an empty board is always worth attacking";
  Place(0, "Bat");
  EXPECT_FALSE(field->IsAttackUseful(warrior)) << "the flyer evades the melee attack";
  // One creature that the attack can reach is enough to make it useful, even with the flyer still
  // beside it.
  Place(1, "Ghost");
  EXPECT_TRUE(field->IsAttackUseful(warrior));

  VestrelCard* ghost = field->creatureFieldCards()[1]->vestrelCard();
  // With the Bat silenced, the Ghost is the one unsilenced creature left. Passing it as the source
  // excludes it and gives false; passing null excludes nobody and gives true.
  field->creatureFieldCards()[0]->cardData()->SetSilenced();
  EXPECT_FALSE(field->HasCreatureNotSilenced(ghost)) << "the source itself does not count";
  EXPECT_TRUE(field->HasCreatureNotSilenced(nullptr));

  EXPECT_TRUE(field->HasCreatureWithoutMagicBarrier());
  ghost->ProtectFromSpells();
  field->creatureFieldCards()[0]->vestrelCard()->ProtectFromSpells();
  EXPECT_FALSE(field->HasCreatureWithoutMagicBarrier());

  Field* other = Field::Create(*root, "Enemy Field");
  EXPECT_TRUE(field->HasCreatureWithoutAllyInColumn(*other));
  // Columns pair slots of equal index. Slots 0 and 1 are now matched, and the empty slot 2
  // opposite does not matter because this field has no creature there.
  other->creatureFieldCards()[0]->SetCardData(Record("Warrior"), false);
  other->creatureFieldCards()[1]->SetCardData(Record("Warrior"), false);
  EXPECT_FALSE(field->HasCreatureWithoutAllyInColumn(*other));

  EXPECT_FALSE(field->HasCreatureAtOrBelowHealthPercentage(99));
  // Integer halving gives exactly 50 percent for an even maximum: 10 loses 5 and keeps 5. An odd
  // one such as 11 would lose 5 and keep 6, so the assertion below stops the test before the
  // threshold check could mislead.
  ghost->TakeFixedDamage(ghost->maxHealth() / 2, DamageType::TrueDamage);
  ASSERT_EQ(ghost->healthPercentage(), 50) << ghost->currentHealth() << "/" << ghost->maxHealth();
  EXPECT_TRUE(field->HasCreatureAtOrBelowHealthPercentage(50));
  // The Bat is still at full health, so once the Ghost is dead nothing meets the 50 percent limit.
  Kill(1);
  EXPECT_FALSE(field->HasCreatureAtOrBelowHealthPercentage(50)) << "a dead creature is no longer asked";
}

TEST_F(FieldTest, SlotClicksOpenThePreviewWhereTheSlotAllowsIt) {
  std::vector<std::pair<std::string, PreviewMode>> opened;
  field->SetCardClickedActions([&opened](VestrelCard& card, PreviewMode mode) { opened.emplace_back(card.gameObject().name(), mode); });
  Place(0, "Warrior");
  field->counterFieldCard()->SetCardData(Record("Ambush"), true);
  field->spellFieldCard()->SetCardData(Record("Fireball"), false);
  const auto clickAll = [this] {
    field->creatureFieldCards()[0]->vestrelCard()->Click();
    field->counterFieldCard()->vestrelCard()->Click();
    field->spellFieldCard()->vestrelCard()->Click();
  };
  field->SetIsPlayer(true);
  clickAll();
  field->SetIsPlayer(false);
  clickAll();
  // Six clicks open three previews. The player's creature opens in Combat mode and the counter in
  // Normal; on the other side the creature opens in Normal mode and the face-down counter stays
  // closed. The spell slot opens nothing for either side.
  EXPECT_EQ(opened, (std::vector<std::pair<std::string, PreviewMode>>{{"Creature 0 Card", PreviewMode::Combat},
                                                                       {"Counter Card", PreviewMode::Normal},
                                                                       {"Creature 0 Card", PreviewMode::Normal}}));
  EXPECT_TRUE(field->counterFieldCard()->vestrelCard()->isFaceDown());
  EXPECT_TRUE(field->HasCounter());
}

TEST_F(FieldTest, CounterSlotCountsItsSidesTurnsFromTheSetting) {
  FieldCard* counter = field->counterFieldCard();
  // Counting before a card is set must leave no trace: the counter reads 0 once the card is in,
  // and two further calls make it 2.
  counter->IncreaseTurnsSetCounter();
  counter->SetCardData(Record("Ambush"), true);
  EXPECT_EQ(counter->turnsSetCounter(), 0);
  counter->IncreaseTurnsSetCounter();
  counter->IncreaseTurnsSetCounter();
  EXPECT_EQ(counter->turnsSetCounter(), 2);
  counter->ResetTurnsSetCounter();
  EXPECT_EQ(counter->turnsSetCounter(), 0);
}

TEST_F(FieldTest, SequenceAndTurnResetsReachEveryHeldRecord) {
  Place(0, "Warrior");
  Place(2, "Ghost");
  CardBattleData* warrior = field->creatureFieldCards()[0]->cardData();
  warrior->AddCreatureSkillToExecute(true);
  warrior->SetSkillIgnored();
  // The skill is queued after the kill, so the last check shows that clearing goes by held records
  // and not by living creatures.
  Kill(2);
  field->creatureFieldCards()[2]->cardData()->AddCreatureSkillToExecute(true);
  field->ResetCreatureMomentaryStates();
  EXPECT_FALSE(warrior->skillIgnored());
  field->RemoveCreatureSkills();
  EXPECT_FALSE(warrior->hasSkillsToExecute());
  EXPECT_FALSE(field->creatureFieldCards()[2]->cardData()->hasSkillsToExecute()) << "also on a dead creature";
}

}  // namespace
}  // namespace vestrel::test
