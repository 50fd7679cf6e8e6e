/*
 * Turns the loaded content library and a set of sample save records into one JSON document and
 * compares its text with a stored file. Small helpers turn one object each into JSON, Records and
 * Definitions gather their results, and the single test loads the library, builds the dump, resets
 * the library and then either writes the file or compares line by line. Key order is part of the
 * result, because the ordered JSON type keeps keys as they were inserted. Anything random runs
 * from a fixed seed, so two runs on the same content give the same text.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/cards/ActiveSkillSO.h"
#include "game/general/CardBacksideSO.h"
#include "game/cards/CardData.h"
#include "game/cards/CardSO.h"
#include "game/cards/CombatNetworkData.h"
#include "game/cards/CounterCardSO.h"
#include "game/cards/EnemyConfigSO.h"
#include "game/cards/HeroSO.h"
#include "game/cards/LeanCardData.h"
#include "game/cards/PassiveSkillSO.h"
#include "game/battle/kinds/effects/CombatEffect.h"
#include "game/content/FieldList.h"
#include "game/general/CampaignSettingsSO.h"
#include "game/general/ContentLibrary.h"
#include "game/general/EstablishmentType.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/MaterialPair.h"
#include "game/general/MictlanSettingsSO.h"
#include "game/general/RuinsSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/general/VestrelCardSettingsSO.h"
#include "game/items/ItemData.h"
#include "game/items/ItemReward.h"
#include "game/items/ItemSO.h"
#include "game/items/LeanItemData.h"
#include "game/items/StagedItemReward.h"
#include "game/tasks/TaskSO.h"
#include "game/utilities/RandomSource.h"
#include "game/support/LibraryFixture.h"

// The shipped content and every saved record, dumped as compact ordered JSON and compared with a
// golden file written by the code before a refactoring: reading content and writing saves must not
// change by a byte. Set VESTREL_WRITE_GOLDEN=1 to write the file anew (only on purpose).
namespace vestrel::test {
namespace {

using Json = nlohmann::ordered_json;

// VESTREL_FIXTURES_DIR is a macro that has to be defined for this file to compile. Reading and
// writing both go through this path, so they can't drift apart.
std::filesystem::path GoldenPath() {
  return std::filesystem::path(VESTREL_FIXTURES_DIR) / "golden" / "shipped_content.json";
}

// A null reference becomes a visible marker, so a link that is lost shows as a changed line
// instead of a crash or an empty name.
std::string NameOf(const DataAsset* asset) { return asset == nullptr ? std::string("<none>") : asset->objectName(); }

Json ColorJson(const engine::Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }

// A record written, read back and written again: both texts go into the dump, so a change of
// keys, order, defaults or number form shows.
template <class Record>
Json RoundTrip(const Record& record) {
  // The conversions come from the record's own JSON functions, and get also needs the type to be
  // default-constructible. A field that is written but not read back falls to its default in the
  // second text, which shows only if the sample holds another value; this is why samples with
  // non-default values are needed beside the empty ones.
  const Json written = record;
  const Record loaded = written.get<Record>();
  const Json again = loaded;
  // The texts are stored as strings inside the dump, so the compact form of a save is compared as
  // it stands, whatever indentation the outer document uses.
  return Json::array({written.dump(), again.dump()});
}

// Most types are sampled twice, once default-built to fix the defaults and once filled to fix the
// keys and values.
Json Records() {
  Json records = Json::object();
  records["CardData"] = Json::array({RoundTrip(CardData()), RoundTrip(CardData("JaguarWarrior", 4, 2))});
  records["LeanCardData"] = Json::array({RoundTrip(LeanCardData()), RoundTrip(LeanCardData("Firebolt", 3, 1))});
  // ToDictionary is a separate way to write the same record and is never read back here, so its
  // text is dumped once instead of going through RoundTrip.
  records["LeanCardData.ToDictionary"] =
      Json::array({LeanCardData().ToDictionary().dump(), LeanCardData("Firebolt", 3, 1).ToDictionary().dump()});
  // Built from JSON text, so reading is tested on its own keys as well. The negative level has to
  // come through both passes unchanged.
  const Json network = Json::parse(R"({"_objectName":"SpikeTrap","_level":-7,"_effectMaterialIndex":12})");
  records["CardNetwordData"] = Json::array(
      {RoundTrip(CombatNetworkData::CardNetwordData()), RoundTrip(network.get<CombatNetworkData::CardNetwordData>())});
  records["ItemData"] = Json::array({RoundTrip(ItemData()), RoundTrip(ItemData("Gold", 250))});
  records["LeanItemData"] = Json::array({RoundTrip(LeanItemData()), RoundTrip(LeanItemData("Jade", 12))});
  // The two raw literals join into one JSON text, so the comma that ends the first is needed. 0.25
  // is exact in binary and prints the same as float or double.
  const Json staged = Json::parse(
      R"({"_item":"Gold","_baseAmount":30,"_increasePerInterval":5,"_intervalSize":3,"_replayMultiplier":0.25,)"
      R"("_firstStage":2,"_stageInterval":2,"_activateUpperLimit":true,"_upperLimit":77})");
  records["StagedItemReward"] =
      Json::array({RoundTrip(StagedItemReward()), RoundTrip(staged.get<StagedItemReward>())});
  records["ItemReward"] = Json::array({RoundTrip(ItemReward()), RoundTrip(ItemReward("Feathers", 9))});
  return records;
}

// Both the item reference and its stored name are written, so a name whose item is null shows up
// as the marker beside the name.
Json StagedJson(const StagedItemReward& reward) {
  return Json{{"item", NameOf(reward.item())},          {"itemName", reward.itemName()},
              {"baseAmount", reward.baseAmount()},      {"increasePerInterval", reward.increasePerInterval()},
              {"intervalSize", reward.intervalSize()},  {"replayMultiplier", reward.replayMultiplier()},
              {"firstStage", reward.firstStage()},      {"stageInterval", reward.stageInterval()},
              {"activateUpperLimit", reward.activateUpperLimit()}, {"upperLimit", reward.upperLimit()}};
}

// A new source with the same seed for each call keeps a skill's number independent of how many
// skills were dumped before it. A source shared between calls would let one added skill change the
// priorities after it.
float SeededPriority(const ActiveSkillSO& skill) {
  RandomSource random(11u);
  return skill.GetExecutionPriority(false, 2, random);
}

Json SkillJson(const ActiveSkillSO& skill) {
  // The array follows the order of combatEffects(), so swapping two effects changes the dump even
  // if their values stay the same. The amount is asked with a null argument, so each effect used
  // in content has to cope with that.
  Json effects = Json::array();
  for (const auto& effect : skill.combatEffects()) {
    effects.push_back(Json{{"name", effect->name()}, {"main", effect->GetMainEffectAmount(nullptr)},
                           {"readsSource", effect->ReadsSource()}});
  }
  // Enums go in as their integer values: renumbering an enumerator changes the dump even where the
  // content files didn't change. Texts go in by key, which keeps the dump free of the display
  // language.
  return Json{{"skillName", skill.skillName().key()},
              {"icon", skill.icon()},
              {"effectAmountTextColor", static_cast<int>(skill.effectAmountTextColor())},
              {"approachTarget", skill.approachTarget()},
              {"vfxAnimation", skill.vfxAnimation()},
              {"aiTargetChoice", static_cast<int>(skill.aiTargetChoice())},
              {"executionPriority", skill.executionPriority()},
              {"hasTargetDefinition", skill.targetDefinition() != nullptr},
              {"isCombatAttack", skill.isCombatAttack()},
              {"executionAmount", skill.executionAmount()},
              {"effects", effects},
              {"mainCombatEffectIndex", skill.mainCombatEffectIndex()},
              {"maxLevel", skill.maxLevel()},
              {"priority", SeededPriority(skill)},
              {"description", skill.GetSkillEffectDescription(nullptr).key()}};
}

Json CardJson(const CardSO& card) {
  Json levels = Json::array();
  // Levels 1 to 10 are asked for every card regardless of its maxLevel, so the answers above a
  // lower maximum are fixed too. The pairs hold health first, then attack.
  for (int level = 1; level <= 10; ++level) {
    levels.push_back(Json::array({card.maxHealth(level), card.attackPower(level)}));
  }
  // Skills are written by name only. Their own values stand once under activeSkills or
  // passiveSkills, so a changed skill doesn't repeat in each card that uses it.
  Json json{{"cardName", card.cardName().key()},
            {"artwork", card.artwork()},
            {"rarity", static_cast<int>(card.rarity())},
            {"useBrightEffects", card.useBrightEffects()},
            {"unlockedByDefault", card.unlockedByDefault()},
            {"isPlayable", card.isPlayable()},
            {"cardType", static_cast<int>(card.cardType())},
            {"maxLevel", card.maxLevel()},
            {"energyCost", card.energyCost()},
            {"manaCost", card.manaCost()},
            {"levels", levels},
            {"activeSkill", NameOf(card.activeSkill())},
            {"creatureSkill1", NameOf(card.creatureSkill1())},
            {"creatureSkill2", NameOf(card.creatureSkill2())},
            {"passiveSkill", NameOf(card.passiveSkill())},
            {"combatStyle", static_cast<int>(card.combatStyle())},
            {"sortingName", card.sortingName()}};
  // Only counter cards have a trigger, and the cast gives null for the rest. The key is added
  // after the others and so stays last in the entry.
  if (const auto* counter = dynamic_cast<const CounterCardSO*>(&card)) {
    json["triggerType"] = static_cast<int>(counter->triggerType());
  }
  return json;
}

// Plain getters are dumped together with the computed description key, so a change in how the
// description is chosen shows even when the item's data is the same.
Json ItemJson(const ItemSO& item) {
  return Json{{"icon", item.icon()},
              {"itemName", item.itemName().key()},
              {"itemType", static_cast<int>(item.itemType())},
              {"displayInInventory", item.displayInInventory()},
              {"usableFromInventory", item.usableFromInventory()},
              {"closeDisplayAfterUsage", item.closeDisplayAfterUsage()},
              {"amountRemovedOnUsage", item.amountRemovedOnUsage()},
              {"maxUsageAmount", item.maxUsageAmount()},
              {"usageFunction", static_cast<int>(item.usageFunction())},
              {"effectAmount", item.effectAmount()},
              {"currencyMultiplier", item.currencyMultiplier()},
              {"pricePerUnit", item.pricePerUnit()},
              {"weightedChance", item.weightedChance()},
              {"purchaseQuantities", item.purchaseQuantities()},
              {"description", item.GetDescription().key()}};
}

Json Definitions(const ContentLibrary& content) {
  Json dump = Json::object();
  // An ordered JSON object keeps its entries in a vector, so inserting another key into dump can
  // move them and leave this reference dangling. Each section must therefore be filled before the
  // next dump[...] adds its key; the same holds for the sections below.
  Json& cards = dump["cards"] = Json::object();
  // Entries follow ordered(), so the library's order is fixed along with the values. Two cards of
  // one name would share a key, and the later would replace the earlier.
  for (const CardSO* card : content.allCardSOs().ordered()) {
    cards[card->objectName()] = CardJson(*card);
  }
  Json& skills = dump["activeSkills"] = Json::object();
  for (const ActiveSkillSO* skill : content.activeSkillSOs().ordered()) {
    skills[skill->objectName()] = SkillJson(*skill);
  }
  Json& passives = dump["passiveSkills"] = Json::object();
  // The description is asked with the fixed arguments 3 and true, so the dump covers that one case
  // and not the others.
  for (const PassiveSkillSO* passive : content.passiveSkillSOs().ordered()) {
    passives[passive->objectName()] =
        Json{{"skillName", passive->skillName().key()},
             {"icon", passive->icon()},
             {"effectAmountTextColor", static_cast<int>(passive->effectAmountTextColor())},
             {"passiveEffect", static_cast<int>(passive->passiveEffect())},
             {"effectAmounts", passive->effectAmounts()},
             {"isUsefulToSilence", passive->isUsefulToSilence()},
             {"description", passive->GetDescription(3, true).key()}};
  }
  Json& heroes = dump["heroes"] = Json::object();
  for (const HeroSO* hero : content.heroSOs().ordered()) {
    heroes[hero->objectName()] = Json{{"sprite", hero->sprite()},
                                      {"avatarSprite", hero->avatarSprite()},
                                      {"heroOnlySprite", hero->heroOnlySprite()},
                                      {"heroName", hero->heroName()},
                                      {"lookingRight", hero->lookingRight()},
                                      {"heroSkill", NameOf(hero->heroSkill())},
                                      {"heroSkillTrigger", static_cast<int>(hero->heroSkillTrigger())},
                                      {"skillDescription", hero->skillDescription().key()}};
  }
  Json& items = dump["items"] = Json::object();
  for (const ItemSO* item : content.itemSOs().ordered()) {
    items[item->objectName()] = ItemJson(*item);
  }
  Json& tasks = dump["tasks"] = Json::object();
  for (const TaskSO* task : content.taskSOs().ordered()) {
    Json rewards = Json::array();
    // Rewards are computed for stages 0 to 5 and stand beside the raw reward fields, so a change
    // in the formula can be told from a change in the data.
    for (int stage = 0; stage < 6; ++stage) {
      const ItemData reward = task->GetItemReward(stage);
      rewards.push_back(Json::array({reward.objectName(), reward.amount()}));
    }
    tasks[task->objectName()] = Json{{"kind", task->kind()},
                                     {"description", task->descriptionKey()},
                                     {"displayOrder", task->displayOrder()},
                                     {"stagedItemReward", StagedJson(task->stagedItemReward())},
                                     {"taskGroup", static_cast<int>(task->taskGroup())},
                                     {"calculationMode", static_cast<int>(task->calculationMode())},
                                     {"targetAmounts", task->targetAmounts()},
                                     {"rewards", rewards}};
  }
  Json& enemies = dump["enemyConfigs"] = Json::object();
  for (const EnemyConfigSO* enemy : content.enemyConfigSOs().ordered()) {
    Json names = Json::array();
    for (const CardSO* card : enemy->cards()) {
      names.push_back(NameOf(card));
    }
    Json deck = Json::array();
    // GetCards takes no random source, so a seeded one is set as the shared source for this pass.
    // It is declared before the guard and thus outlives it. Seeding anew for each enemy keeps one
    // deck's draws from shifting the next.
    RandomSource deckRandom(5u);
    RandomSource::ScopedShared seeded(deckRandom);
    for (const CardData& card : enemy->GetCards(100.0f, 10)) {
      // Each card is dumped as compact text in its save form, which keeps a deck entry on one
      // line.
      deck.push_back(Json(card).dump());
    }
    enemies[enemy->objectName()] =
        Json{{"hero", NameOf(enemy->hero())}, {"cards", names}, {"heroLevel", enemy->GetHeroLevel(100.0f)}, {"deck", deck}};
  }
  Json& backs = dump["cardBacks"] = Json::object();
  // The task and the cost item are optional links here: a backside without one gets the marker,
  // and its other fields are still written.
  for (const CardBacksideSO* back : content.cardBacksideSOs().ordered()) {
    backs[back->objectName()] = Json{{"sprite", back->sprite()},
                                     {"backsideName", back->backsideName().key()},
                                     {"taskRequirement", NameOf(back->taskRequirement())},
                                     {"costItem", NameOf(back->costItem())},
                                     {"costAmount", back->costAmount()},
                                     {"invertedRequirements", back->invertedRequirements()}};
  }

  Json& settings = dump["settings"] = Json::object();
  Json names = Json::array();
  for (const DataAsset* asset : content.settingsAssets().ordered()) {
    names.push_back(asset->objectName());
  }
  settings["assets"] = names;
  // The references are raw pointers that may be null. A settings section is written only if its
  // asset is there, so a missing asset shows up as a missing block.
  const auto& refs = content.references();
  if (const auto* global = refs.globalSettings) {
    Json starting = Json::array();
    for (const auto& reward : global->startingItems()) {
      starting.push_back(Json::array({NameOf(reward.itemSO()), reward.itemSOName(), reward.itemAmount()}));
    }
    Json requirements = Json::array();
    // The position in the array is the enum's number, from 0 to 11. Inserting an enumerator in the
    // middle moves the requirements to other places.
    for (int type = 0; type <= 11; ++type) {
      requirements.push_back(global->GetCampaignLevelRequirement(static_cast<EstablishmentType>(type)));
    }
    Json expToNext = Json::array();
    // Samples both ends and the middle instead of each level. 25 is the last entry of the hero
    // life table, so the answer given there is fixed as well.
    for (int level : {1, 2, 10, 24, 25}) {
      expToNext.push_back(global->GetHeroExpToNextLevel(level));
    }
    settings["global"] = Json{{"firstLevelExpRequired", global->firstLevelExpRequired()},
                              {"expRequiredIncreasePerLevel", global->expRequiredIncreasePerLevel()},
                              {"expGainedPerCardLevel", global->expGainedPerCardLevel()},
                              {"heroFeathersPrice", global->heroFeathersPrice()},
                              {"fullEnergyColor", ColorJson(global->fullEnergyColor())},
                              {"fullManaColor", ColorJson(global->fullManaColor())},
                              {"baseTextColor", ColorJson(global->baseTextColor())},
                              {"dynamicHeroColor", ColorJson(global->dynamicHeroColor())},
                              {"fixedHeroColor", ColorJson(global->fixedHeroColor())},
                              {"validDeckColor", ColorJson(global->validDeckColor())},
                              {"invalidDeckColor", ColorJson(global->invalidDeckColor())},
                              {"arenaStartScore", global->arenaStartScore()},
                              {"legendaryCardPrice", global->legendaryCardPrice()},
                              {"rareCardPrice", global->rareCardPrice()},
                              {"commonCardPrice", global->commonCardPrice()},
                              {"defaultEnemyConfig", NameOf(global->defaultEnemyConfig())},
                              {"startingHero", NameOf(global->startingHero())},
                              {"startingDeck", global->GetStartingDeckCardSONames()},
                              {"startingItems", starting},
                              {"campaignLevelRequirements", requirements},
                              {"expToNextLevel", expToNext}};
  }
  if (const auto* campaign = refs.campaignSettings) {
    settings["campaign"] = Json{{"secondStarMinHealthPct", campaign->secondStarMinHealthPct()},
                                {"thirdStarMaxTurnCounter", campaign->thirdStarMaxTurnCounter()}};
  }
  if (const auto* mictlan = refs.mictlanSettings) {
    Json floors = Json::array();
    // 4 and 5, and 9 and 10, are neighbours, so a rule that changes between them shows on both
    // sides.
    for (int floor : {1, 4, 5, 9, 10, 30}) {
      // One source serves all three lists of a floor. A braced list is evaluated from left to
      // right, so enemy, boss and super boss rewards draw in that order; swapping the calls, or
      // drawing one number more in the first, can change the later lists. The seed starts again
      // for each floor.
      RandomSource random(7u);
      Json rewards = Json::array();
      for (const auto& list : {mictlan->GetEnemyRewards(floor, random), mictlan->GetBossRewards(floor, random),
                               mictlan->GetSuperBossRewards(floor, random)}) {
        Json stacks = Json::array();
        for (const auto& stack : list) {
          stacks.push_back(Json::array({stack.objectName(), stack.amount()}));
        }
        rewards.push_back(stacks);
      }
      floors.push_back(Json{{"floor", floor},
                            {"multiplier", mictlan->GetRewardMultiplier(floor)},
                            {"fragment", NameOf(mictlan->GetBossOrTreasureFragment(floor))},
                            {"rewards", rewards}});
    }
    // Trap damage is taken at floors 1 and 30, the first and last of the floors sampled above.
    settings["mictlan"] = Json{{"trapDamage", Json::array({mictlan->GetTrapDamage(1), mictlan->GetTrapDamage(30)})},
                               {"rewardMultiplierPerFloor", mictlan->rewardMultiplierPerFloor()},
                               {"maxRewardMultiplier", mictlan->maxRewardMultiplier()},
                               {"floors", floors}};
  }
  if (const auto* cardSettings = refs.vestrelCardSettings) {
    Json pairs = Json::array();
    for (const auto& pair : cardSettings->materialPairs()) {
      pairs.push_back(Json::array({pair.brightMaterial(), pair.darkMaterial()}));
    }
    Json cardBacks = Json::array();
    for (const auto* back : cardSettings->cardBacksides()) {
      cardBacks.push_back(NameOf(back));
    }
    Json rarity = Json::array();
    for (Rarity r : {Rarity::Common, Rarity::Rare, Rarity::Legendary}) {
      rarity.push_back(ColorJson(cardSettings->GetRarityColor(r)));
    }
    // Values without names are told apart by position: backgrounds run creature, spell, counter,
    // and highlight holds the two colours, then the two materials, with true before false in both.
    settings["vestrelCard"] = Json{{"cardEffectPrice", cardSettings->cardEffectPrice()},
                                   {"grayscaleMaterial", cardSettings->grayscaleMaterial()},
                                   {"materialPairs", pairs},
                                   {"statsTextColorUnlocked", ColorJson(cardSettings->statsTextColorUnlocked())},
                                   {"statsTextColorLocked", ColorJson(cardSettings->statsTextColorLocked())},
                                   {"enragedTextColor", ColorJson(cardSettings->enragedTextColor())},
                                   {"overhealTextColor", ColorJson(cardSettings->overhealTextColor())},
                                   {"orangeStar", cardSettings->orangeStar()},
                                   {"purpleStar", cardSettings->purpleStar()},
                                   {"cardBacksides", cardBacks},
                                   {"backgrounds", Json::array({cardSettings->GetBackground(CardType::Creature),
                                                                cardSettings->GetBackground(CardType::Spell),
                                                                cardSettings->GetBackground(CardType::Counter)})},
                                   {"rarityColors", rarity},
                                   {"highlight", Json::array({ColorJson(cardSettings->GetHighlightColor(true)),
                                                              ColorJson(cardSettings->GetHighlightColor(false)),
                                                              cardSettings->GetHighlightMaterial(true),
                                                              cardSettings->GetHighlightMaterial(false)})}};
  }
  if (const auto* ruins = refs.ruinsSettings) {
    settings["ruins"] = Json{{"ulmecatlMelee", NameOf(ruins->ulmecatlMelee())},
                             {"ulmecatlRanged", NameOf(ruins->ulmecatlRanged())}};
  }
  // These thirteen links have no keys, so their order is their meaning. A null one still fills its
  // place with the marker and doesn't shift those after it.
  settings["special"] = Json::array({NameOf(refs.gold), NameOf(refs.jade), NameOf(refs.feathers),
                                     NameOf(refs.obsidian), NameOf(refs.arenaToken), NameOf(refs.commonCard),
                                     NameOf(refs.rareCard), NameOf(refs.legendaryCard), NameOf(refs.commonSoul),
                                     NameOf(refs.rareSoul), NameOf(refs.legendarySoul), NameOf(refs.torch),
                                     NameOf(refs.cacahuatl)});
  return dump;
}

TEST(ShippedContentGoldenTest, ContentAndRecordsDumpAsTheGoldenFile) {
  // ASSERT leaves the test on failure, so the content pointer below is not dereferenced after a
  // failed load.
  ASSERT_TRUE(test::LoadFixtureLibrary(ShippedContentRoot()));
  Json dump = Json::object();
  dump["records"] = Records();
  dump["definitions"] = Definitions(*SOLibrary::content());
  // The dump holds its own copies of the strings and numbers, so the library can go now. Doing it
  // before the checks matters, because a failed ASSERT or the skip returns from the test and would
  // leave the library loaded for later tests.
  SOLibrary::Reset();
  // An indent of 1 puts each value on its own line, which the comparison below depends on.
  const std::string text = dump.dump(1) + "\n";

  // Only the exact value 1 starts a write; 0, true or an empty value still compares.
  if (const char* write = std::getenv("VESTREL_WRITE_GOLDEN"); write != nullptr && std::string(write) == "1") {
    std::filesystem::create_directories(GoldenPath().parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement.
    // Binary mode keeps line ends the same on every platform.
    std::ofstream(GoldenPath(), std::ios::binary) << text;
    // The skip returns at once, so a writing run is reported as skipped and can't pass as a
    // comparison.
    GTEST_SKIP() << "wrote " << GoldenPath();
  }
  std::ifstream in(GoldenPath(), std::ios::binary);
  ASSERT_TRUE(in) << "no golden file " << GoldenPath();
  std::stringstream golden;
  golden << in.rdbuf();
  // Line by line, so a failure names the first entry that moved.
  std::istringstream expected(golden.str());
  std::istringstream actual(text);
  std::string expectedLine;
  std::string actualLine;
  int line = 0;
  // The golden text drives the loop and the first difference ends the test. One inserted entry
  // moves all lines after it, so going on would report them too.
  while (std::getline(expected, expectedLine)) {
    ++line;
    ASSERT_TRUE(std::getline(actual, actualLine)) << "dump ends early at line " << line;
    ASSERT_EQ(actualLine, expectedLine) << "line " << line;
  }
  // Catches entries added at the end: with 3 golden lines and 4 dumped ones the loop passes, and
  // this read finds the fourth.
  EXPECT_FALSE(std::getline(actual, actualLine)) << "dump is longer than the golden file";
}

}  // namespace
}  // namespace vestrel::test
