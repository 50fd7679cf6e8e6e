#pragma once

#include <optional>
#include <string>

#include "game/localisation/LocalisedString.h"

namespace vestrel {

// The text of a card or a skill on a card: the amount is shown in bold in the card font.
class CardTextLocalisedString : public LocalisedString {
public:
  // The font card amounts are written in.
  static constexpr const char* CARD_FONT = "Tovari Sans";

  CardTextLocalisedString() = default;
  explicit CardTextLocalisedString(std::string key) : LocalisedString(std::move(key)) {}
  CardTextLocalisedString(std::string key, float amount, std::string specialColor)
      : LocalisedString(std::move(key), amount, std::move(specialColor)) {}

  bool isCardText() const override { return true; }
  // Only "AMT%" and "AMT" are filled; "DUR" and "STRNAME" stay as written.
  std::optional<std::string> value() const override;
};

}  // namespace vestrel
