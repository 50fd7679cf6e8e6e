/*
 * Exercises the full and the short arena player record, and the list of pending battle results, by
 * building them, writing them out and reading them back. The record tests start from the same
 * generated deck and the same fixed player facts, so the literal JSON in the expectations depends
 * on both. Each form is followed through its database children and back through FromJson, and the
 * full form also through its defence text. The last two tests cover the read time stamped with a
 * rank, and a result list that survives a save and stays within its limit.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/cards/HeroSO.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/ArenaData.h"
#include "game/saving/data/ArenaUserData.h"
#include "game/saving/data/LeanArenaUserData.h"
#include "game/content/FieldList.h"
#include "game/utilities/MemoryTrustedTimeStore.h"
#include "game/utilities/TimeSystem.h"
#include "game/support/RecordsContent.h"

namespace vestrel {
namespace {

using nlohmann::json;

// The three cycles have different lengths, so neighbouring cards differ and a card out of place
// shows up. Card 0 is Warrior, level 1, material -1; card 3 is JaguarWarrior, level 1 + 0,
// material 3 - 1 = 2; card 5 is JaguarWarrior again. Later expectations quote these values.
std::vector<CardData> Deck(int count) {
  std::vector<CardData> cards;
  for (int i = 0; i < count; ++i) {
    cards.emplace_back(i % 2 == 0 ? "Warrior" : "JaguarWarrior", 1 + i % 3, i % 4 - 1);
  }
  return cards;
}

// In order: user id, display name, hero level, arena score. The literal JSON below repeats these
// values, so a change here must be made there too.
const ArenaOwnFacts FACTS{"uid-A", "Tezca", 7, 1000};

class ArenaRecords : public test::RecordsContent {};

// A deck of the wrong size does not throw; it yields a record whose user id is empty, and that is
// how a caller can tell. The sizes on both sides of twenty are tried, and the empty deck.
TEST_F(ArenaRecords, OwnRecordNeedsExactlyTwentyCards) {
  const HeroSO* hero = SOLibrary::GetHeroSO("Xolotl");
  ASSERT_NE(hero, nullptr);
  for (int count : {0, 19, 21}) {
    SCOPED_TRACE(count);
    EXPECT_TRUE(ArenaUserData(Deck(count), hero, 2, FACTS).userId().empty());
    EXPECT_TRUE(LeanArenaUserData(Deck(count), hero, 2, FACTS).userId().empty());
  }
  const ArenaUserData full(Deck(20), hero, 2, FACTS);
  EXPECT_EQ(full.userId(), "uid-A");
  EXPECT_EQ(full.heroName(), "Xolotl");
  EXPECT_EQ(full.arenaScore(), 1000);
  EXPECT_EQ(full.heroLevel(), 7);
  ASSERT_EQ(full.leanCardData().size(), 20u);
  EXPECT_EQ(full.leanCardData()[3], LeanCardData("JaguarWarrior", 1, 2));
  const LeanArenaUserData lean(Deck(20), hero, 2, FACTS);
  EXPECT_EQ(lean.userId(), "uid-A");
  EXPECT_GT(lean.deckPower(), 0);
}

// The expected strings fix the order of the keys as well as their values. The score sits before
// the deck power on the first write and is left out of later ones, so an update of the other
// children carries no score.
TEST_F(ArenaRecords, ShortFormWritesTheScoreOnlyOnTheFirstWrite) {
  const LeanArenaUserData lean("Tezca", "Xolotl", 7, 1000, 345, 2);
  EXPECT_EQ(lean.GetChildValues(true).dump(),
            R"({"_displayName":"Tezca","_heroLevel":7,"_heroName":"Xolotl","_cardBacksideIndex":2,"_arenaScore":1000,"_deckPower":345})");
  EXPECT_EQ(lean.GetChildValues(false).dump(),
            R"({"_displayName":"Tezca","_heroLevel":7,"_heroName":"Xolotl","_cardBacksideIndex":2,"_deckPower":345})");

  // A bucket child reads back with the node's key as user id; the score it lacks reads as 0.
  const auto back = LeanArenaUserData::FromJson(json::parse(lean.GetChildValues(true).dump()), "uid-A");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->userId(), "uid-A");
  EXPECT_EQ(back->arenaScore(), 1000);
  EXPECT_EQ(back->deckPower(), 345);
  // The first record was built without a user id and the second took the node's key, yet their
  // texts match: the id is not among the fields written.
  EXPECT_EQ(FieldList::WriteText(*back), FieldList::WriteText(lean));
  // A missing number is read as 0 and the record still stands; an array or a null in place of the
  // object gives no record at all.
  const auto noPower = LeanArenaUserData::FromJson(json::parse(R"({"_displayName":"X","_arenaScore":990})"), "k");
  ASSERT_TRUE(noPower);
  EXPECT_EQ(noPower->deckPower(), 0);
  EXPECT_FALSE(LeanArenaUserData::FromJson(json::parse("[1,2]"), "k"));
  EXPECT_FALSE(LeanArenaUserData::FromJson(json(), "k"));
}

TEST_F(ArenaRecords, FullFormAndDefenceJsonRoundTrip) {
  const ArenaUserData full(Deck(20), SOLibrary::GetHeroSO("Xolotl"), 2, FACTS);

  // The older full form: one child per card, keyed by a path.
  const auto first = full.GetChildValues(true);
  EXPECT_EQ(first["_userId"], "uid-A");
  EXPECT_EQ(first["_arenaScore"], 1000);
  // The slashes belong to the key itself: a plain string index in nlohmann::json is a literal key,
  // not a JSON pointer.
  EXPECT_EQ(first["/_leanCardData/0"].dump(), R"({"_objectName":"Warrior","_level":1,"_effectMaterialIndex":-1})");
  EXPECT_TRUE(first.contains("/_leanCardData/19"));
  EXPECT_FALSE(full.GetChildValues(false).contains("_arenaScore"));
  EXPECT_FALSE(full.GetChildValues(false).contains("_userId"));

  // As a node the database makes of those paths, it parses with its cards in order.
  json node = {{"_userId", "uid-A"}, {"_displayName", "Tezca"}, {"_arenaScore", 1012}, {"_deckPower", 300}};
  // This json type sorts its object keys as text, so "10" comes before "2". Cards read in that
  // order would put card 10 (level 2) in the place of card 2 (level 3), and the comparison of the
  // lists below would fail.
  for (int i = 0; i < 20; ++i) {
    node["_leanCardData"][std::to_string(i)] = json::parse(full.leanCardData()[i].ToDictionary().dump());
  }
  const auto fromNode = ArenaUserData::FromJson(node);
  ASSERT_TRUE(fromNode);
  EXPECT_EQ(fromNode->arenaScore(), 1012);
  EXPECT_EQ(fromNode->leanCardData(), full.leanCardData());

  // The defence set-up text: the seven stored fields in order, cards as a list.
  const std::string text = full.ToJsonText();
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(text.rfind(R"({"_userId":"uid-A","_displayName":"Tezca","_heroName":"Xolotl","_heroLevel":7,"_arenaScore":1000,"_cardBacksideIndex":2,"_leanCardData":[{"_objectName":"Warrior")", 0), 0u) << text;
  const auto back = ArenaUserData::FromJson(json::parse(text));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->ToJsonText(), text);
  EXPECT_EQ(back->GetCardData().size(), 20u);
  EXPECT_EQ(back->GetCardData()[5].objectName(), "JaguarWarrior");

  // Keys it does not know do not travel into the defence text.
  const auto withExtra = ArenaUserData::FromJson(json::parse(R"({"_userId":"u","_deckPower":5,"_other":[1]})"));
  ASSERT_TRUE(withExtra);
  EXPECT_EQ(withExtra->ToJsonText().find("_deckPower"), std::string::npos);
}

TEST_F(ArenaRecords, NoCardsGiveAnEmptyListAndTheRankStampsTheReadTime) {
  MemoryTrustedTimeStore store;
  TimeSystem::ResetStatics();
  // The time system works with this local store, so the statics are reset at the end of the test,
  // before the store goes out of scope.
  TimeSystem::SetTrustedTimeStore(&store);
  ArenaUserData empty = *ArenaUserData::FromJson(json::parse(R"({"_userId":"u"})"));
  EXPECT_TRUE(empty.GetCardData().empty());
  EXPECT_TRUE(empty.leanCardDataEmpty());

  store.SetLastSavedDateTime(DateTime(2026, 3, 2, 10));
  empty.SetOfflineRank(4);
  EXPECT_EQ(empty.dateTimeWhenRead(), DateTime(2026, 3, 2, 10));
  store.SetLastSavedDateTime(DateTime(2026, 3, 2, 11));
  // The rank is the same as before and only the clock has moved: setting a rank stamps the time
  // even when its value does not change.
  empty.SetOfflineRank(4);
  EXPECT_EQ(empty.dateTimeWhenRead(), DateTime(2026, 3, 2, 11));
  EXPECT_EQ(empty.offlineRank(), 4);

  // Converting the short form keeps id, score and deck power; the rank is not part of it and
  // starts at 0.
  const ArenaUserData fromLean(*LeanArenaUserData::FromJson(json::parse(R"({"_arenaScore":1010,"_deckPower":77})"), "k"));
  EXPECT_EQ(fromLean.userId(), "k");
  EXPECT_EQ(fromLean.arenaScore(), 1010);
  EXPECT_EQ(fromLean.deckPower(), 77);
  EXPECT_EQ(fromLean.offlineRank(), 0);
  TimeSystem::ResetStatics();
}

TEST(ArenaPendingResults, SurviveTheSaveAndGoOnceTaken) {
  ArenaData arena;
  arena.AddPendingBattleResult(ArenaBattleResultData("b1", "uid-B", true, "00_2026_1", "server_1", 15, -10,
                                                     DateTime(2026, 1, 5, 9)));
  arena.AddPendingBattleResult(ArenaBattleResultData("b2", "uid-C", false, "00_2026_1", "server_1", -10, 10,
                                                     DateTime(2026, 1, 5, 9)));
  const auto saved = FieldList::Write<nlohmann::ordered_json>(arena);
  ArenaData loaded;
  FieldList::Load(saved, loaded, "ArenaData");
  ASSERT_EQ(loaded.pendingBattleResults().size(), 2u);
  EXPECT_EQ(loaded.pendingBattleResults()[0].opponentUserId(), "uid-B");
  EXPECT_EQ(loaded.pendingBattleResults()[1].opponentDateTimeWhenRead(), DateTime(2026, 1, 5, 9));
  // A result is removed by its battle id, and the return value tells whether one was found, so a
  // second removal of the same id reports false.
  EXPECT_TRUE(loaded.RemovePendingBattleResult("b1"));
  EXPECT_FALSE(loaded.RemovePendingBattleResult("b1"));
  ASSERT_EQ(loaded.pendingBattleResults().size(), 1u);

  // With "b2" still in the list, this offers 31 results in all. The list ends at exactly its limit
  // with the newest, "n29", kept at the back.
  for (int i = 0; i < 30; ++i) {
    loaded.AddPendingBattleResult(ArenaBattleResultData("n" + std::to_string(i), "u", true, "", "", 1, -1, {}));
  }
  ASSERT_EQ(loaded.pendingBattleResults().size(), ArenaData::MAX_PENDING_BATTLE_RESULTS);
  EXPECT_EQ(loaded.pendingBattleResults().back().battleId(), "n29");
}

}  // namespace
}  // namespace vestrel
