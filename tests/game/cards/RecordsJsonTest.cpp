/*
 * Pins how card and item records travel through nlohmann::json: which keys are written and in what
 * order, and what a read does with short, damaged or ill-typed input. Records are written, read
 * back and compared, while older and damaged texts come from a fixture parsed from disk. Reading
 * is tolerant: a field that can't be read is logged and gets its default, and an unmentioned field
 * keeps the value the target already had. Where messages matter, a LogCapture is created before
 * the reads and stays alive until they have been checked.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/cards/CardData.h"
#include "game/content/FieldList.h"
#include "game/cards/CombatNetworkData.h"
#include "game/cards/LeanCardData.h"
#include "game/items/ItemData.h"
#include "game/items/ItemReward.h"
#include "game/items/LeanItemData.h"
#include "game/items/StagedItemReward.h"
#include "game/content/JsonField.h"
#include "engine/log/LogCapture.h"
#include "game/support/StagedReward.h"

namespace vestrel {
namespace {

using test::Staged;

nlohmann::json LoadFixture() {
  // VESTREL_FIXTURES_DIR comes from the build. A missing file fails the expectation here first,
  // and the parse of the unreadable stream then throws, so the test ends with both messages.
  std::ifstream file(std::string(VESTREL_FIXTURES_DIR) + "/records/older_and_damaged_records.json");
  EXPECT_TRUE(file.good());
  return nlohmann::json::parse(file);
}

TEST(RecordsJsonTest, SavedKeysAreTheFieldNamesInOrder) {
  // ordered_json keeps insertion order, while plain json sorts its keys. Comparing dumps of the
  // ordered type therefore pins the order in which the fields are written as well as their names.
  nlohmann::ordered_json card = CardData("JaguarWarrior", 4, 2);
  EXPECT_EQ(card.dump(), R"({"_objectName":"JaguarWarrior","_level":4,"_effectMaterialIndex":2})");
  nlohmann::ordered_json item = ItemData("Gold", 30);
  EXPECT_EQ(item.dump(), R"({"_objectName":"Gold","_amount":30})");
  nlohmann::ordered_json lean = LeanCardData("Ocelot", 2, -1);
  EXPECT_EQ(lean.dump(), R"({"_objectName":"Ocelot","_level":2,"_effectMaterialIndex":-1})");
  nlohmann::ordered_json network = CombatNetworkData::CardNetwordData{"Ocelot", 3, -1};
  EXPECT_EQ(network.dump(), R"({"_objectName":"Ocelot","_level":3,"_effectMaterialIndex":-1})");
  // Only two fields are given, yet all nine keys are expected below: fields left out of the input
  // are written out with their current values.
  nlohmann::ordered_json staged = Staged(R"({"_item":"Gold","_baseAmount":10})");
  std::vector<std::string> keys;
  for (const auto& [key, value] : staged.items()) {
    keys.push_back(key);
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"_item", "_baseAmount", "_increasePerInterval", "_intervalSize",
                                            "_replayMultiplier", "_firstStage", "_stageInterval",
                                            "_activateUpperLimit", "_upperLimit"}));
}

TEST(RecordsJsonTest, RoundTripKeepsEveryValue) {
  const std::vector<CardData> cards{{"JaguarWarrior", 4, 2}, {"Ocelot", 1, -1}, {"", 10, 15}};
  const nlohmann::json text = cards;
  EXPECT_EQ(text.get<std::vector<CardData>>(), cards);

  const std::vector<ItemData> items{{"Gold", 30}, {"Jade", 4}, {}};
  // This goes through real text with dump and parse, not just through the JSON tree. The last item
  // is default-built, so an empty record has to survive the trip too.
  const nlohmann::json itemText = nlohmann::json::parse(nlohmann::json(items).dump());
  EXPECT_EQ(itemText.get<std::vector<ItemData>>(), items);
  // No stack holds less than nothing: a negative amount read back is a damaged save, clamped to 0.
  const nlohmann::json negative = nlohmann::json::parse(nlohmann::json(ItemData("Jade", -4)).dump());
  EXPECT_EQ(negative.get<ItemData>().amount(), 0);

  const LeanItemData lean{"Feather", 7};
  EXPECT_EQ(nlohmann::json(lean).get<LeanItemData>(), lean);

  const StagedItemReward staged = Staged(
      R"({"_item":"Jade","_baseAmount":3,"_increasePerInterval":2,"_intervalSize":4,"_replayMultiplier":0.25,)"
      R"("_firstStage":2,"_stageInterval":3,"_activateUpperLimit":true,"_upperLimit":40})");
  EXPECT_EQ(staged.upperLimit(), 40);
  EXPECT_TRUE(staged.activateUpperLimit());
  const auto back = nlohmann::json(staged).get<StagedItemReward>();
  // Comparing the JSON forms covers every key the record writes, so a field that is written but
  // not read back shows up as soon as its value differs from the default.
  EXPECT_EQ(nlohmann::json(back), nlohmann::json(staged));
  EXPECT_EQ(back.intervalSize(), 4);
  EXPECT_FLOAT_EQ(back.replayMultiplier(), 0.25f);
}

TEST(RecordsJsonTest, OlderTextsKeepTheFreshValues) {
  const auto fixture = LoadFixture();
  const auto older = fixture["cardFromOlderVersion"].get<CardData>();
  EXPECT_EQ(older.objectName(), "JaguarWarrior");
  EXPECT_EQ(older.level(), 3);
  EXPECT_EQ(older.effectMaterialIndex(), -1);

  const auto staged = fixture["stagedReward"].get<StagedItemReward>();
  EXPECT_EQ(staged.intervalSize(), 5);
  EXPECT_EQ(staged.firstStage(), 1);
  EXPECT_EQ(staged.stageInterval(), 1);
  EXPECT_EQ(staged.upperLimit(), 1000);
  EXPECT_FALSE(staged.activateUpperLimit());
  EXPECT_EQ(staged.GetItem(6, true), ItemData("Gold", 8));  // 0.5 × 15 = 7.5 → 8

  // Reading over an existing record keeps what the text does not mention.
  CardData existing("Ocelot", 5, 3);
  // The inner pair starts with a string, so nlohmann::json builds the object {"_level":6} here and
  // not an array. get_to fills the existing record in place, whereas get would start from a new
  // one.
  nlohmann::json{{"_level", 6}}.get_to(existing);
  EXPECT_EQ(existing, CardData("Ocelot", 6, 3));
}

TEST(RecordsJsonTest, WrongTypesAreLoggedAndDefaulted) {
  const auto fixture = LoadFixture();
  engine::LogCapture log;
  const auto card = fixture["cardWithWrongTypes"].get<CardData>();
  // All three fields are unreadable, so the result has to equal a default-built card; one bad
  // field doesn't stop the others from being read and logged.
  EXPECT_EQ(card, CardData());
  EXPECT_TRUE(log.Contains("\"_objectName\" has the wrong type"));
  EXPECT_TRUE(log.Contains("\"_level\" has the wrong type"));
  EXPECT_TRUE(log.Contains("\"_effectMaterialIndex\" has the wrong type"));

  const auto extra = fixture["cardWithExtraKey"].get<CardData>();
  EXPECT_EQ(extra, CardData("Quetzal", 2, 4));

  // A list keeps its good entries: a string is skipped, an out-of-range amount defaults, and a
  // whole number written as a float is read.
  std::vector<ItemData> items;
  JsonField::Read(fixture, "itemsMixed", items, "test");
  // The skipped string leaves no gap, so four entries remain. ASSERT ends the test on another
  // count, before the indexing below could run past the end.
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0], ItemData("Gold", 250));
  EXPECT_EQ(items[1], ItemData("Jade", 0));
  EXPECT_EQ(items[2], ItemData("Feather", 0));
  EXPECT_EQ(items[3], ItemData("Obsidian", 12));
  EXPECT_TRUE(log.Contains("an entry of \"itemsMixed\" has the wrong type"));

  // 40000 does not fit the 16-bit level.
  const auto network = fixture["networkCardOutOfRange"].get<CombatNetworkData::CardNetwordData>();
  // A signed 16-bit level ends at 32767. Plain narrowing would turn 40000 into -25536; the read
  // gives 1 instead.
  EXPECT_EQ(network.level(), 1);
  EXPECT_EQ(network.effectMaterialIndex(), -2);
}

TEST(RecordsJsonTest, NonObjectsAndNullsNeverThrow) {
  engine::LogCapture log;
  // One value for each JSON kind that is not an object: null, number, string, array and boolean.
  const std::vector<nlohmann::json> texts{nullptr, 5, "text", nlohmann::json::array({1, 2}), true};
  for (const auto& text : texts) {
    // The records start with values other than the defaults, so the comparison can tell a record
    // that was left alone from one that was reset.
    CardData card("Ocelot", 2, 1);
    EXPECT_NO_THROW(from_json(text, card));
    EXPECT_EQ(card, CardData("Ocelot", 2, 1));
    ItemData item("Gold", 3);
    EXPECT_NO_THROW(from_json(text, item));
    EXPECT_EQ(item, ItemData("Gold", 3));
  }
  std::vector<ItemData> items{{"Gold", 1}};
  // A number or a null in place of the list leaves the old entry standing. Only a real list
  // replaces the contents, and an empty one therefore clears them.
  JsonField::Read(nlohmann::json{{"list", 5}}, "list", items, "test");
  EXPECT_EQ(items.size(), 1u);
  JsonField::Read(nlohmann::json{{"list", nullptr}}, "list", items, "test");
  EXPECT_EQ(items.size(), 1u);
  JsonField::Read(nlohmann::json{{"list", nlohmann::json::array()}}, "list", items, "test");
  EXPECT_TRUE(items.empty());
  EXPECT_TRUE(log.Contains("should be a list"));
}

TEST(RecordsJsonTest, LeanCardDictionaryAndBack) {
  const CardData card("Quetzal", 7, 12);
  const LeanCardData lean(card);
  // The card goes to its lean form, to a dictionary and back. Both return steps are compared, so a
  // value lost in either conversion is noticed.
  const nlohmann::ordered_json dictionary = lean.ToDictionary();
  EXPECT_EQ(dictionary.dump(), R"({"_objectName":"Quetzal","_level":7,"_effectMaterialIndex":12})");
  EXPECT_EQ(dictionary.at("_objectName"), "Quetzal");
  EXPECT_EQ(dictionary.at("_level"), 7);
  EXPECT_EQ(dictionary.at("_effectMaterialIndex"), 12);
  EXPECT_EQ(dictionary.get<LeanCardData>(), lean);
  EXPECT_EQ(CardData(lean), card);
}

}  // namespace
}  // namespace vestrel
