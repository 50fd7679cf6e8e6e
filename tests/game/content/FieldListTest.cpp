/*
 * Checks the field lists that drive how records and definitions are read, written and validated.
 * Records name their fields once in a macro list and load leniently: a bad value is clamped,
 * skipped or left at its default, and unknown keys are kept for the next save. Definitions return
 * a tuple from Fields() and go through separate steps, Read and Finish on the JSON, then Resolve
 * or Validate on the filled object, with problems collected in a ContentReport.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "game/content/AssetReference.h"
#include "game/content/ContentReport.h"
#include "game/content/DefinitionLookup.h"
#include "game/content/DefinitionReader.h"
#include "game/content/FieldEntry.h"
#include "game/content/FieldList.h"

namespace vestrel {

// The record types stand in namespace vestrel, as the game's records do: JSON finds the field
// list's to_json and from_json by the record's namespace.
enum class FieldListColour : int { Red = 0, Green = 1 };
// Takes the raw number, not the enum, so a value with no enumerator, such as 7, can be turned away
// before it becomes a colour.
bool IsValidFieldListColour(int value) { return value == 0 || value == 1; }

class FieldListStack {
public:
// Each entry gives type, name, default and, where needed, a check. The macro that follows is
// handed the whole list, so a field added here gets its accessor and its key, the name with an
// underscore before it.
#define STACK_FIELDS(FIELD)   \
  FIELD(std::string, name, {}) \
  FIELD(int, amount, 0, AtLeast(0))
  VESTREL_RECORD_FIELDS(FieldListStack, STACK_FIELDS);
};

using Counts = std::map<std::string, int>;
using Flags = std::array<int, 3>;

class FieldListSample {
public:
  void SetLevel(int level) { _level = level; }

// The preprocessor splits arguments at commas outside parentheses, so a type with a comma needs an
// alias, as Counts does for the map, and the default Flags{7, 8, 9} needs its own parentheses.
// Colour defaults to Green, not to the zero value Red, so a test can tell a kept default from a
// zeroed one.
#define SAMPLE_FIELDS(FIELD)                           \
  FIELD(int, level, 1, Between(1, 10))                 \
  FIELD(float, speed, 1.5f)                            \
  FIELD(bool, open, false)                             \
  FIELD(FieldListColour, colour, FieldListColour::Green, &IsValidFieldListColour) \
  FIELD(std::vector<FieldListStack>, stacks, {})                \
  FIELD(Flags, flags, (Flags{7, 8, 9}))               \
  FIELD(Counts, counts, {})
  VESTREL_RECORD_FIELDS(FieldListSample, SAMPLE_FIELDS);
};

namespace {

TEST(FieldListTest, WritesEveryFieldInListOrder) {
  FieldListSample sample;
  const auto json = FieldList::Write<nlohmann::ordered_json>(sample);
  EXPECT_EQ(json.dump(),
            R"({"_level":1,"_speed":1.5,"_open":false,"_colour":1,"_stacks":[],"_flags":[7,8,9],"_counts":{}})");
}

TEST(FieldListTest, LoadsOverFreshValuesAndToleratesOldAndDamagedTexts) {
  struct Case {
    const char* name;
    const char* text;
    int level;
    FieldListColour colour;
    std::array<int, 3> flags;
    std::size_t stacks;
    // A word the log must hold, or null when nothing logged may mention the record.
    const char* logged;
  };
  // Each row starts from level 1, Green and flags 7, 8, 9. A short array overwrites only the
  // entries it has, so [1] gives 1, 8, 9; a level outside 1 to 10 goes to the nearer bound, so 99
  // becomes 10 and -5 becomes 1.
  const Case cases[] = {
      {"missing keys keep defaults", R"({})", 1, FieldListColour::Green, {7, 8, 9}, 0, nullptr},
      {"null keeps the default", R"({"_level":null})", 1, FieldListColour::Green, {7, 8, 9}, 0, nullptr},
      {"wrong type is logged", R"({"_level":"three"})", 1, FieldListColour::Green, {7, 8, 9}, 0, "wrong type"},
      {"out of range is clamped", R"({"_level":99})", 10, FieldListColour::Green, {7, 8, 9}, 0, "clamped"},
      {"below range is clamped", R"({"_level":-5})", 1, FieldListColour::Green, {7, 8, 9}, 0, "clamped"},
      {"unknown enum number", R"({"_colour":7})", 1, FieldListColour::Green, {7, 8, 9}, 0, "not a valid value"},
      {"short array keeps the rest", R"({"_flags":[1]})", 1, FieldListColour::Green, {1, 8, 9}, 0, nullptr},
      {"long array is cut", R"({"_flags":[1,2,3,4]})", 1, FieldListColour::Green, {1, 2, 3}, 0, "dropped"},
      {"bad list entry skipped", R"({"_stacks":[{"_name":"Gold","_amount":3},5]})", 1, FieldListColour::Green, {7, 8, 9}, 1,
       "skipped"},
      {"nested bounds apply", R"({"_stacks":[{"_amount":-3}]})", 1, FieldListColour::Green, {7, 8, 9}, 1, "clamped"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    FieldListSample sample;
    FieldList::Load(nlohmann::json::parse(c.text), sample, "Sample");
    EXPECT_EQ(sample.level(), c.level);
    EXPECT_EQ(sample.colour(), c.colour);
    EXPECT_EQ(sample.flags(), c.flags);
    EXPECT_EQ(sample.stacks().size(), c.stacks);
    for (const auto& stack : sample.stacks()) {
      // The amount -3 in the last row must have been raised to 0 by the nested record's own check.
      EXPECT_GE(stack.amount(), 0);
    }
    if (c.logged != nullptr) {
      EXPECT_TRUE(log.Contains(c.logged));
    } else {
      EXPECT_FALSE(log.Contains("Sample"));
    }
  }
}

TEST(FieldListTest, KeysOfANewerVersionSurviveALoadAndASave) {
  // Parsed into ordered_json because plain json sorts its keys, which would put _futureFlag before
  // _futureList and lose the order checked at the end.
  const auto text = nlohmann::ordered_json::parse(
      R"({"_level":4,"_futureList":[1,{"a":2}],"_speed":2.0,"_futureFlag":true,"_stacks":[{"_name":"Jade","_later":"x"}]})");
  FieldListSample sample;
  FieldList::Load(text, sample, "Sample");
  EXPECT_EQ(sample.level(), 4);
  const auto written = FieldList::Write<nlohmann::ordered_json>(sample);
  EXPECT_EQ(written["_futureList"], text["_futureList"]);
  EXPECT_EQ(written["_futureFlag"], true);
  EXPECT_EQ(written["_stacks"][0]["_later"], "x");
  // Known keys first, in list order, then the unknown ones in the order they came.
  std::vector<std::string> keys;
  for (const auto& [key, value] : written.items()) {
    keys.push_back(key);
  }
  // Seven listed fields and two kept keys. _speed, which came between the two in the text, moves
  // back to its place in the list.
  ASSERT_EQ(keys.size(), 9u);
  EXPECT_EQ(keys[7], "_futureList");
  EXPECT_EQ(keys[8], "_futureFlag");
}

TEST(FieldListTest, RoundTripsThroughBothJsonFlavours) {
  FieldListSample sample;
  FieldList::Load(nlohmann::json::parse(R"({"_level":3,"_open":true,"_counts":{"b":2,"a":1},"_stacks":[{"_name":"Gold","_amount":5}]})"),
                  sample, "Sample");
  // The conversions call to_json and get calls from_json, each found through the record's type.
  // Level 3, open and amount 5 all differ from their defaults, so a field lost on the way shows.
  const nlohmann::json plain = sample;
  const nlohmann::ordered_json ordered = sample;
  FieldListSample fromPlain = plain.get<FieldListSample>();
  FieldListSample fromOrdered = ordered.get<FieldListSample>();
  for (const FieldListSample* copy : {&fromPlain, &fromOrdered}) {
    EXPECT_EQ(copy->level(), 3);
    EXPECT_TRUE(copy->open());
    EXPECT_EQ(copy->counts(), (Counts{{"a", 1}, {"b", 2}}));
    ASSERT_EQ(copy->stacks().size(), 1u);
    EXPECT_EQ(copy->stacks()[0].name(), "Gold");
    EXPECT_EQ(copy->stacks()[0].amount(), 5);
  }
}

// A definition reads strictly: every key it does not list, a wrong type and a bad enumeration
// number are content errors, and bounds are checked after loading.
}  // namespace

class FieldListTuning {
public:
  static constexpr auto Fields() {
    // Each entry ties a key to a member. Between(0, 100) on a list bounds its entries one by one,
    // not its length.
    return std::tuple{MakeField("_cost", &FieldListTuning::_cost, AtLeast(0)), MakeField("_colour", &FieldListTuning::_colour, &IsValidFieldListColour),
                      MakeField("_table", &FieldListTuning::_table, Between(0, 100)), MakeField("_stack", &FieldListTuning::_stack)};
  }
  int _cost = 1;
  FieldListColour _colour = FieldListColour::Red;
  std::vector<std::int32_t> _table;
  FieldListStack _stack;
};

namespace {

TEST(FieldListTest, DefinitionsReadStrictlyAndCheckBounds) {
  const auto json = nlohmann::json::parse(
      R"({"_cost":-2,"_colour":5,"_table":[1,200],"_stack":{"_name":"Gold","_amont":3},"_typo":1})");
  ContentReport report;
  FieldListTuning tuning;
  DefinitionReader reader(json, "Tuning", report);
  // Read fills the object, Finish ends the pass over the JSON, and Validate then looks at the
  // object itself. So -2 stays in _cost and is reported, where a record's Load would have clamped
  // it to 0.
  FieldList::Read(reader, tuning);
  reader.Finish();
  FieldList::Validate(tuning, report, "Tuning");
  EXPECT_EQ(tuning._stack.name(), "Gold");
  EXPECT_EQ(tuning._colour, FieldListColour::Red);
  std::string text;
  for (const auto& issue : report.issues()) {
    text += issue.ToString() + "\n";
  }
  for (const char* expected : {"\"_typo\"", "\"_amont\"", "5 is not a valid value", "\"_cost\": -2, must be at least 0",
                               "\"_table\": entry 1 is 200"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
}

}  // namespace

// A definition's requirements: a required key, a reference that must name something, a list that
// keeps bad entries in their places, and a bound that also refuses a number too large for a float.
class FieldListRules {
public:
  static constexpr auto Fields() {
    using R = FieldListRules;
    // _slots and _loose have the same type and get the same JSON in the test; only KeepsPlace
    // differs, so the results show what it changes.
    return std::tuple{MakeField("_must", &R::_must, Required), MakeField("_named", &R::_named, NamesAsset),
                      MakeField("_slots", &R::_slots, KeepsPlace), MakeField("_loose", &R::_loose),
                      MakeField("_chance", &R::_chance, AtLeast(0))};
  }
  AssetReference<ItemSO> _must;
  AssetReference<ItemSO> _named;
  std::vector<FieldListStack> _slots;
  std::vector<FieldListStack> _loose;
  float _chance = 1.0f;
};

namespace {

// Knows no definition at all.
class NothingLoaded : public DefinitionLookup {
public:
  const CardSO* FindCard(const std::string&) const override { return nullptr; }
  const ActiveSkillSO* FindActiveSkill(const std::string&) const override { return nullptr; }
  const PassiveSkillSO* FindPassiveSkill(const std::string&) const override { return nullptr; }
  const HeroSO* FindHero(const std::string&) const override { return nullptr; }
  const ItemSO* FindItem(const std::string&) const override { return nullptr; }
  const TaskSO* FindTask(const std::string&) const override { return nullptr; }
  const EnemyConfigSO* FindEnemyConfig(const std::string&) const override { return nullptr; }
  const CardBacksideSO* FindCardBackside(const std::string&) const override { return nullptr; }
};

TEST(FieldListTest, DefinitionRequirementsAreReportedWhereTheyApply) {
  const auto json = nlohmann::json::parse(
      R"({"_must":"","_slots":[{"_name":"a"},7,{"_name":"c"}],"_loose":[{"_name":"a"},7,{"_name":"c"}],"_chance":1e300})");
  ContentReport report;
  FieldListRules rules;
  DefinitionReader reader(json, "Rules", report);
  FieldList::Read(reader, rules);
  reader.Finish();
  EXPECT_EQ(report.CountOf(ContentErrorKind::MissingField), 1u);
  // The two entries 7, and 1e300, which no float holds: refused as it is read, keeping the default.
  EXPECT_EQ(report.CountOf(ContentErrorKind::InvalidValue), 3u);
  EXPECT_FLOAT_EQ(rules._chance, 1.0f);
  // The bad entry 7 leaves a default record in slot 1, so c stays at index 2; without KeepsPlace
  // it is dropped and c moves up to index 1.
  ASSERT_EQ(rules._slots.size(), 3u);
  EXPECT_EQ(rules._slots[1].name(), "");
  EXPECT_EQ(rules._slots[2].name(), "c");
  ASSERT_EQ(rules._loose.size(), 2u);
  EXPECT_EQ(rules._loose[1].name(), "c");

  // A new report for each step keeps its count apart from the issues of the read.
  ContentReport resolution;
  FieldList::Resolve(rules, NothingLoaded(), resolution, "Rules");
  // Only the reference that must name an asset is reported for its empty name.
  ASSERT_EQ(resolution.issues().size(), 1u);
  EXPECT_EQ(resolution.issues()[0].kind, ContentErrorKind::MissingContent);
  EXPECT_NE(resolution.issues()[0].message.find("\"_named\""), std::string::npos);

  ContentReport bounds;
  // Set by hand because the refused 1e300 left 1.0, which is within bounds and would give Validate
  // nothing to report.
  rules._chance = -1.0f;
  FieldList::Validate(rules, bounds, "Rules");
  ASSERT_EQ(bounds.issues().size(), 1u);
  EXPECT_NE(bounds.issues()[0].message.find("\"_chance\""), std::string::npos) << bounds.issues()[0].message;
}

TEST(FieldListTest, ReferencesAreSavedByName) {
  FieldListRules rules;
  rules._named.SetName("Gold");
  EXPECT_EQ(FieldList::WriteValue<nlohmann::json>(rules._named), "Gold");
  AssetReference<ItemSO> loaded;
  ASSERT_TRUE(FieldList::LoadValue(nlohmann::json("Jade"), loaded, "Rules"));
  EXPECT_EQ(loaded.name(), "Jade");
  // Loading takes the name alone; the pointer stays null because no Resolve has run here.
  EXPECT_EQ(loaded.get(), nullptr);
  EXPECT_FALSE(FieldList::LoadValue(nlohmann::json(4), loaded, "Rules"));
  EXPECT_EQ(loaded.name(), "Jade");
}

}  // namespace
}  // namespace vestrel
