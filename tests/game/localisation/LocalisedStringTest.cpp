/*
 * Checks how a key and its values become the text shown. LocalisedString looks its key up in
 * LocalisationSystem, puts its values in place of AMT, DUR and STRNAME, and wraps each of them in
 * a colour tag. CardTextLocalisedString does the same for the amount alone, in bold and in the
 * card font. LocalisationSystem is static, so the fixture loads its table for each test and resets
 * the system afterwards; number formatting needs no table and is tested without the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "game/localisation/CardTextLocalisedString.h"
#include "game/localisation/LocalisationSystem.h"
#include "game/localisation/LocalisedString.h"
#include "game/utilities/ColorPalette.h"

namespace vestrel {
namespace {

// A table whose texts are the placeholders themselves, so each case shows exactly what is filled.
class LocalisedStringTest : public testing::Test {
protected:
  // Reset clears what an earlier test may have left, and the resources must be set before Init,
  // which loads the table from them. With no language setting after Reset, the texts come from the
  // English column.
  LocalisedStringTest() {
    LocalisationSystem::Reset();
    LocalisationSystem::SetResources(engine::Resources(std::filesystem::path(VESTREL_FIXTURES_DIR) / "placeholders"));
    LocalisationSystem::Init();
  }
  ~LocalisedStringTest() override { LocalisationSystem::Reset(); }

  // The colour is already a complete opening tag, so just the closing tag is added here.
  static std::string Tag(const std::string& colour, const std::string& inner) { return colour + inner + "</color>"; }
};

TEST(LocalisedStringFormat, AmountsShowOneDecimalOnlyWhenTheirTenthsAreNotWhole) {
  // The amount is rounded to tenths first: 1.96 becomes 2.0 and shows as "2", and -0.04 becomes
  // zero and loses its minus sign. 0.25 is exact in binary and lies halfway, and the tie goes to
  // the even tenth, 0.2. 1e20f does not fit a 64-bit integer; the digits expected are the exact
  // value of the nearest float.
  const std::vector<std::pair<float, std::string>> cases{
      {3.0f, "3"},    {2.5f, "2.5"},   {0.04f, "0"},  {1.96f, "2"},   {0.0f, "0"},     {-0.04f, "0"},
      {-2.5f, "-2.5"}, {-0.5f, "-0.5"}, {0.25f, "0.2"}, {12.34f, "12.3"}, {1e20f, "100000002004087734272"},
  };
  for (const auto& [amount, text] : cases) {
    EXPECT_EQ(LocalisedString::FormatAmount(amount), text) << amount;
  }
}

TEST_F(LocalisedStringTest, PlaceholdersAreFilledWithColouredValues) {
  const std::string emerald = ColorPalette::emerald();
  const std::string red = ColorPalette::pomegranate();
  struct Case {
    LocalisedString string;
    std::string text;
  };
  // Without a colour argument the values are emerald. A name given without an amount still fills
  // AMT, with 0. A final true adds " x" to the amount, so "2" becomes "2 x" inside the colour tag.
  const std::vector<Case> cases{
      {LocalisedString("id_amt", 3.0f), "Deal " + Tag(emerald, "3") + " damage"},
      {LocalisedString("id_amt", 2.5f, red), "Deal " + Tag(red, "2.5") + " damage"},
      {LocalisedString("id_amt", 0.0f), "Deal " + Tag(emerald, "0") + " damage"},
      // "AMT%" first, so the percent sign stays inside the colour.
      {LocalisedString("id_pct", 25.0f), "Heal " + Tag(emerald, "25%") + " and " + Tag(emerald, "25") + " more"},
      {LocalisedString("id_dur", 2.0f, 3), "Freeze " + Tag(emerald, "2") + " for " + Tag(emerald, "3") + " turns"},
      {LocalisedString("id_dur", 2.0f, 3, red), "Freeze " + Tag(red, "2") + " for " + Tag(red, "3") + " turns"},
      // Duration 0 leaves "DUR" as written.
      {LocalisedString("id_dur", 2.0f, 0), "Freeze " + Tag(emerald, "2") + " for DUR turns"},
      {LocalisedString("id_name", std::string("Jaguar")), "Summon " + Tag(emerald, "Jaguar") + " x" + Tag(emerald, "0")},
      {LocalisedString("id_name", std::string("Jaguar"), red), "Summon " + Tag(red, "Jaguar") + " x" + Tag(red, "0")},
      {LocalisedString("id_name", std::string("Jaguar"), 2.0f), "Summon " + Tag(emerald, "Jaguar") + " x" + Tag(emerald, "2")},
      {LocalisedString("id_name", std::string("Jaguar"), 2.0f, true),
       "Summon " + Tag(emerald, "Jaguar") + " x" + Tag(emerald, "2 x")},
      {LocalisedString("id_name", std::string("Jaguar"), 2.0f, red, true),
       "Summon " + Tag(red, "Jaguar") + " x" + Tag(red, "2 x")},
      // An empty name leaves "STRNAME" as written.
      {LocalisedString("id_name", std::string(), 1.0f), "Summon STRNAME x" + Tag(emerald, "1")},
      {LocalisedString("id_plain"), "Nothing to fill"},
      // A value that itself reads like a placeholder is not filled again.
      {LocalisedString("id_name", std::string("AMT DUR")), "Summon " + Tag(emerald, "AMT DUR") + " x" + Tag(emerald, "0")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.string.value(), c.text) << c.string.key();
  }
}

TEST_F(LocalisedStringTest, EmptyKeysAndMissingTexts) {
  EXPECT_EQ(LocalisedString("").value(), std::string());
  // A key that is not in the table gives nullopt, while a key whose text is empty gives an empty
  // string. The comparisons keep the two apart, since an empty optional never equals a string.
  EXPECT_EQ(LocalisedString("id_missing", 2.0f).value(), std::nullopt);
  EXPECT_EQ(LocalisedString("id_empty", 2.0f).value(), std::string());
  EXPECT_EQ(CardTextLocalisedString("").value(), std::string());
  EXPECT_EQ(CardTextLocalisedString("id_missing").value(), std::nullopt);
}

TEST_F(LocalisedStringTest, AssetKeysConvertAndSetAmountTakesAWholeNumber) {
  // Compiles only while a non-explicit constructor takes the literal directly. Going through
  // std::string would need two user-defined conversions, which C++ does not chain.
  LocalisedString fromKey = "id_amt";
  fromKey.SetAmount(7);
  EXPECT_EQ(fromKey.amount(), 7.0f);
  EXPECT_EQ(fromKey.specialColor(), ColorPalette::emerald());
  EXPECT_EQ(fromKey.value(), "Deal " + Tag(ColorPalette::emerald(), "7") + " damage");
  EXPECT_EQ(LocalisedString::specialColorEnd(), "</color>");
}

TEST_F(LocalisedStringTest, CardTextsShowTheAmountInBoldInTheCardFontAndFillNothingElse) {
  const std::string blue = ColorPalette::belizeHole();
  // The lambda is called on the spot with "2.5" and gives the amount as card texts show it; the
  // colour tag goes around it.
  const std::string bold = [](const std::string& number) {
    return "<b><material=Tovari Sans>" + number + "</material></b>";
  }("2.5");
  EXPECT_EQ(CardTextLocalisedString("id_amt", 2.5f, blue).value(), "Deal " + blue + bold + "</color> damage");
  // The bold and font tags close before the percent sign and the colour closes after it, so the
  // sign is coloured but not bold.
  EXPECT_EQ(CardTextLocalisedString("id_pct", 2.5f, blue).value(),
            "Heal " + blue + bold + "%</color> and " + blue + bold + "</color> more");
  // Duration and name placeholders stay: card texts carry neither.
  const CardTextLocalisedString dur("id_dur", 2.0f, blue);
  EXPECT_EQ(dur.value(), "Freeze " + blue + "<b><material=Tovari Sans>2</material></b></color> for DUR turns");
  // Through the base, as card views hold them.
  const LocalisedString& asBase = dur;
  // A call through the base reference must still give the card form; otherwise a view holding a
  // LocalisedString would show the plain amount.
  EXPECT_EQ(asBase.value(), dur.value());
  EXPECT_TRUE(asBase.isCardText());
}

}  // namespace
}  // namespace vestrel
