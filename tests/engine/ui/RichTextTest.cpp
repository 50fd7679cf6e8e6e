/*
 * Checks the rich text parser, mainly through a table that pairs an input string with the styled
 * runs and the literal tags it should give. One parameterised test parses each row and compares
 * the runs field by field, with colours turned into hex text so that rows stay readable. Separate
 * tests cover a caller's base style, tag stripping and hex colour parsing.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/RichText.h"

namespace engine {
namespace {

// One run written compactly: text, colour as "#RRGGBBAA" or "" for the text's own, bold, material.
struct ExpectedRun {
  // Not explicit, so the nested brace lists in the table convert to runs. Arguments are
  // positional: a bold run without a colour must still pass "" before true.
  ExpectedRun(std::string text_, std::string color_ = "", bool bold_ = false, std::string material_ = "")
      : text(std::move(text_)), color(std::move(color_)), bold(bold_), material(std::move(material_)) {}

  std::string text;
  std::string color;
  bool bold = false;
  std::string material;
};

// An absent colour becomes "", the same as the default in ExpectedRun, so "no colour set" differs
// from any real colour. Adding 0.5 before the cast rounds to the nearest byte; truncation alone
// could turn 25.99999 into 25 where 26 (1A) was meant.
std::string HexOf(const std::optional<Color>& c) {
  if (!c) return "";
  auto byte = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(c->r), byte(c->g), byte(c->b), byte(c->a));
  return buf;
}

// The name becomes part of the test's name, so it must be unique in the table and use just
// letters, digits or underscores. The literal tags are those the parser left in the text, in order
// of first appearance.
struct Case {
  const char* name;
  std::string input;
  std::vector<ExpectedRun> runs;
  std::vector<std::string> literalTags;
};

class RichTextTable : public testing::TestWithParam<Case> {};

TEST_P(RichTextTable, ParsesIntoRuns) {
  const Case& c = GetParam();
  const RichText::Result result = RichText::Parse(c.input);
  // An assertion and not an expectation: with a differing run count the loop below could index
  // past the end of the parsed runs.
  ASSERT_EQ(result.runs.size(), c.runs.size()) << c.input;
  for (std::size_t i = 0; i < c.runs.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "run " << i << " of " << c.input);
    EXPECT_EQ(result.runs[i].text, c.runs[i].text);
    EXPECT_EQ(HexOf(result.runs[i].color), c.runs[i].color);
    EXPECT_EQ(result.runs[i].bold, c.runs[i].bold);
    EXPECT_EQ(result.runs[i].material, c.runs[i].material);
  }
  EXPECT_EQ(result.literalTags, c.literalTags);
}

// Neighbouring runs of equal style merge, so "a<b></b>b" gives the single run "ab". Each kind of
// tag closes independently: in InterleavedClosersKeepOwnStacks the bold closer leaves the colour
// open, so a is bold blue, b is blue and c is plain. A rejected opener opens nothing, so its
// closer turns literal too, as with "<color=#12>". In Utf8Kept the hex escapes end at t and <,
// which are not hex digits; a letter from a to f there would be swallowed by the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextTable,
    testing::Values(
        Case{"Plain", "Deal 3 damage", {{"Deal 3 damage", ""}}, {}},
        Case{"Empty", "", {}, {}},
        Case{"Colour", "a<color=#1ABC9C>b</color>c", {{"a", ""}, {"b", "#1ABC9CFF"}, {"c", ""}}, {}},
        Case{"ColourWithAlphaLowerCase", "<color=#ff000080>x</color>", {{"x", "#FF000080"}}, {}},
        Case{"Bold", "<b>x</b>y", {{"x", "", true}, {"y", ""}}, {}},
        Case{"NestedColours",
             "<color=#FF0000>r<color=#00FF00>g</color>r</color>",
             {{"r", "#FF0000FF"}, {"g", "#00FF00FF"}, {"r", "#FF0000FF"}},
             {}},
        Case{"NestedStylesMergeLikeNeighbours",
             "<color=#F1C40F><b><material=Tovari Sans>10</material></b></color> x",
             {{"10", "#F1C40FFF", true, "Tovari Sans"}, {" x", ""}},
             {}},
        Case{"InterleavedClosersKeepOwnStacks",
             "<b><color=#0000FF>a</b>b</color>c",
             {{"a", "#0000FFFF", true}, {"b", "#0000FFFF"}, {"c", ""}},
             {}},
        Case{"EmptyTagPairLeavesNoRun", "a<b></b>b", {{"ab", ""}}, {}},
        Case{"UnknownTagLiteral", "<i>x</i>", {{"<i>x</i>", ""}}, {"<i>", "</i>"}},
        Case{"UnknownTagLoggedOnce", "<u>a<u>b", {{"<u>a<u>b", ""}}, {"<u>"}},
        Case{"MalformedColourLiteral", "<color=#12>x</color>", {{"<color=#12>x</color>", ""}}, {"<color=#12>", "</color>"}},
        Case{"ColourWithoutHashLiteral", "<color=red>x", {{"<color=red>x", ""}}, {"<color=red>"}},
        Case{"BadHexDigitLiteral", "<color=#GG0000>x", {{"<color=#GG0000>x", ""}}, {"<color=#GG0000>"}},
        Case{"EmptyMaterialLiteral", "<material=>x", {{"<material=>x", ""}}, {"<material=>"}},
        Case{"QuotedValues", "<color=\"#FF0000\">x</color>", {{"x", "#FF0000FF"}}, {}},
        Case{"UnclosedRunsToEnd", "a<b>b<color=#FF0000>c", {{"a", ""}, {"b", "", true}, {"c", "#FF0000FF", true}}, {}},
        Case{"StrayCloserLiteral", "a</b>b</color>", {{"a</b>b</color>", ""}}, {"</b>", "</color>"}},
        Case{"LessThanIsText", "3 < 5 and <b>6</b>", {{"3 < 5 and ", ""}, {"6", "", true}}, {}},
        Case{"UnterminatedTagIsText", "a <b", {{"a <b", ""}}, {}},
        Case{"EmptyTagLiteral", "<>", {{"<>", ""}}, {"<>"}},
        Case{"TagNamesIgnoreCase", "<B>x</b>", {{"x", "", true}}, {}},
        Case{"Utf8Kept", "<b>\xC3\xA9t\xC3\xA9</b>", {{"\xC3\xA9t\xC3\xA9", "", true}}, {}}),
    [](const testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

// The base style fills in whatever no tag sets: a takes "Body", while b's own material tag
// overrides it.
TEST(RichText, BaseStyleAppliesToUntaggedText) {
  const auto result = RichText::Parse("a<material=Outline>b</material>", RichText::Style{true, "Body"});
  ASSERT_EQ(result.runs.size(), 2u);
  EXPECT_TRUE(result.runs[0].bold);
  EXPECT_EQ(result.runs[0].material, "Body");
  EXPECT_EQ(result.runs[1].material, "Outline");
}

// Recognised tags vanish and "<x>" stays, matching how the parser keeps unknown tags as text.
TEST(RichText, StripTagsKeepsUnknownMarkup) {
  EXPECT_EQ(RichText::StripTags("<color=#FFFFFF><b>5</b></color> <x>"), "5 <x>");
}

// Six digits give an alpha of 1, and each pair is divided by 255, so 0x33 (51) becomes 0.2. The
// rejected inputs lack the hash or have four or seven digits.
TEST(RichText, ParseHexColor) {
  const auto c = RichText::ParseHexColor("#336699");
  ASSERT_TRUE(c);
  EXPECT_FLOAT_EQ(c->r, 0x33 / 255.0f);
  EXPECT_FLOAT_EQ(c->g, 0x66 / 255.0f);
  EXPECT_FLOAT_EQ(c->b, 0x99 / 255.0f);
  EXPECT_FLOAT_EQ(c->a, 1.0f);
  EXPECT_FALSE(RichText::ParseHexColor("336699"));
  EXPECT_FALSE(RichText::ParseHexColor("#3366"));
  EXPECT_FALSE(RichText::ParseHexColor("#3366990"));
}

}  // namespace
}  // namespace engine
