/*
 * Runs `ContentCheck` over content trees and compares the issues it reports with what each tree
 * should give. Two trees are taken as they are, the shipped content and the minimal fixture; the
 * other tests make a scratch copy, change it through `Edit` or plain file operations, and run the
 * check on the copy. `BROKEN_CASES` covers faults in single assets, `COVERAGE_CASES` covers kinds
 * that no definition uses any more. The minimal fixture carries a fixed list of known errors,
 * which is filtered out before its results are judged.
 */
#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/cards/HeroSO.h"
#include "game/general/ContentCheck.h"
#include "game/content/ContentReport.h"
#include "game/support/LibraryFixture.h"

namespace vestrel::test {
namespace {

// Each issue goes on a line of its own with a line break in front, so the text can be appended
// straight to a failure message. Warnings are left out unless asked for, and a report without
// errors gives an empty string.
std::string Describe(const ContentReport& report, bool withWarnings = false) {
  std::ostringstream out;
  for (const auto& issue : report.issues()) {
    if (withWarnings || !issue.isWarning()) {
      out << "\n  " << issue.ToString();
    }
  }
  return out.str();
}

// A file that is absent or malformed makes the parser throw, so a misspelt path fails the test
// instead of quietly editing nothing.
nlohmann::json ReadJson(const std::filesystem::path& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in);
}

void WriteJson(const std::filesystem::path& path, const nlohmann::json& json) {
  std::filesystem::create_directories(path.parent_path());
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the check reads the file.
  std::ofstream(path) << json.dump(2);
}

// Reads, changes and rewrites one file. Inside `change`, writing to a key that is absent adds it,
// which the unknown-field cases rely on; it also means that a misspelt key in a case adds a field
// rather than changing one.
void Edit(const std::filesystem::path& path, const std::function<void(nlohmann::json&)>& change) {
  auto json = ReadJson(path);
  change(json);
  WriteJson(path, json);
}

TEST(ContentCheckTest, TheShippedContentLoadsWithoutErrors) {
  // The game's own content uses every kind of battle rule as well.
  const auto result = ContentCheck::Run(ShippedContentRoot(), ContentCheck::Coverage::EveryKind);
  EXPECT_TRUE(result.passed()) << Describe(result.report);
  EXPECT_EQ(result.report.errors().size(), 0u) << Describe(result.report);
  for (const auto& warning : result.report.warnings()) {
    // Pictures are the one thing the shipped content may lack; a warning of another kind fails
    // here.
    EXPECT_EQ(warning.kind, ContentErrorKind::MissingPicture);
  }
  for (const auto& [kind, count] : result.counts) {
    // A count of zero would mean that a kind of definition was not found at all, which need not
    // show up as an error.
    EXPECT_GT(count, 0u) << kind;
  }
  const auto& library = *result.library;
  EXPECT_TRUE(library.complete());
  EXPECT_GE(library.heroSOs().size(), 4u);
  for (const HeroSO* hero : library.heroSOs().ordered()) {
    EXPECT_NE(hero->heroSkill(), nullptr) << hero->objectName();
  }
}

// The record tests run skills without a board, so the fixture's creature skills and its spell
// aim at the counter-only AttackedCreatures, the one kind that answers "available" with no board.
// The check rightly names exactly those; every other file of the tree is clean.
const std::vector<std::string> FIXTURE_COUNTER_ONLY_TARGETS{
    "Skills/Strike: target AttackedCreatures serves counters only, but Hexed uses the skill",
    "Skills/Strike: target AttackedCreatures serves counters only, but Mage uses the skill",
    "Skills/Strike: target AttackedCreatures serves counters only, but Slayer uses the skill",
    "Skills/Strike: target AttackedCreatures serves counters only, but Warrior uses the skill",
    "Skills/Trick: target AttackedCreatures serves counters only, but Conjure uses the skill",
    "Skills/Fireball: target AttackedCreatures serves counters only, but Fireball uses the skill",
};

bool IsFixtureCounterOnlyTarget(const ContentIssue& error) {
  const std::string text = error.ToString();
  // Compares only the start of the text, since `ToString` puts the kind of the error in brackets
  // after the message.
  return std::any_of(FIXTURE_COUNTER_ONLY_TARGETS.begin(), FIXTURE_COUNTER_ONLY_TARGETS.end(),
                     [&](const std::string& known) { return text.starts_with(known); });
}

// Returns the remaining errors in the order of the report. Tests on copies of the minimal tree go
// through this, as the known errors turn up there too.
std::vector<ContentIssue> ErrorsBeyondTheFixtureTargets(const ContentReport& report) {
  std::vector<ContentIssue> errors;
  for (const auto& error : report.errors()) {
    if (!IsFixtureCounterOnlyTarget(error)) errors.push_back(error);
  }
  return errors;
}

TEST(ContentCheckTest, TheMinimalFixtureIsCleanToo) {
  const auto result = ContentCheck::Run(MinimalContentRoot());
  EXPECT_TRUE(ErrorsBeyondTheFixtureTargets(result.report).empty()) << Describe(result.report);
  // The filter above lets known errors pass but does not notice when they vanish. The count does:
  // with six entries in the list, five reported errors fail the test.
  EXPECT_EQ(result.report.errors().size(), FIXTURE_COUNTER_ONLY_TARGETS.size()) << Describe(result.report);
}

// Each case breaks the clean minimal tree in one way and expects errors of exactly one kind.
struct BrokenCase {
  // Serves as the name of the scratch folder and as the suffix of the test name, so it has to be
  // unique and made of letters, digits and underscores.
  const char* name;
  ContentErrorKind expected;
  const char* asset;  // part of the label of the asset the error is reported on
  std::function<void(const ScratchContent&)> breakIt;
};

class BrokenContentTest : public testing::TestWithParam<BrokenCase> {};

// Runs one case: copy, break, check. The errors left after filtering must agree on the kind, so a
// break that sets off a second kind of error fails, and at least one of them must name the
// expected asset.
TEST_P(BrokenContentTest, ReportsExactlyTheKindOfError) {
  const auto& c = GetParam();
  ScratchContent content(c.name);
  c.breakIt(content);
  const auto result = ContentCheck::Run(content.root());
  EXPECT_FALSE(result.passed());
  const auto errors = ErrorsBeyondTheFixtureTargets(result.report);
  // The fixture's known errors are gone by now, so a break that had no effect ends here rather
  // than passing through an empty loop.
  ASSERT_FALSE(errors.empty());
  for (const auto& error : errors) {
    EXPECT_EQ(error.kind, c.expected) << error.ToString();
  }
  // Looks for `asset` as a part of the label, so "SOLibrary" matches "Library/SOLibrary" as well.
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                          [&](const ContentIssue& e) { return e.asset.find(c.asset) != std::string::npos; }))
      << "no error names " << c.asset << Describe(result.report);
}

const BrokenCase BROKEN_CASES[] = {
    {"unreadable_file", ContentErrorKind::UnreadableFile, "Items/In Build/Broken",
     [](const ScratchContent& c) { std::ofstream(c / "Items/In Build/Broken.json") << "{ \"_itemType\": 0, "; }},
    {"not_an_object", ContentErrorKind::UnreadableFile, "Heroes/Listed",
     [](const ScratchContent& c) { std::ofstream(c / "Heroes/Listed.json") << "[1, 2, 3]"; }},
    {"duplicate_across_card_folders", ContentErrorKind::DuplicateName, "Cards/Counters/Firebolt",
     [](const ScratchContent& c) {
       // The copy is a valid counter; only its file name clashes, with the card Firebolt in
       // another card folder. Card names therefore have to be unique over the card folders
       // together.
       std::filesystem::copy_file(c / "Cards/Counters/SpikeTrap.json", c / "Cards/Counters/Firebolt.json");
     }},
    {"duplicate_in_a_subfolder", ContentErrorKind::DuplicateName, "Items/In Build/Gold",
     [](const ScratchContent& c) {
       std::filesystem::create_directories(c / "Items/In Build/Old");
       // The clash lies one folder deeper, so subfolders have to be searched too. The expected
       // label has no "Old" in it: an error that names only the copy would not match.
       std::filesystem::copy_file(c / "Items/In Build/Gold.json", c / "Items/In Build/Old/Gold.json");
     }},
    {"dangling_skill", ContentErrorKind::DanglingReference, "Cards/Creatures/JaguarWarrior",
     [](const ScratchContent& c) {
       // The field itself is fine and holds text; what fails is looking up a skill of that name.
       Edit(c / "Cards/Creatures/JaguarWarrior.json", [](auto& j) { j["_creatureSkill2"] = "NoSuchSkill"; });
     }},
    {"dangling_library_reference", ContentErrorKind::DanglingReference, "Library/SOLibrary",
     [](const ScratchContent& c) { Edit(c / "Library/SOLibrary.json", [](auto& j) { j["_torch"] = "Lantern"; }); }},
    {"unknown_effect_kind", ContentErrorKind::UnknownKind, "Skills/FireboltSkill",
     [](const ScratchContent& c) {
       // One wrong letter group in the kind is enough: the first effect can no longer be matched
       // to a known effect.
       Edit(c / "Skills/FireboltSkill.json", [](auto& j) { j["_combatEffects"][0]["kind"] = "DealSpellDmg"; });
     }},
    {"unknown_field", ContentErrorKind::UnknownField, "Cards/Creatures/JaguarWarrior",
     [](const ScratchContent& c) {
       // The correctly spelt field stays in the file, so the card is complete and the extra key is
       // the only thing to report.
       Edit(c / "Cards/Creatures/JaguarWarrior.json", [](auto& j) { j["_atackPower"] = 3; });
     }},
    {"unknown_field_in_effect", ContentErrorKind::UnknownField, "Skills/FireboltSkill",
     [](const ScratchContent& c) {
       // The same rule one level down: keys are checked inside an effect, not just at the top of
       // an asset.
       Edit(c / "Skills/FireboltSkill.json", [](auto& j) { j["_combatEffects"][0]["_damages"] = {1, 2, 3, 4, 5}; });
     }},
    {"bad_enum_value", ContentErrorKind::InvalidValue, "Cards/Creatures/JaguarWarrior",
     [](const ScratchContent& c) { Edit(c / "Cards/Creatures/JaguarWarrior.json", [](auto& j) { j["_rarity"] = 7; }); }},
    {"spell_above_the_upgrade_levels", ContentErrorKind::InvalidValue, "Skills/IceShardSkill",
     [](const ScratchContent& c) {
       // The level and the table grow together. With six levels and six damage values the table is
       // long enough, so the level itself is what gets refused and not the length of the table.
       Edit(c / "Skills/IceShardSkill.json", [](auto& j) {
         j["_maxLevel"] = 6;
         j["_combatEffects"][0]["_damage"] = {1, 2, 2, 3, 3, 4};
       });
     }},
    {"starting_deck_with_four_copies", ContentErrorKind::InvalidValue, "Settings/GlobalSettings",
     [](const ScratchContent& c) {
       // Overwrites the twentieth card instead of adding one, so that the deck keeps its length
       // and only the number of copies is wrong. This needs a deck of at least twenty entries, as
       // an index past the end would fill the gap with nulls.
       Edit(c / "Settings/GlobalSettings.json", [](auto& j) { j["_startingCards"][19] = "JaguarWarrior"; });
     }},
    {"starting_deck_with_a_card_outside_the_pool", ContentErrorKind::InvalidValue, "Settings/GlobalSettings",
     [](const ScratchContent& c) {
       // The name belongs to a card that exists, otherwise the error would be a dangling
       // reference. What is wrong is that players cannot own it.
       Edit(c / "Settings/GlobalSettings.json", [](auto& j) { j["_startingCards"][19] = "UlmecatlMelee"; });
     }},
    {"starting_deck_too_long", ContentErrorKind::InvalidValue, "Settings/GlobalSettings",
     [](const ScratchContent& c) {
       // Appends, so here the length of the deck is the fault.
       Edit(c / "Settings/GlobalSettings.json", [](auto& j) { j["_startingCards"].push_back("SunSerpent"); });
     }},
    {"zero_reward_interval", ContentErrorKind::ZeroInterval, "Tasks/In Build/PlayCardsDaily",
     [](const ScratchContent& c) {
       // Zero is a valid number for the reader, so it takes a rule of its own to refuse it as an
       // interval.
       Edit(c / "Tasks/In Build/PlayCardsDaily.json", [](auto& j) { j["_stagedItemReward"]["_intervalSize"] = 0; });
     }},
    {"zero_restorative_amount", ContentErrorKind::ZeroInterval, "Items/In Build/LifeRestorative",
     [](const ScratchContent& c) {
       Edit(c / "Items/In Build/LifeRestorative.json", [](auto& j) { j["_effectAmount"] = 0; });
     }},
    {"spell_table_too_short", ContentErrorKind::TableTooShort, "Skills/FireboltSkill",
     [](const ScratchContent& c) {
       // Two damage values do not reach as far as the skill's levels.
       Edit(c / "Skills/FireboltSkill.json", [](auto& j) { j["_combatEffects"][0]["_damage"] = {3, 4}; });
     }},
    {"passive_table_too_short", ContentErrorKind::TableTooShort, "PassiveSkills/VampirismPassive",
     [](const ScratchContent& c) {
       // Five entries are too few for this passive skill, although tables of five are long enough
       // for the spell effects elsewhere in these cases. The required length depends on what the
       // table belongs to.
       Edit(c / "PassiveSkills/VampirismPassive.json", [](auto& j) { j["_effectAmounts"] = {1, 2, 3, 4, 5}; });
     }},
    {"no_legendary_counter", ContentErrorKind::MissingContent, "SOLibrary",
     [](const ScratchContent& c) { std::filesystem::remove(c / "Cards/Counters/ExecutionersMark.json"); }},
    {"no_playable_legendary_creature", ContentErrorKind::MissingContent, "SOLibrary",
     [](const ScratchContent& c) {
       // Both cards are switched off, since one playable legendary creature would be enough to
       // fill the gap. The files stay, so names that point at them still resolve and no other kind
       // of error appears.
       Edit(c / "Cards/Creatures/SunSerpent.json", [](auto& j) { j["_isPlayable"] = false; });
       Edit(c / "Cards/Creatures/Lich.json", [](auto& j) { j["_isPlayable"] = false; });
     }},
    {"counter_only_target_on_a_spell", ContentErrorKind::InvalidValue, "Skills/FireboltSkill",
     [](const ScratchContent& c) {
       // The spell is FireboltSkill on purpose: an error of this sort about Skills/Fireball that
       // names Fireball as its user is in the known list and would be filtered out.
       Edit(c / "Skills/FireboltSkill.json", [](auto& j) { j["_targetDefinition"]["kind"] = "AttackedCreatures"; });
     }},
    {"counter_only_target_on_a_library_attack", ContentErrorKind::InvalidValue, "Skills/MeleeAttack",
     [](const ScratchContent& c) {
       // This skill is also used by the library itself as an attack, so the rule has to hold for
       // uses outside the cards.
       Edit(c / "Skills/MeleeAttack.json", [](auto& j) { j["_targetDefinition"]["kind"] = "TriggerSourceCreature"; });
     }},
    {"eruption_striking_by_a_counter_only_target", ContentErrorKind::InvalidValue, "Skills/FireboltSkill",
     [](const ScratchContent& c) {
       // The skill keeps its own target. The counter-only target sits inside the eruption effect,
       // which has a target definition of its own that has to be checked as well.
       Edit(c / "Skills/FireboltSkill.json", [](auto& j) {
         j["_combatEffects"][0] = {{"kind", "MagmaEruption"},
                                   {"_damage", {1, 2, 3, 4, 5}},
                                   {"_targetDefinition", {{"kind", "AttackedCreatures"}}}};
       });
     }},
    {"acting_creature_after_a_death", ContentErrorKind::InvalidValue, "Cards/Counters/SpikeTrap",
     [](const ScratchContent& c) {
       // The spike trap aims at the creature that acted: after a death there is none.
       Edit(c / "Cards/Counters/SpikeTrap.json", [](auto& j) { j["_triggerType"] = 1400; });
     }},
    {"attacked_creatures_after_a_revive", ContentErrorKind::InvalidValue, "Cards/Counters/SpikeTrap",
     [](const ScratchContent& c) {
       // Trigger and target live in different files, the trigger on the card and the target in its
       // skill, and it is the pair that does not fit. The error is expected on the card, where the
       // trigger is set.
       Edit(c / "Cards/Counters/SpikeTrap.json", [](auto& j) { j["_triggerType"] = 1600; });
       Edit(c / "Skills/SpikeTrapSkill.json", [](auto& j) { j["_targetDefinition"]["kind"] = "AttackedCreatures"; });
     }},
    {"temple_without_opponents", ContentErrorKind::MissingContent, "Settings/TempleSettings",
     [](const ScratchContent& c) {
       // The key stays with an empty list. Removing the key altogether would be a different fault,
       // a missing field.
       Edit(c / "Settings/TempleSettings.json", [](auto& j) { j["enemyConfigs"] = nlohmann::json::array(); });
     }},
    {"temple_floor_without_its_soul", ContentErrorKind::MissingContent, "Settings/TempleSettings",
     [](const ScratchContent& c) { Edit(c / "Settings/TempleSettings.json", [](auto& j) { j["stageRewards"].erase(1); }); }},
    {"ruins_without_a_first_level_reward", ContentErrorKind::MissingContent, "Settings/RuinsSettings",
     [](const ScratchContent& c) {
       // Raising the first reward to level 2 leaves nothing that a player at level 1 could win.
       Edit(c / "Settings/RuinsSettings.json", [](auto& j) { j["ruinsRewards"][0]["_challengeLevelRequired"] = 2; });
     }},
    {"missing_library_field", ContentErrorKind::MissingField, "Library/SOLibrary",
     [](const ScratchContent& c) { Edit(c / "Library/SOLibrary.json", [](auto& j) { j.erase("_gold"); }); }},
    {"ship_pool_without_a_trade", ContentErrorKind::MissingContent, "Settings/MerchantShipSettings",
     [](const ScratchContent& c) {
       // One empty pool is enough for an error, even while the other pools still have trades.
       Edit(c / "Settings/MerchantShipSettings.json", [](auto& j) { j["_possibleTrades3"] = nlohmann::json::array(); });
     }},
    {"ship_trade_without_an_item", ContentErrorKind::MissingContent, "Settings/MerchantShipSettings",
     [](const ScratchContent& c) {
       // A trade without the field counts as missing content; the next case names an item that
       // does not exist and counts as a dangling reference.
       Edit(c / "Settings/MerchantShipSettings.json", [](auto& j) { j["_possibleTrades1"][0].erase("_playerItem"); });
     }},
    {"ship_trade_of_an_unknown_item", ContentErrorKind::DanglingReference, "Settings/MerchantShipSettings",
     [](const ScratchContent& c) {
       Edit(c / "Settings/MerchantShipSettings.json", [](auto& j) { j["_possibleTrades4"][0]["_shipItem"] = "Silver"; });
     }},
    {"ship_trade_of_an_item_for_itself", ContentErrorKind::InvalidValue, "Settings/MerchantShipSettings",
     [](const ScratchContent& c) {
       // Relies on the first trade of this pool offering Gold from the ship. If the fixture's
       // trade changes, this item has to change with it.
       Edit(c / "Settings/MerchantShipSettings.json", [](auto& j) { j["_possibleTrades1"][0]["_playerItem"] = "Gold"; });
     }},
    {"ship_amounts_upside_down", ContentErrorKind::InvalidValue, "Settings/MerchantShipSettings",
     [](const ScratchContent& c) {
       // Both ends are written, 9 for the minimum and 2 for the maximum, so the case does not
       // depend on the amounts in the fixture.
       Edit(c / "Settings/MerchantShipSettings.json", [](auto& j) {
         j["_possibleTrades2"][0]["_minShipItemAmount"] = 9;
         j["_possibleTrades2"][0]["_maxShipItemAmount"] = 2;
       });
     }},
    {"ship_amount_below_one", ContentErrorKind::InvalidValue, "Settings/MerchantShipSettings",
     [](const ScratchContent& c) {
       // Changes the second trade of the pool, which shows that the check does not stop at the
       // first one.
       Edit(c / "Settings/MerchantShipSettings.json", [](auto& j) { j["_possibleTrades3"][1]["_minPlayerItemAmount"] = 0; });
     }},
    // A tutorial step must point at a button its scene has, a known card, and a wait its scene can end.
    {"tutorial_step_names_a_missing_button", ContentErrorKind::DanglingReference, "Settings/TutorialFirst",
     [](const ScratchContent& c) {
       Edit(c / "Settings/TutorialFirst.json", [](auto& j) { j["tutorialTasks"][1]["clickTarget"] = "Home/Home Map/Nowhere"; });
     }},
    {"tutorial_step_points_at_a_battle_button_on_the_map", ContentErrorKind::DanglingReference, "Settings/TutorialFirst",
     [](const ScratchContent& c) {
       // The path has the form of a battle button, but this step plays on the map. Buttons are
       // looked up in the scene of the step, not in one list for the whole game.
       Edit(c / "Settings/TutorialFirst.json", [](auto& j) { j["tutorialTasks"][1]["clickTarget"] = "HUD/HUD Root/End Turn"; });
     }},
    {"tutorial_step_names_a_missing_card", ContentErrorKind::DanglingReference, "Settings/TutorialBattle",
     [](const ScratchContent& c) {
       Edit(c / "Settings/TutorialBattle.json", [](auto& j) { j["tutorialTasks"][1]["cardSO"] = "NoSuchCard"; });
     }},
    {"tutorial_draws_a_missing_card", ContentErrorKind::DanglingReference, "Settings/TutorialBattle",
     [](const ScratchContent& c) { Edit(c / "Settings/TutorialBattle.json", [](auto& j) { j["enemyDeckCards"][0] = "Nobody"; }); }},
    {"tutorial_waits_for_a_battle_event_on_the_map", ContentErrorKind::InvalidValue, "Settings/TutorialLast",
     [](const ScratchContent& c) {
       // The event exists, so the value can be read; it is refused because nothing on the map
       // would end the wait.
       Edit(c / "Settings/TutorialLast.json", [](auto& j) { j["tutorialTasks"][2]["specialFunctionality"] = 21; });
     }},
    {"tutorial_battle_step_talks", ContentErrorKind::InvalidValue, "Settings/TutorialBattle",
     [](const ScratchContent& c) {
       Edit(c / "Settings/TutorialBattle.json", [](auto& j) {
         j["tutorialTasks"][0]["taskType"] = 0;
         j["tutorialTasks"][0]["localisedString"]["key"] = "id_tutorial_gift";
       });
     }},
};

// Uses the case's own name in place of an index, so a failing case can be found and run by name.
INSTANTIATE_TEST_SUITE_P(ContentCheck, BrokenContentTest, testing::ValuesIn(BROKEN_CASES),
                         [](const testing::TestParamInfo<BrokenCase>& param) { return std::string(param.param.name); });

TEST(ContentCheckTest, MissingPicturesAreWarningsOnly) {
  ScratchContent content("pictures");
  const auto before = ContentCheck::Run(content.root());
  ASSERT_TRUE(ErrorsBeyondTheFixtureTargets(before.report).empty()) << Describe(before.report);
  const auto names = [](const ContentReport& report, const std::string& asset) {
    // Keeps the warnings in a local, so that begin and end below come from the same container.
    const auto warnings = report.warnings();
    return std::count_if(warnings.begin(), warnings.end(), [&](const ContentIssue& w) { return w.asset == asset; });
  };
  // The minimal tree has no picture for this card, so it starts with exactly one warning.
  EXPECT_EQ(names(before.report, "Cards/Creatures/JaguarWarrior"), 1);

  // Once the picture is there the warning goes away; the extension is not part of the path.
  std::filesystem::create_directories(content / "Pictures/Cards");
  // Three letters are no real image. The check only asks whether the file is there and does not
  // decode it.
  std::ofstream(content / "Pictures/Cards/JaguarWarrior.png") << "png";
  const auto after = ContentCheck::Run(content.root());
  EXPECT_TRUE(ErrorsBeyondTheFixtureTargets(after.report).empty());
  EXPECT_EQ(names(after.report, "Cards/Creatures/JaguarWarrior"), 0);
  // Exactly one warning must go: with 12 before there must be 11 after. Adding one on the left
  // avoids subtracting unsigned sizes.
  EXPECT_EQ(after.report.warnings().size() + 1, before.report.warnings().size());
}

TEST(ContentCheckTest, CountsEachKindOfDefinition) {
  const auto result = ContentCheck::Run(MinimalContentRoot());
  const auto count = [&](const std::string& kind) {
    const auto it = std::find_if(result.counts.begin(), result.counts.end(), [&](const auto& e) { return e.first == kind; });
    // A label that is not found gives 999 instead of 0, so a renamed count fails with a number
    // that stands out.
    return it == result.counts.end() ? std::size_t{999} : it->second;
  };
  EXPECT_EQ(count("playable creatures"), 15u);  // Ghost and the two ruins forms are cards but not in the pool
  EXPECT_EQ(count("playable spells"), 7u);
  EXPECT_EQ(count("playable counters"), 5u);
  // The three pools together: 15 + 7 + 5 = 27. The 30 cards in all add the three that are outside
  // the pool.
  EXPECT_EQ(count("playable cards"), 27u);
  EXPECT_EQ(count("cards in all"), 30u);
  EXPECT_EQ(count("heroes"), 4u);
  EXPECT_EQ(count("settings assets"), 13u);  // ten settings and the three tutorial parts
}

// A copy of the shipped definitions (not the sounds and fonts) in a folder of its own, removed at
// the end of the test: coverage is a property of the whole game's content, so the cases below
// take one use away from it.
class ShippedScratch {
public:
  explicit ShippedScratch(const std::string& name) {
    // The process id keeps test processes that run at the same time out of each other's folders.
    // Within one process the names have to differ, since the constructor empties a folder that is
    // already there.
    _root = std::filesystem::temp_directory_path() /
            ("vestrel_coverage_" + name + "_" + std::to_string(static_cast<long>(::getpid())));
    std::filesystem::remove_all(_root);
    std::filesystem::create_directories(_root);
    for (const auto& entry : std::filesystem::directory_iterator(ShippedContentRoot())) {
      const auto folder = entry.path().filename().string();
      // Takes whole folders only; loose files at the top of the content root are not copied. A new
      // large folder that the check does not need can be added to the names left out here.
      if (entry.is_directory() && folder != "Audio" && folder != "Fonts" && folder != "Demo") {
        std::filesystem::copy(entry.path(), _root / folder, std::filesystem::copy_options::recursive);
      }
    }
  }
  ~ShippedScratch() {
    // Passing an error code keeps the removal from throwing, which in a destructor would end the
    // test program.
    std::error_code ec;
    std::filesystem::remove_all(_root, ec);
  }
  // The object owns its folder. A copy would delete the same folder a second time, possibly while
  // the other object is still in use.
  ShippedScratch(const ShippedScratch&) = delete;
  ShippedScratch& operator=(const ShippedScratch&) = delete;

  const std::filesystem::path& root() const { return _root; }
  std::filesystem::path operator/(const std::string& relative) const { return _root / relative; }

private:
  std::filesystem::path _root;
};

struct CoverageCase {
  const char* name;
  std::function<void(const ShippedScratch&)> change;
  // An empty list is a valid expectation: the change must then leave no gap at all.
  std::vector<std::string> unused;  // the names the check must report, nothing else
};

class CoverageTest : public testing::TestWithParam<CoverageCase> {};

TEST_P(CoverageTest, NamesExactlyWhatNoDefinitionUses) {
  const auto& c = GetParam();
  ShippedScratch content(c.name);
  c.change(content);
  const auto result = ContentCheck::Run(content.root(), ContentCheck::Coverage::EveryKind);
  const auto errors = result.report.errors();
  // The size and the loop below work together: as many errors as names, and each name found
  // exactly once, leaves no room for an extra error.
  EXPECT_EQ(errors.size(), c.unused.size()) << Describe(result.report);
  for (const auto& error : errors) {
    EXPECT_EQ(error.kind, ContentErrorKind::MissingContent) << error.ToString();
  }
  for (const auto& name : c.unused) {
    // The space in front makes the name match from the start of a word, at the end of the message.
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [&](const ContentIssue& e) { return e.message.ends_with(" " + name); }),
              1)
        << name << Describe(result.report);
  }
  // Without coverage asked for, the same tree is clean.
  EXPECT_TRUE(ContentCheck::Run(content.root()).passed());
}

const CoverageCase COVERAGE_CASES[] = {
    {"effect_kind",
     [](const ShippedScratch& c) {
       // This skill holds the last use of the eruption. It gets a valid effect with five damage
       // values instead, so nothing but the unused kind is reported.
       Edit(c / "Skills/VolcanoWrathSkill.json", [](auto& j) {
         j["_combatEffects"][0] = {{"kind", "DealSpellDamage"}, {"_damage", {3, 4, 5, 6, 7}}};
       });
     },
     {"combat effect kind MagmaEruption"}},
    {"target_kind",
     [](const ShippedScratch& c) {
       // No other definition in use has `NoTarget`, so changing this one skill leaves the kind
       // unused.
       Edit(c / "Skills/Thorns.json", [](auto& j) { j["_targetDefinition"]["kind"] = "Self"; });
     },
     {"target kind NoTarget"}},
    {"target_kind_of_an_eruption",  // the eruption's own target rule counts as a use
     [](const ShippedScratch& c) {
       // Takes away the same use as the case above, then gives `NoTarget` back inside the
       // eruption. The two changes cancel out, hence the empty list.
       Edit(c / "Skills/Thorns.json", [](auto& j) { j["_targetDefinition"]["kind"] = "Self"; });
       Edit(c / "Skills/VolcanoWrathSkill.json",
            [](auto& j) { j["_combatEffects"][0]["_targetDefinition"]["kind"] = "NoTarget"; });
     },
     {}},
    {"counter_trigger",
     [](const ShippedScratch& c) {
       // The new trigger is one that the shipped content may use here, so only the old one is
       // missed.
       Edit(c / "Cards/Counters/AncestralReturn.json", [](auto& j) { j["_triggerType"] = 1400; });
     },
     {"counter trigger AfterAllyCreatureDestroyed"}},
    {"hero_trigger",
     [](const ShippedScratch& c) { Edit(c / "Heroes/Itzel.json", [](auto& j) { j["_heroSkillTrigger"] = 3; }); },
     {"hero skill trigger BattleStart"}},
    {"passive_effect_of_no_creature",  // the trait's file is still there, but no creature has it
     [](const ShippedScratch& c) {
       // Clears the reference and leaves the passive skill's file in place. Uses are thus counted
       // from the creatures, not from the files on disk.
       Edit(c / "Cards/Creatures/CursedColossus.json", [](auto& j) { j["_passiveSkill"] = nullptr; });
     },
     {"passive effect Cursed"}},
    {"computer_target_choice",
     [](const ShippedScratch& c) {
       // Changes only the choice; the skill keeps its target kind. In the next case the whole
       // skill falls away and both are reported.
       Edit(c / "Skills/ObsidianLanceSkill.json", [](auto& j) { j["_aiTargetChoice"] = 2; });
     },
     {"computer target choice WithoutAllyInColumn"}},
    {"skill_of_no_card",  // a skill file nothing refers to uses nothing
     [](const ShippedScratch& c) { std::filesystem::remove(c / "Cards/Spells/ObsidianLance.json"); },
     {"target kind EnemyCreatureColumn", "computer target choice WithoutAllyInColumn"}},
    {"task_kind",  // the only task following the second deck's size
     [](const ShippedScratch& c) { std::filesystem::remove(c / "Tasks/In Build/CreateSecondDeckAchievement.json"); },
     {"task kind CreateSecondDeckTaskSO"}},
};

INSTANTIATE_TEST_SUITE_P(ContentCheck, CoverageTest, testing::ValuesIn(COVERAGE_CASES),
                         [](const testing::TestParamInfo<CoverageCase>& param) { return std::string(param.param.name); });

TEST(ContentCheckTest, AnyTreeCanBeCheckedForCoverage) {
  // The minimal tree uses a few kinds only: everything else is named, and nothing it uses is.
  const auto result = ContentCheck::Run(MinimalContentRoot(), ContentCheck::Coverage::EveryKind);
  // The known errors concern targets and not coverage, so they would fail the check on the kind
  // below.
  const auto errors = ErrorsBeyondTheFixtureTargets(result.report);
  ASSERT_FALSE(errors.empty());
  const auto named = [&](const std::string& what) {
    // Matches the end of the message in the same way as the coverage cases do.
    return std::any_of(errors.begin(), errors.end(), [&](const ContentIssue& e) { return e.message.ends_with(" " + what); });
  };
  for (const auto& error : errors) {
    EXPECT_EQ(error.kind, ContentErrorKind::MissingContent) << error.ToString();
  }
  EXPECT_TRUE(named("combat effect kind Freeze"));
  EXPECT_TRUE(named("counter trigger AfterEnemyRevive"));
  EXPECT_TRUE(named("passive effect Bloodlust"));
  // These two are in use in the minimal tree, so naming them would mean that uses are not being
  // counted.
  EXPECT_FALSE(named("combat effect kind DealCombatDamage"));
  EXPECT_FALSE(named("target kind EnemyCreatureOrAvatar"));
  // Values that never act are no gap: a counter or hero holding one would never do anything.
  EXPECT_FALSE(named("counter trigger None"));
  EXPECT_FALSE(named("counter trigger BeforeSendToGraveyard"));
  EXPECT_FALSE(named("counter trigger AfterAnyCreatureSkill"));
  EXPECT_FALSE(named("hero skill trigger None"));
  EXPECT_FALSE(named("passive effect None"));
}

}  // namespace
}  // namespace vestrel::test
