/*
 * Turns the loaded content and a set of sample records into one JSON text and compares it,
 * character by character, with a stored file. Small functions flatten one asset each, Dump walks
 * the library with them, and Records reads and rewrites the samples. The JSON type keeps keys in
 * the order they are added, so moving an assignment changes the text just as a changed value does.
 * References between assets are written as names, which keeps the text flat and free of addresses.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "game/cards/ActiveSkillSO.h"
#include "game/general/CardBacksideSO.h"
#include "game/cards/CardData.h"
#include "game/cards/CombatNetworkData.h"
#include "game/cards/CounterCardSO.h"
#include "game/cards/CreatureCardSO.h"
#include "game/cards/EnemyConfigSO.h"
#include "game/cards/HeroSO.h"
#include "game/cards/LeanCardData.h"
#include "game/cards/PassiveSkillSO.h"
#include "game/cards/SpellCardSO.h"
#include "game/battle/kinds/effects/CombatEffect.h"
#include "game/battle/kinds/targets/TargetDefinition.h"
#include "game/content/ContentReport.h"
#include "game/content/DataAsset.h"
#include "game/content/FieldList.h"
#include "game/general/ContentLibrary.h"
#include "game/items/ItemData.h"
#include "game/items/ItemReward.h"
#include "game/items/ItemSO.h"
#include "game/items/LeanItemData.h"
#include "game/items/StagedItemReward.h"
#include "game/support/LibraryFixture.h"
#include "game/tasks/TaskSO.h"

// The shipped content as the game sees it after loading, and a round trip of every saved record,
// compared with the text saved before the content layer was reorganised: any change of behaviour
// in reading or writing shows here. VESTREL_WRITE_GOLDEN=1 rewrites the file after a deliberate
// change.
namespace vestrel::test {
namespace {

using Json = nlohmann::ordered_json;

// A missing reference becomes an empty string, so a card without a passive skill still has its key
// and gaining one shows as a changed value.
std::string Name(const DataAsset* asset) { return asset == nullptr ? "" : asset->objectName(); }

Json Color(const engine::Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }

Json Card(const CardSO& card) {
  Json j;
  j["name"] = card.objectName();
  // Enums are written as their numbers here and below, so inserting an enumerator in the middle
  // shifts the later values and shows in the comparison.
  j["type"] = static_cast<int>(card.cardType());
  j["cardName"] = card.cardName().key();
  j["artwork"] = card.artwork();
  j["rarity"] = static_cast<int>(card.rarity());
  j["bright"] = card.useBrightEffects();
  j["unlocked"] = card.unlockedByDefault();
  j["playable"] = card.isPlayable();
  j["maxLevel"] = card.maxLevel();
  j["energy"] = card.energyCost();
  j["mana"] = card.manaCost();
  j["activeSkill"] = Name(card.activeSkill());
  j["skill1"] = Name(card.creatureSkill1());
  j["skill2"] = Name(card.creatureSkill2());
  j["passive"] = Name(card.passiveSkill());
  j["style"] = static_cast<int>(card.combatStyle());
  j["background"] = Color(card.backgroundColor());
  j["sortingName"] = card.sortingName();
  Json levels = Json::array();
  // Levels start at 1 and stop at 20 at the latest: a card with a maximum of 3 gives three pairs
  // of health and attack, one with 25 gives twenty. The true maximum is still written above.
  for (int level = 1; level <= card.maxLevel() && level <= 20; ++level) {
    levels.push_back(Json::array({card.maxHealth(level), card.attackPower(level)}));
  }
  j["healthAndAttack"] = levels;
  // Only counter cards get this key; for other cards it is absent, not empty.
  if (const auto* counter = dynamic_cast<const CounterCardSO*>(&card)) {
    j["trigger"] = static_cast<int>(counter->triggerType());
  }
  return j;
}

Json Skill(const ActiveSkillSO& skill) {
  Json j;
  j["name"] = skill.objectName();
  j["skillName"] = skill.skillName().key();
  j["icon"] = skill.icon();
  j["textColor"] = static_cast<int>(skill.effectAmountTextColor());
  j["approach"] = skill.approachTarget();
  j["vfx"] = skill.vfxAnimation();
  j["aiTarget"] = static_cast<int>(skill.aiTargetChoice());
  j["priority"] = skill.executionPriority();
  j["target"] = skill.targetDefinition() == nullptr ? "" : skill.targetDefinition()->kind();
  j["combatAttack"] = skill.isCombatAttack();
  j["executions"] = skill.executionAmount();
  j["mainEffect"] = skill.mainCombatEffectIndex();
  j["maxLevel"] = skill.maxLevel();
  Json effects = Json::array();
  for (const auto& effect : skill.combatEffects()) {
    Json e;
    e["kind"] = effect->name();
    // There is no battle here to supply a source, so the amount is asked with null only from
    // effects that do not read one. The others are recorded by kind alone.
    if (!effect->ReadsSource()) {
      e["mainAmount"] = effect->GetMainEffectAmount(nullptr);
    }
    effects.push_back(e);
  }
  j["effects"] = effects;
  return j;
}

Json Passive(const PassiveSkillSO& skill) {
  return Json{{"name", skill.objectName()},
              {"skillName", skill.skillName().key()},
              {"icon", skill.icon()},
              {"textColor", static_cast<int>(skill.effectAmountTextColor())},
              {"effect", static_cast<int>(skill.passiveEffect())},
              {"usefulToSilence", skill.isUsefulToSilence()}};
}

Json Item(const ItemSO& item) {
  return Json{{"name", item.objectName()},
              {"icon", item.icon()},
              {"itemName", item.itemName().key()},
              {"type", static_cast<int>(item.itemType())},
              {"inventory", item.displayInInventory()},
              {"usable", item.usableFromInventory()},
              {"closeAfterUse", item.closeDisplayAfterUsage()},
              {"removedOnUse", item.amountRemovedOnUsage()},
              {"maxUse", item.maxUsageAmount()},
              {"usage", static_cast<int>(item.usageFunction())},
              {"effect", item.effectAmount()},
              {"currencyMultiplier", item.currencyMultiplier()},
              {"price", item.pricePerUnit()},
              {"weightedChance", item.weightedChance()}};
}

Json Dump(const ContentLibrary& library, const ContentReport& report) {
  Json j;
  Json issues = Json::array();
  // The loader's complaints are part of the text, so a new or vanished issue fails the test even
  // when all assets stay the same.
  for (const auto& issue : report.issues()) {
    issues.push_back(issue.ToString());
  }
  j["report"] = issues;
  Json assets = Json::array();
  for (const auto& asset : library.assets()) {
    assets.push_back(asset->objectName());
  }
  j["assets"] = assets;
  // The key is created by the first push, so a library without cards has no "cards" entry at all.
  // The sections below work the same way, while "report" and "assets" are written even when empty.
  for (const CardSO* card : library.allCardSOs().ordered()) {
    j["cards"].push_back(Card(*card));
  }
  for (const ActiveSkillSO* skill : library.activeSkillSOs().ordered()) {
    j["skills"].push_back(Skill(*skill));
  }
  for (const PassiveSkillSO* skill : library.passiveSkillSOs().ordered()) {
    j["passiveSkills"].push_back(Passive(*skill));
  }
  for (const ItemSO* item : library.itemSOs().ordered()) {
    j["items"].push_back(Item(*item));
  }
  for (const HeroSO* hero : library.heroSOs().ordered()) {
    j["heroes"].push_back(Json{{"name", hero->objectName()},
                               {"sprite", hero->sprite()},
                               {"avatar", hero->avatarSprite()},
                               {"heroOnly", hero->heroOnlySprite()},
                               {"heroName", hero->heroName()},
                               {"right", hero->lookingRight()},
                               {"skill", Name(hero->heroSkill())},
                               {"trigger", static_cast<int>(hero->heroSkillTrigger())}});
  }
  for (const TaskSO* task : library.taskSOs().ordered()) {
    Json reward;
    // The reward goes through its own writer, the one the round trip of StagedItemReward uses, so
    // a change there shows in both parts of the text.
    to_json(reward, task->stagedItemReward());
    j["tasks"].push_back(Json{{"name", task->objectName()},
                              {"kind", task->kind()},
                              {"description", task->descriptionKey()},
                              {"order", task->displayOrder()},
                              {"reward", reward},
                              {"group", static_cast<int>(task->taskGroup())},
                              {"mode", static_cast<int>(task->calculationMode())}});
  }
  for (const EnemyConfigSO* enemy : library.enemyConfigSOs().ordered()) {
    Json cards = Json::array();
    // Cards keep the order of the enemy's deck, and a null entry is written as an empty name.
    for (const CardSO* card : enemy->cards()) {
      cards.push_back(Name(card));
    }
    j["enemies"].push_back(Json{{"name", enemy->objectName()}, {"hero", Name(enemy->hero())}, {"cards", cards}});
  }
  for (const CardBacksideSO* back : library.cardBacksideSOs().ordered()) {
    j["cardBacks"].push_back(Json{{"name", back->objectName()},
                                  {"sprite", back->sprite()},
                                  {"backsideName", back->backsideName().key()},
                                  {"task", Name(back->taskRequirement())},
                                  {"costItem", Name(back->costItem())},
                                  {"cost", back->costAmount()},
                                  {"inverted", back->invertedRequirements()}});
  }
  for (const DataAsset* settings : library.settingsAssets().ordered()) {
    j["settings"].push_back(settings->objectName());
  }
  return j;
}

// Every saved record read from a text (of every shape older saves have) and written again.
template <class Record>
Json RoundTrip(const char* text) {
  const Json in = Json::parse(text);
  // The record is default-constructed before reading, so a key that the reader leaves alone comes
  // out with the type's default value.
  Record record;
  from_json(in, record);
  Json out;
  to_json(out, record);
  return out;
}

Json Records() {
  Json j;
  // Each text goes through three record types. The shapes are a full record, one without a level,
  // one with the wrong type in both fields, an empty one, and one whose level is 2147483647, the
  // largest 32-bit signed value. Results are stored in this order, so a new text belongs at the
  // end if the existing entries are to keep their places.
  for (const char* text : {R"({"_objectName":"Slayer","_level":3,"_effectMaterialIndex":1})", R"({"_objectName":"Lich"})",
                           R"({"_level":"x","_objectName":7})", R"({})", R"({"_level":2147483647})"}) {
    j["CardData"].push_back(RoundTrip<CardData>(text));
    j["LeanCardData"].push_back(RoundTrip<LeanCardData>(text));
    j["CardNetwordData"].push_back(RoundTrip<CombatNetworkData::CardNetwordData>(text));
  }
  // The 1.5 pins down what a fraction becomes when it is read into an amount.
  for (const char* text : {R"({"_objectName":"Gold","_amount":250})", R"({"_objectName":"Jade"})",
                           R"({"_amount":1.5})", R"({})"}) {
    j["ItemData"].push_back(RoundTrip<ItemData>(text));
    j["LeanItemData"].push_back(RoundTrip<LeanItemData>(text));
  }
  // An item that is null and an item that is absent are separate cases, since a reader can treat
  // them differently.
  for (const char* text : {R"({"_itemSO":"Gold","_itemAmount":10})", R"({"_itemSO":null})", R"({})"}) {
    j["ItemReward"].push_back(RoundTrip<ItemReward>(text));
  }
  for (const char* text : {R"({"_item":"Gold","_baseAmount":5,"_increasePerInterval":2})", R"({})"}) {
    j["StagedItemReward"].push_back(RoundTrip<StagedItemReward>(text));
  }
  return j;
}

TEST(ContentGolden, ShippedContentAndRecordsReadAndWriteAsBefore) {
  // Load fills the report and Dump reads it, so both have to be given the same object, in that
  // order.
  ContentReport report;
  engine::Resources resources(ShippedContentRoot());
  auto library = ContentLibrary::Load(resources, report);
  ASSERT_NE(library, nullptr);
  Json dump;
  dump["content"] = Dump(*library, report);
  dump["records"] = Records();
  // An indent of one puts each value on a line of its own, which keeps differences easy to read.
  // The indent and the final newline are part of the comparison.
  const std::string text = dump.dump(1) + "\n";

  const auto golden = std::filesystem::path(VESTREL_FIXTURES_DIR) / "golden" / "content_and_records.json";
  const char* write = std::getenv("VESTREL_WRITE_GOLDEN");
  // Only the exact value "1" rewrites the file; unset or anything else just compares. The null
  // check has to come first, because a string must not be built from a null pointer.
  if (write != nullptr && std::string(write) == "1") {
    std::filesystem::create_directories(golden.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before it is opened again below. Binary mode keeps line ends unchanged on every platform.
    std::ofstream(golden, std::ios::binary) << text;
  }
  // The file is read back after a rewrite too, so such a run also checks that the text was stored
  // whole.
  std::ifstream in(golden, std::ios::binary);
  ASSERT_TRUE(in) << "no golden file " << golden;
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(text, expected.str());
}

}  // namespace
}  // namespace vestrel::test
