/*
 * Checks how marked-up text is split into lines and placed in a box, without a real font or
 * screen. Each test sets whatever options it needs, then calls Lay, which parses the markup into
 * styled runs and computes a layout against the null renderer's fixed glyph sizes. That makes the
 * expected positions plain sums: seven regular glyphs are 70 wide and the second line starts at y
 * 24. The options live in the fixture, so a value set before one Lay call still holds for the next
 * one in the same test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/NullRenderer.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace engine {
namespace {

// With the null metrics at size 20 a glyph is 10 wide (11 bold) and a line 24 high, ascent 18.
class TextLayoutTest : public testing::Test {
protected:
  // Only the box size is replaced on each call. Wrapping, alignment, spacing and the visible limit
  // keep what the test last set.
  TextLayout::Result Lay(const std::string& markup, float width, float height = 200.0f) {
    runs = RichText::Parse(markup).runs;
    settings.width = width;
    settings.height = height;
    return TextLayout::Compute(runs, settings, renderer);
  }

  static std::vector<std::string> Texts(const TextLayout::Result& r) {
    std::vector<std::string> out;
    for (const auto& run : r.runs) out.push_back(run.text);
    return out;
  }

  NullRenderer renderer;
  std::vector<TextRun> runs;
  TextLayout::Settings settings{FontStyle{20.0f, false, ""}};
};

TEST_F(TextLayoutTest, WrapsAtSpacesAndDropsSpacesAtTheBreak) {
  const auto r = Lay("aaa bbb ccc", 75.0f);
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_EQ(Texts(r), (std::vector<std::string>{"aaa bbb", "ccc"}));
  EXPECT_FLOAT_EQ(r.runs[0].position.y, 0.0f);
  EXPECT_FLOAT_EQ(r.runs[1].position.x, 0.0f);
  EXPECT_FLOAT_EQ(r.runs[1].position.y, 24.0f);
  EXPECT_FLOAT_EQ(r.lines[0].width, 70.0f);
  EXPECT_FLOAT_EQ(r.width, 70.0f);
  EXPECT_FLOAT_EQ(r.height, 48.0f);
  // Nine letters and two spaces: the space dropped at the break is counted although no run holds
  // it.
  EXPECT_EQ(r.characterCount, 11);
}

TEST_F(TextLayoutTest, ExactFitStaysOnOneLine) {
  EXPECT_EQ(Lay("aaa bbb", 70.0f).lines.size(), 1u);
}

TEST_F(TextLayoutTest, WordWiderThanTheBoxBreaksBetweenCharacters) {
  EXPECT_EQ(Texts(Lay("abcdefghij", 45.0f)), (std::vector<std::string>{"abcd", "efgh", "ij"}));
  // Narrower than one glyph: still one glyph a line, never an endless loop.
  EXPECT_EQ(Lay("abc", 5.0f).lines.size(), 3u);
}

TEST_F(TextLayoutTest, WordSpanningStyledRunsMovesAsOneWord) {
  // "a " takes 20 and the bold "10" takes 22, so 42 does not fit in 40 and the word goes down
  // whole. The x follows at 22, after two bold glyphs of 11, and line numbers start at 0.
  const auto r = Lay("a <b>10</b>x", 40.0f);
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_EQ(Texts(r), (std::vector<std::string>{"a", "10", "x"}));
  EXPECT_TRUE(r.runs[1].style.bold);
  EXPECT_FLOAT_EQ(r.runs[1].position.x, 0.0f);
  EXPECT_FLOAT_EQ(r.runs[2].position.x, 22.0f);
  EXPECT_EQ(r.runs[2].line, 1);
}

TEST_F(TextLayoutTest, LineFeedsBreakAndKeepLeadingSpaces) {
  const auto r = Lay("ab\n\n  cd", 500.0f);
  ASSERT_EQ(r.lines.size(), 3u);
  // Three lines but two runs, as the empty line in the middle yields none. The "  cd" run is
  // therefore at index 1, on the third line, at 2 * 24 = 48.
  EXPECT_EQ(Texts(r), (std::vector<std::string>{"ab", "  cd"}));
  EXPECT_FLOAT_EQ(r.runs[1].position.y, 48.0f);
  EXPECT_FLOAT_EQ(r.lines[1].height, 24.0f);  // an empty line keeps the font's height
}

TEST_F(TextLayoutTest, NoWrapKeepsOneLine) {
  settings.wrap = false;
  const auto r = Lay("aaa bbb ccc", 30.0f);
  EXPECT_EQ(r.lines.size(), 1u);
  // The width reported is that of the text, 11 * 10, even though the box is only 30 wide.
  EXPECT_FLOAT_EQ(r.width, 110.0f);
}

struct AlignCase {
  HorizontalAlignment h;
  VerticalAlignment v;
  float x;
  float y;
};

class TextAlignTable : public TextLayoutTest, public testing::WithParamInterface<AlignCase> {};

// The block "ab" is 20 x 24 in a box of 100 x 100. Centred it starts at (100 - 20) / 2 = 40 and
// (100 - 24) / 2 = 38; right and bottom give 80 and 76.
TEST_P(TextAlignTable, PlacesTheBlockInTheBox) {
  settings.horizontal = GetParam().h;
  settings.vertical = GetParam().v;
  const auto r = Lay("ab", 100.0f, 100.0f);
  ASSERT_EQ(r.runs.size(), 1u);
  EXPECT_FLOAT_EQ(r.runs[0].position.x, GetParam().x);
  EXPECT_FLOAT_EQ(r.runs[0].position.y, GetParam().y);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextAlignTable,
                         testing::Values(AlignCase{HorizontalAlignment::Left, VerticalAlignment::Top, 0.0f, 0.0f},
                                         AlignCase{HorizontalAlignment::Center, VerticalAlignment::Middle, 40.0f, 38.0f},
                                         AlignCase{HorizontalAlignment::Right, VerticalAlignment::Bottom, 80.0f, 76.0f}));

TEST_F(TextLayoutTest, CentredLinesAlignEachLineOnItsOwn) {
  settings.horizontal = HorizontalAlignment::Center;
  const auto r = Lay("aaa bbb ccc", 75.0f);
  ASSERT_EQ(r.runs.size(), 2u);
  // Half the space each line leaves in the box: (75 - 70) / 2 and (75 - 30) / 2.
  EXPECT_FLOAT_EQ(r.runs[0].position.x, 2.5f);
  EXPECT_FLOAT_EQ(r.runs[1].position.x, 22.5f);
}

TEST_F(TextLayoutTest, MaxVisibleCharactersCutsWithoutMovingAnything) {
  settings.horizontal = HorizontalAlignment::Center;
  const auto full = Lay("aaa bbb ccc", 75.0f);
  settings.maxVisibleCharacters = 5;
  const auto cut = Lay("aaa bbb ccc", 75.0f);
  EXPECT_EQ(Texts(cut), (std::vector<std::string>{"aaa b"}));
  // Centring goes by the full line of 70, not by the 50 still visible, so text revealed bit by bit
  // does not slide sideways.
  EXPECT_FLOAT_EQ(cut.runs[0].position.x, full.runs[0].position.x);
  EXPECT_FLOAT_EQ(cut.runs[0].width, 50.0f);
  EXPECT_EQ(cut.lines.size(), 2u);
  EXPECT_EQ(cut.characterCount, 11);

  settings.maxVisibleCharacters = 0;
  EXPECT_TRUE(Lay("aaa bbb ccc", 75.0f).runs.empty());
  settings.maxVisibleCharacters = 9;  // the space dropped at the break still counts
  EXPECT_EQ(Texts(Lay("aaa bbb ccc", 75.0f)), (std::vector<std::string>{"aaa bbb", "c"}));
}

TEST_F(TextLayoutTest, MaxVisibleCharactersCountsCodePointsNotBytes) {
  settings.maxVisibleCharacters = 2;
  // Each character here takes two bytes, so a limit of 2 keeps four bytes and never cuts a
  // character in half.
  EXPECT_EQ(Texts(Lay("\xC3\xA9\xC3\xA9\xC3\xA9", 500.0f)), (std::vector<std::string>{"\xC3\xA9\xC3\xA9"}));
}

TEST_F(TextLayoutTest, LineSpacingAndFontSize) {
  settings.lineSpacing = 1.5f;
  settings.font.size = 40.0f;
  const auto r = Lay("a\nb", 500.0f);
  ASSERT_EQ(r.runs.size(), 2u);
  EXPECT_FLOAT_EQ(r.runs[0].width, 20.0f);
  EXPECT_FLOAT_EQ(r.runs[1].position.y, 72.0f);  // 48 high, 1.5 apart
  // The spacing factor applies between lines only: 72 down to the second line plus its own plain
  // 48.
  EXPECT_FLOAT_EQ(r.height, 120.0f);
}

TEST_F(TextLayoutTest, MaterialSelectsTheFontAndColourIsCarried) {
  const auto r = Lay("<color=#FF0000><material=Tovari Sans>5</material></color>", 500.0f);
  ASSERT_EQ(r.runs.size(), 1u);
  EXPECT_EQ(r.runs[0].style.font, "Tovari Sans");
  EXPECT_EQ(r.runs[0].material, "Tovari Sans");
  // The colour is optional, so its presence is asserted before it is read through the arrow below.
  ASSERT_TRUE(r.runs[0].color);
  EXPECT_FLOAT_EQ(r.runs[0].color->r, 1.0f);
}

TEST_F(TextLayoutTest, EmptyTextHasNoLines) {
  const auto r = Lay("", 100.0f);
  EXPECT_TRUE(r.lines.empty());
  EXPECT_EQ(r.characterCount, 0);
}

}  // namespace
}  // namespace engine
