#pragma once

#include <string>

#include "engine/math/Color.h"
#include "game/utilities/TextColor.h"

namespace vestrel {

// The game's one set of named colours: rich-text tags to put around a coloured piece of text
// (opening tag, text, colorEnd) and colour values for tinting.
class ColorPalette {
public:
  static const std::string& colorEnd();
  static const std::string& turqoise();
  static const std::string& greenSea();
  static const std::string& emerald();
  static const std::string& nephritis();
  static const std::string& peterRiver();
  static const std::string& belizeHole();
  static const std::string& amethyst();
  static const std::string& wisteria();
  static const std::string& wetAsphalt();
  static const std::string& midnightBlue();
  static const std::string& black();
  static const std::string& sunFlower();
  static const std::string& orange();
  static const std::string& carrot();
  static const std::string& pumpkin();
  static const std::string& alizarin();
  static const std::string& pomegranate();
  static const std::string& clouds();
  static const std::string& silver();
  static const std::string& concrete();
  static const std::string& asbestos();

  static engine::Color emeraldColor();
  static engine::Color nephritisColor();
  static engine::Color belizeHoleColor();
  static engine::Color wisteriaColor();
  static engine::Color orangeColor();
  static engine::Color carrotColor();
  static engine::Color pumpkinColor();
  static engine::Color alizarinColor();
  static engine::Color pomegranateColor();
  static engine::Color cloudsColor();
  static engine::Color buttonDisabledColor();

  // The opening tag for the five text colours; empty for any other number.
  static std::string GetTextColor(TextColor textColor);
  static std::string GetTextColor(int textColor) { return GetTextColor(static_cast<TextColor>(textColor)); }

  // "#RRGGBB" or "#RRGGBBAA" as a colour, each channel byte / 255; white for malformed text.
  static engine::Color FromHex(const char* hex);
};

}  // namespace vestrel
