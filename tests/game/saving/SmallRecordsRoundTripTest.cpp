/*
 * Checks that four small save records come through writing, parsing and loading unchanged, and
 * that incomplete or mistyped texts leave start values in place. The two helper templates work
 * with a record type that can be default-constructed and has a static RecordName().
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "game/cards/LeanCardData.h"
#include "game/content/FieldList.h"
#include "game/saving/data/ArenaUserData.h"
#include "game/saving/data/ChestData.h"
#include "game/saving/data/PurchasableItemData.h"
#include "game/saving/data/TradeOfferData.h"

namespace vestrel {
namespace {

using Json = nlohmann::ordered_json;

// Written, parsed and loaded into a fresh record, it writes the same text again.
template <class Record>
void ExpectRoundTrip(const Record& record) {
  // The comparison is made on the JSON, so Record needs no equality operator of its own.
  const Json json = FieldList::Write<Json>(record);
  Record back;
  // Going through dump and parse tests the real text, not just the tree in memory.
  FieldList::Load(Json::parse(json.dump()), back, Record::RecordName());
  EXPECT_EQ(FieldList::Write<Json>(back), json) << Record::RecordName();
}

template <class Record>
Record LoadText(const char* text) {
  Record record;
  FieldList::Load(Json::parse(text), record, Record::RecordName());
  return record;
}

TEST(SmallRecordsRoundTrip, FreshAndUsedRecordsWriteTheSameTextBack) {
  ExpectRoundTrip(TradeOfferData());
  // The used records carry values other than the start values, so a field lost on the way would
  // show up as a difference.
  TradeOfferData trade(ItemData("Wood", 30), ItemData("Gold", 120), false);
  trade.SetCompleted();
  ExpectRoundTrip(trade);

  ExpectRoundTrip(PurchasableItemData());
  PurchasableItemData offer(ItemData("Torch", 2), ItemData("Jade", 15), 25, false);
  offer.SetPurchased();
  ExpectRoundTrip(offer);

  ExpectRoundTrip(ArenaUserData());
  ExpectRoundTrip(ArenaUserData("u-7", "Tezca", "Xolotl", 19, 1450, 4,
                                {LeanCardData("JaguarWarrior", 3, -1), LeanCardData("Firebolt", 5, 2)}));

  ExpectRoundTrip(ChestData());
  ExpectRoundTrip(ChestData(50, 3));
}

TEST(SmallRecordsRoundTrip, OlderTextsKeepTheFreshValues) {
  // The text names only one of the two items; the other stays at its fresh, invalid state.
  const auto trade = LoadText<TradeOfferData>(R"({"_shipItemData": {"_objectName": "Wood", "_amount": 3}})");
  EXPECT_EQ(trade.shipItemData(), ItemData("Wood", 3));
  EXPECT_FALSE(trade.playerItemData().isValid());
  EXPECT_FALSE(trade.completed());

  // A discount outside 0 to 100 is clamped; a wrong type keeps the fresh value.
  const auto offer = LoadText<PurchasableItemData>(R"({"_discount": 250, "_purchased": "yes", "_later": 1})");
  EXPECT_EQ(offer.discount(), 100);
  EXPECT_FALSE(offer.purchased());
  EXPECT_EQ(FieldList::Write<Json>(offer)["_later"], 1) << "unknown keys survive";

  // null is not a list and "12" is text, not a number. Both fields stay fresh, so the level is 1,
  // while the user id next to them still loads.
  const auto player = LoadText<ArenaUserData>(R"({"_userId": "u-1", "_leanCardData": null, "_heroLevel": "12"})");
  EXPECT_EQ(player.userId(), "u-1");
  EXPECT_TRUE(player.leanCardData().empty());
  EXPECT_EQ(player.heroLevel(), 1);
  EXPECT_TRUE(player.GetCardData().empty());
}

}  // namespace
}  // namespace vestrel
