/*
 * Fills a card text's amount placeholders with a bold, coloured number in the card font.
 */
#include "game/localisation/CardTextLocalisedString.h"

#include "game/localisation/LocalisationSystem.h"

namespace vestrel {

std::optional<std::string> CardTextLocalisedString::value() const {
  if (key().empty()) {
    return std::string();
  }
  auto text = LocalisationSystem::GetLocalisedValue(key());
  if (!text || text->empty()) {
    return text;
  }
  // The colour tag stays open here; each replacement below closes it.
  const std::string number = specialColor() + "<b>" + "<material=" + CARD_FONT + ">" + FormatAmount(amount()) +
                             "</material>" + "</b>";
  // Must precede "AMT", which would also match inside "AMT%" and leave the percent sign outside
  // the colour.
  ReplaceAll(*text, "AMT%", number + "%" + specialColorEnd());
  ReplaceAll(*text, "AMT", number + specialColorEnd());
  return text;
}

}  // namespace vestrel
