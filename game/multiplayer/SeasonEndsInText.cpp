/*
 * Joins the localised words and the coloured remainder and writes them to the bound text, or does
 * nothing while none is bound.
 */
#include "game/multiplayer/SeasonEndsInText.h"

#include <fmt/format.h>

#include "engine/ui/Text.h"
#include "game/content/TimeSpan.h"
#include "game/localisation/LocalisedString.h"
#include "game/utilities/ColorPalette.h"

namespace vestrel {

std::string SeasonEndsInText::Remaining(const TimeSpan& timeSpan) {
  std::string text = ColorPalette::turqoise() + " ";
  // The cast drops the fraction: 0.9 total days gives 0, so the day part is left out.
  const long long days = static_cast<long long>(timeSpan.totalDays());
  if (days > 0) text += fmt::format("{}d ", days);
  text += fmt::format("{}h {}m", timeSpan.hours(), timeSpan.minutes());
  return text + ColorPalette::colorEnd();
}

void SeasonEndsInText::SetText(const TimeSpan& timeSpan) {
  engine::Text* text = _endsInText.get();
  if (text == nullptr) return;
  text->SetText(LocalisedString("id_ends_in").value().value_or("") + Remaining(timeSpan));
}

}  // namespace vestrel
