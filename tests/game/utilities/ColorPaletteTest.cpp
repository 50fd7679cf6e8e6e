/*
 * Pins the palette's texts and colours to literal values. The accessors and GetTextColor yield
 * opening tags for rich text, which colorEnd closes, while the functions ending in Color yield
 * engine::Color values with float channels. The same hex bytes appear in both forms, so a changed
 * shade has to be changed in the tag, in the float colour and here.
 */
#include <gtest/gtest.h>

#include "game/utilities/ColorPalette.h"

namespace vestrel {
namespace {

TEST(ColorPaletteTest, TagsAreTheGameTexts) {
  // The first member is a reference, so the accessors must return strings that outlive this
  // statement; one that returned by value would leave the loop below reading a destroyed
  // temporary.
  const std::pair<const std::string&, const char*> cases[] = {
      {ColorPalette::colorEnd(), "</color>"},
      {ColorPalette::turqoise(), "<color=#1ABC9C>"},
      {ColorPalette::greenSea(), "<color=#16A085>"},
      {ColorPalette::emerald(), "<color=#2ECC71>"},
      {ColorPalette::nephritis(), "<color=#27AE60>"},
      {ColorPalette::peterRiver(), "<color=#3498DB>"},
      {ColorPalette::belizeHole(), "<color=#2980B9>"},
      {ColorPalette::amethyst(), "<color=#9B59B6>"},
      {ColorPalette::wisteria(), "<color=#8E44AD>"},
      {ColorPalette::wetAsphalt(), "<color=#34495E>"},
      {ColorPalette::midnightBlue(), "<color=#2C3E50>"},
      {ColorPalette::black(), "<color=#0E1419>"},
      {ColorPalette::sunFlower(), "<color=#F1C40F>"},
      {ColorPalette::orange(), "<color=#F39C12>"},
      {ColorPalette::carrot(), "<color=#E67E22>"},
      {ColorPalette::pumpkin(), "<color=#D35400>"},
      {ColorPalette::alizarin(), "<color=#E74C3C>"},
      {ColorPalette::pomegranate(), "<color=#C0392B>"},
      {ColorPalette::clouds(), "<color=#ECF0F1>"},
      {ColorPalette::silver(), "<color=#BDC3C7>"},
      {ColorPalette::concrete(), "<color=#95A5A6>"},
      {ColorPalette::asbestos(), "<color=#7F8C8D>"},
  };
  for (const auto& [tag, text] : cases) {
    EXPECT_EQ(tag, text);
  }
  // A tag works by plain concatenation: opening tag, text, then colorEnd, with no spaces added.
  EXPECT_EQ(ColorPalette::emerald() + "5" + ColorPalette::colorEnd(), "<color=#2ECC71>5</color>");
}

TEST(ColorPaletteTest, TextColorsMapToTheirTagsAndOthersToNothing) {
  EXPECT_EQ(ColorPalette::GetTextColor(TextColor::Red_Pomegranate), "<color=#C0392B>");
  EXPECT_EQ(ColorPalette::GetTextColor(TextColor::Green_Nephritis), "<color=#27AE60>");
  EXPECT_EQ(ColorPalette::GetTextColor(TextColor::Blue_BelizeHole), "<color=#2980B9>");
  // A bare number is accepted as well as a named constant; 3 gives the same tag as sunFlower.
  EXPECT_EQ(ColorPalette::GetTextColor(3), "<color=#F1C40F>");
  EXPECT_EQ(ColorPalette::GetTextColor(TextColor::Cyan_Greensea), "<color=#16A085>");
  // Numbers without a colour, above or below the known ones, give an empty string, so the text
  // that follows simply stays untagged.
  EXPECT_EQ(ColorPalette::GetTextColor(5), "");
  EXPECT_EQ(ColorPalette::GetTextColor(-1), "");
}

TEST(ColorPaletteTest, ColourValuesAreBytesOver255) {
  const engine::Color disabled = ColorPalette::buttonDisabledColor();
  EXPECT_FLOAT_EQ(disabled.r, 200.0f / 255.0f);
  EXPECT_FLOAT_EQ(disabled.g, 200.0f / 255.0f);
  EXPECT_FLOAT_EQ(disabled.b, 200.0f / 255.0f);
  // Alpha is scaled like the other channels: 128 / 255 is about 0.502, not exactly one half.
  EXPECT_FLOAT_EQ(disabled.a, 128.0f / 255.0f);

  const engine::Color emerald = ColorPalette::emeraldColor();
  // The bytes are those of the emerald tag #2ECC71: 0x2E is 46, and 46 / 255 is about 0.18.
  EXPECT_FLOAT_EQ(emerald.r, 0x2E / 255.0f);
  EXPECT_FLOAT_EQ(emerald.g, 0xCC / 255.0f);
  EXPECT_FLOAT_EQ(emerald.b, 0x71 / 255.0f);
  EXPECT_FLOAT_EQ(emerald.a, 1.0f);
  EXPECT_FLOAT_EQ(ColorPalette::pumpkinColor().r, 0xD3 / 255.0f);
  EXPECT_FLOAT_EQ(ColorPalette::cloudsColor().b, 0xF1 / 255.0f);
}

}  // namespace
}  // namespace vestrel
