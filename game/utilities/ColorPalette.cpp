/*
 * Builds the palette in two forms: string tags that colour part of a rich text, and engine colours
 * for tinting. A macro generates the tag accessors, while the colour accessors parse their hex
 * text through FromHex on each call. GetTextColor maps the numbered text colours onto the same
 * tags. A colour offered in both forms has its hex value written twice, so a change must be made
 * in both places.
 */
#include "game/utilities/ColorPalette.h"

#include <spdlog/spdlog.h>

namespace vestrel {

// The string is a function-local static, built on the first call and returned by reference
// afterwards, so static initialisers elsewhere can use it whatever their order.
#define VESTREL_TAG(name, text)             \
  const std::string& ColorPalette::name() { \
    static const std::string value{text};   \
    return value;                           \
  }

VESTREL_TAG(colorEnd, "</color>")
VESTREL_TAG(turqoise, "<color=#1ABC9C>")
VESTREL_TAG(greenSea, "<color=#16A085>")
VESTREL_TAG(emerald, "<color=#2ECC71>")
VESTREL_TAG(nephritis, "<color=#27AE60>")
VESTREL_TAG(peterRiver, "<color=#3498DB>")
VESTREL_TAG(belizeHole, "<color=#2980B9>")
VESTREL_TAG(amethyst, "<color=#9B59B6>")
VESTREL_TAG(wisteria, "<color=#8E44AD>")
VESTREL_TAG(wetAsphalt, "<color=#34495E>")
VESTREL_TAG(midnightBlue, "<color=#2C3E50>")
VESTREL_TAG(black, "<color=#0E1419>")
VESTREL_TAG(sunFlower, "<color=#F1C40F>")
VESTREL_TAG(orange, "<color=#F39C12>")
VESTREL_TAG(carrot, "<color=#E67E22>")
VESTREL_TAG(pumpkin, "<color=#D35400>")
VESTREL_TAG(alizarin, "<color=#E74C3C>")
VESTREL_TAG(pomegranate, "<color=#C0392B>")
VESTREL_TAG(clouds, "<color=#ECF0F1>")
VESTREL_TAG(silver, "<color=#BDC3C7>")
VESTREL_TAG(concrete, "<color=#95A5A6>")
VESTREL_TAG(asbestos, "<color=#7F8C8D>")

#undef VESTREL_TAG

engine::Color ColorPalette::FromHex(const char* hex) {
  if (auto color = engine::Color::FromHex(hex)) {
    return *color;
  }
  spdlog::error("ColorPalette: \"{}\" is not a colour", hex);
  return engine::Color::White();
}

engine::Color ColorPalette::emeraldColor() { return FromHex("#2ECC71"); }
engine::Color ColorPalette::nephritisColor() { return FromHex("#27AE60"); }
engine::Color ColorPalette::belizeHoleColor() { return FromHex("#2980B9"); }
engine::Color ColorPalette::wisteriaColor() { return FromHex("#8E44AD"); }
engine::Color ColorPalette::orangeColor() { return FromHex("#F39C12"); }
engine::Color ColorPalette::carrotColor() { return FromHex("#E67E22"); }
engine::Color ColorPalette::pumpkinColor() { return FromHex("#D35400"); }
engine::Color ColorPalette::alizarinColor() { return FromHex("#E74C3C"); }
engine::Color ColorPalette::pomegranateColor() { return FromHex("#C0392B"); }
engine::Color ColorPalette::cloudsColor() { return FromHex("#ECF0F1"); }
// The last two digits are alpha: 0x80 is 128, and 128 / 255 gives about half opacity.
engine::Color ColorPalette::buttonDisabledColor() { return FromHex("#C8C8C880"); }

std::string ColorPalette::GetTextColor(TextColor textColor) {
  switch (textColor) {
    case TextColor::Red_Pomegranate:
      return pomegranate();
    case TextColor::Green_Nephritis:
      return nephritis();
    case TextColor::Blue_BelizeHole:
      return belizeHole();
    case TextColor::Yellow_Sunflower:
      return sunFlower();
    case TextColor::Cyan_Greensea:
      return greenSea();
  }
  // Reached when the int overload casts a number that has no enumerator, such as 7.
  return {};
}

}  // namespace vestrel
