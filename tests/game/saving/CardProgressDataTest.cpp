/*
 * Drives card progress records through a player profile and watches what follows: the
 * NewCardUnlocked event, save requests, statistics and the facts a card reports. Copies come in
 * through AddCopiesOwned, which spends one to unlock a locked card, and are used up by Upgrade.
 * Level 0 stands for locked and effect index -1 for no effect. Loading is tested for a single
 * record and for the whole list in PlayerData.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log/LogCapture.h"
#include "game/support/LibraryFixture.h"
#include "game/cards/CardData.h"
#include "game/content/FieldList.h"
#include "game/saving/data/RecordFacts.h"
#include "game/saving/data/StatisticsData.h"
#include "game/support/ProfileFixture.h"

namespace vestrel {
namespace {

class CardProgressTest : public test::ProfileTest {
protected:
  void SetUp() override {
    ProfileTest::SetUp();
    CardProgressData::NewCardUnlocked.Add([this] { ++unlockedEvents; });
    // Reset after the base setup, so that save requests made while the profile is prepared are not
    // counted in a test.
    saves.localSaves = 0;
  }
  int unlockedEvents = 0;
};

TEST_F(CardProgressTest, AFreshRecordIsUnlockedOnlyForADefaultCard) {
  const CardProgressData open(Card("Firebolt"));
  const CardProgressData locked(Card("SunSerpent"));
  EXPECT_EQ(open.level(), 1);
  EXPECT_EQ(locked.level(), 0);
  for (const auto* record : {&open, &locked}) {
    EXPECT_EQ(record->copiesOwned(), 0);
    EXPECT_EQ(record->selectedEffectMaterialIndex(), -1);
    EXPECT_FALSE(record->newlyUnlocked());
    EXPECT_EQ(record->effectsPurchased().size(), 16u);
  }
}

TEST_F(CardProgressTest, CopiesUnlockAndCount) {
  struct Case {
    const char* name;
    int level;
    int copies;
    int add;
    int expectedLevel;
    int expectedCopies;
    bool newlyUnlocked;
    int events;
  };
  // A locked card uses one of the added copies for the unlock: 0 + 3 gives level 1 with 2 left. A
  // card that is already unlocked keeps them all: 4 + 1 gives 5.
  const Case cases[] = {
      {"one copy unlocks a locked card", 0, 0, 1, 1, 0, true, 1},
      {"three copies: unlocked with two left", 0, 0, 3, 1, 2, true, 1},
      {"a level-2 card just counts", 2, 4, 1, 2, 5, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The record is a reference into the profile, so the assignment below resets the stored record
    // in place. Both counters are cleared after it, so that only AddCopiesOwned is measured.
    CardProgressData& record = Progress("SunSerpent");
    record = CardProgressData("SunSerpent", c.level, c.copies, -1, {});
    unlockedEvents = 0;
    saves.localSaves = 0;
    record.AddCopiesOwned(c.add);
    EXPECT_EQ(record.level(), c.expectedLevel);
    EXPECT_EQ(record.copiesOwned(), c.expectedCopies);
    EXPECT_EQ(record.newlyUnlocked(), c.newlyUnlocked);
    EXPECT_EQ(unlockedEvents, c.events);
    EXPECT_EQ(saves.localSaves, 1) << "one write-back, one save request";
  }
  // Nothing gained unlocks nothing.
  CardProgressData& locked = Progress("JadeBlessing");
  engine::LogCapture capture;
  // Zero and negative amounts must leave both level and copies alone, or a locked card could open
  // without a copy being gained.
  locked.AddCopiesOwned(0);
  locked.AddCopiesOwned(-2);
  EXPECT_EQ(locked.level(), 0);
  EXPECT_EQ(locked.copiesOwned(), 0);
  EXPECT_TRUE(capture.Contains("cannot be added", spdlog::level::err));
}

TEST_F(CardProgressTest, UnlockingReachesTheCardsAndTheStatistics) {
  const int before = SaveMaster::statisticsData().amountOfCardsUnlocked();
  EXPECT_FALSE(Card("SunSerpent").IsUnlocked());
  Progress("SunSerpent").AddCopiesOwned(1);
  EXPECT_TRUE(Card("SunSerpent").IsUnlocked());
  EXPECT_TRUE(Card("SunSerpent").IsNewlyUnlocked());
  EXPECT_TRUE(player().HasNewlyUnlockedCard(CardType::Creature));
  EXPECT_FALSE(player().HasNewlyUnlockedCard(CardType::Spell));
  EXPECT_EQ(SaveMaster::statisticsData().amountOfCardsUnlocked(), before + 1);

  saves.localSaves = 0;
  unlockedEvents = 0;
  Progress("SunSerpent").ResetNewlyUnlocked();
  EXPECT_FALSE(Card("SunSerpent").IsNewlyUnlocked());
  EXPECT_FALSE(player().HasNewlyUnlockedCard(CardType::Creature));
  // Clearing the mark raises NewCardUnlocked too, so a listener cannot take the event to mean that
  // a card was gained.
  EXPECT_EQ(unlockedEvents, 1);
  EXPECT_EQ(saves.localSaves, 0) << "clearing the mark asks for no save";
}

TEST_F(CardProgressTest, UpgradeSpendsTheStepsCopies) {
  // Copies needed from level 0 to 4: 1, 1, 3, 5, 8.
  CardProgressData& record = Progress("JaguarWarrior");
  record.AddCopiesOwned(1);
  EXPECT_TRUE(Card("JaguarWarrior").IsUpgradeable());
  EXPECT_TRUE(RecordFacts::IsUpgradeable(Card("JaguarWarrior"), record));
  record.Upgrade();
  EXPECT_EQ(record.level(), 2);
  EXPECT_EQ(record.copiesOwned(), 0);
  EXPECT_FALSE(Card("JaguarWarrior").IsUpgradeable());
  EXPECT_EQ(SaveMaster::statisticsData().cardsAtMinLevel2(), 1);
  record.AddCopiesOwned(4);
  // The first upgrade started at level 1, where the step costs 1 copy. This one starts at level 2
  // and costs 3 of the 4 copies, which leaves 1.
  record.Upgrade();
  EXPECT_EQ(record.level(), 3);
  EXPECT_EQ(record.copiesOwned(), 1);
  EXPECT_EQ(CardData(Card("JaguarWarrior")), CardData("JaguarWarrior", 3, -1));
  EXPECT_EQ(record.ToCardData(), CardData("JaguarWarrior", 3, -1));
  EXPECT_EQ(RecordFacts::FromProgress(Card("JaguarWarrior"), record), CardData("JaguarWarrior", 3, -1));
}

TEST_F(CardProgressTest, IsAtMaxCopiesCountsWhatIsStillNeeded) {
  struct Case {
    int level;
    int copies;
    bool atMax;
  };
  // A creature: maximum level 5.
  const Case cases[] = {{3, 13, true}, {3, 12, false}, {5, 0, true}, {5, 40, true}, {0, 17, false}, {0, 18, true},
                        {4, 8, true}, {4, 7, false}};
  // The copies needed are the sum of the steps still ahead: 5 + 8 = 13 from level 3, 8 from level
  // 4 and 1 + 1 + 3 + 5 + 8 = 18 from level 0. At level 5 no step is left, so zero copies are
  // enough.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", copies " << c.copies);
    EXPECT_EQ(CardProgressData("StoneGolem", c.level, c.copies, -1, {}).IsAtMaxCopies(), c.atMax);
  }
  engine::LogCapture capture;
  // An unknown name gives false however many copies the record holds.
  EXPECT_FALSE(CardProgressData("NoSuchCard", 1, 99, -1, {}).IsAtMaxCopies());
}

TEST_F(CardProgressTest, EffectsAreBoughtAndSelectedWithinTheList) {
  CardProgressData& record = Progress("Firebolt");
  // Index -1 reads as bought although no flag stands for it; the 16 flags cover 0 to 15.
  EXPECT_TRUE(record.GetIsEffectPurchased(-1));
  EXPECT_FALSE(record.GetIsEffectPurchased(0));
  EXPECT_FALSE(record.GetIsEffectPurchased(16));
  record.SetIsEffectPurchased(15);
  EXPECT_TRUE(record.GetIsEffectPurchased(15));
  record.SetSelectedEffect(15);
  EXPECT_EQ(record.selectedEffectMaterialIndex(), 15);
  EXPECT_EQ(saves.localSaves, 2);

  engine::LogCapture capture;
  // The two setters have different lower bounds: -1 is refused as a purchase but accepted as a
  // selection, where -2 is the first value too low. Refused calls change nothing and ask for no
  // save.
  record.SetIsEffectPurchased(16);
  record.SetIsEffectPurchased(-1);
  record.SetSelectedEffect(16);
  record.SetSelectedEffect(-2);
  EXPECT_EQ(record.selectedEffectMaterialIndex(), 15);
  EXPECT_EQ(saves.localSaves, 2);
  EXPECT_TRUE(capture.Contains("effect 16", spdlog::level::err));
  record.SetSelectedEffect(-1);
  EXPECT_EQ(record.selectedEffectMaterialIndex(), -1);
}

TEST_F(CardProgressTest, LoadingKeepsSavedRecordsAndCardsNoLongerPlayable) {
  PlayerData p;
  FieldList::Load(nlohmann::json::parse(R"({"_savedProgressData":[
      {"_objectName":"Retired","_level":3,"_copiesOwned":2},
      {"_objectName":"SunSerpent","_level":2},
      {"_objectName":"SunSerpent","_level":4,"_copiesOwned":1}
  ]})"),
                  p, "PlayerData");
  p.LoadProgressData(SOLibrary::GetAllPlayableCardSOs());
  const auto playable = SOLibrary::GetAllPlayableCardSOs();
  // The three saved records add just one entry to the playable cards. The two for SunSerpent
  // become one in that card's usual place, and Retired is kept at the back, so its progress is not
  // lost.
  ASSERT_EQ(p.savedProgressData().size(), playable.size() + 1);
  EXPECT_EQ(p.savedProgressData().back().objectName(), "Retired");
  EXPECT_EQ(p.GetCardProgressData("Retired")->level(), 3);
  EXPECT_EQ(p.GetCardProgressData("SunSerpent")->level(), 4) << "the later of two records wins";
  EXPECT_EQ(p.GetCardProgressData("SunSerpent")->copiesOwned(), 1);
  for (std::size_t i = 0; i < playable.size(); ++i) {
    EXPECT_EQ(p.savedProgressData()[i].objectName(), playable[i]->objectName());
  }
}

TEST_F(CardProgressTest, TheRecordRoundTrips) {
  const CardProgressData fresh(Card("SunSerpent"));
  auto json = FieldList::Write<nlohmann::ordered_json>(fresh);
  std::vector<std::string> keys;
  for (const auto& [key, value] : json.items()) {
    keys.push_back(key);
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"_objectName", "_level", "_copiesOwned", "_selectedEffectMaterialIndex",
                                            "_newlyUnlocked", "_effectsPurchased"}));
  CardProgressData back;
  FieldList::Load(json, back, "CardProgressData");
  EXPECT_EQ(FieldList::Write<nlohmann::ordered_json>(back), json);

  CardProgressData& used = Progress("Firebolt");
  // Firebolt is unlocked from the start, so all 3 copies are counted; the step from level 1 costs
  // 1 and leaves 2.
  used.AddCopiesOwned(3);
  used.Upgrade();
  used.SetIsEffectPurchased(4);
  used.SetSelectedEffect(4);
  json = FieldList::Write<nlohmann::ordered_json>(used);
  CardProgressData usedBack;
  FieldList::Load(json, usedBack, "CardProgressData");
  EXPECT_EQ(FieldList::Write<nlohmann::ordered_json>(usedBack), json);
  EXPECT_EQ(usedBack.level(), 2);
  EXPECT_EQ(usedBack.copiesOwned(), 2);

  // An older text: no effects yet, a short flag list, a damaged effect index.
  CardProgressData older;
  // The capture has to exist before the load, because that is when index 40 is reported and cut to
  // 15, the last effect. Missing keys take their defaults, and effects past the end of the short
  // list read as not bought.
  engine::LogCapture capture;
  FieldList::Load(nlohmann::json::parse(
                      R"({"_objectName":"Firebolt","_level":2,"_effectsPurchased":[false,true],
                          "_selectedEffectMaterialIndex":40})"),
                  older, "CardProgressData");
  EXPECT_EQ(older.level(), 2);
  EXPECT_EQ(older.copiesOwned(), 0);
  EXPECT_FALSE(older.newlyUnlocked());
  EXPECT_TRUE(older.GetIsEffectPurchased(1));
  EXPECT_FALSE(older.GetIsEffectPurchased(2));
  EXPECT_EQ(older.selectedEffectMaterialIndex(), 15);
  EXPECT_TRUE(capture.Contains("_selectedEffectMaterialIndex", spdlog::level::err));
}

TEST_F(CardProgressTest, TheOverloadsFillPlainFactsFromTheProfile) {
  FieldList::Load(nlohmann::json{{"_heroLevel", 3}}, player(), "PlayerData");
  player().LoadProgressData(SOLibrary::GetAllPlayableCardSOs());
  const ItemSO::HeroState hero = RecordFacts::HeroState(player(), 7, 2, 4);
  EXPECT_EQ(hero.maxLife, GlobalSettingsSO::GetMaxHeroLifePoints(3));
  EXPECT_EQ(hero.currentLife, 7);
  EXPECT_EQ(hero.energy, 2);
  EXPECT_EQ(hero.mana, 4);

  const std::vector<std::string> names{"Firebolt", "SunSerpent"};
  // Firebolt is given at its own level 1, while the locked SunSerpent is given at level 5, the
  // highest for a creature, and not at level 0.
  EXPECT_EQ(RecordFacts::CardNamesToCardData(&names, player()),
            (std::vector<CardData>{CardData("Firebolt", 1, -1), CardData("SunSerpent", 5, -1)}));
  const auto deck = RecordFacts::GetRandomCards(true, nullptr, player());
  // Without this check an empty deck would pass the loop below unnoticed.
  ASSERT_FALSE(deck.empty());
  for (const CardSO* card : deck) {
    EXPECT_TRUE(card->IsUnlocked()) << card->objectName();
  }
}

// No profile fixture is used here, so nothing tells a card about its record. The state questions
// are then answered with false, and the card data takes the card's maximum level.
TEST(CardProgressWithoutRecordsTest, CardsWithoutARecordReaderAreLockedAtTheirBest) {
  ASSERT_TRUE(test::LoadFixtureLibrary(test::MinimalContentRoot()));
  const CardSO* card = SOLibrary::GetCardSO("Firebolt");
  ASSERT_NE(card, nullptr);
  EXPECT_FALSE(card->IsUnlocked());
  EXPECT_FALSE(card->IsNewlyUnlocked());
  EXPECT_FALSE(card->IsUpgradeable());
  EXPECT_EQ(CardData(*card), CardData("Firebolt", card->maxLevel(), -1));
  // The library is shared static state and no fixture clears it here, so the test does so for
  // those that run after it.
  SOLibrary::Reset();
}

}  // namespace
}  // namespace vestrel
