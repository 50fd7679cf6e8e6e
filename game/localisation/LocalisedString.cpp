#include "game/localisation/LocalisedString.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include <fmt/format.h>

#include "game/localisation/LocalisationSystem.h"

namespace vestrel {

const std::string& LocalisedString::specialColorEnd() {
  static const std::string end = "</color>";
  return end;
}

std::string LocalisedString::FormatAmount(float amount) {
  const float tenths = amount * 10.0f;
  // Beyond this no float has a fractional tenth, and the rounded value no longer fits an integer.
  constexpr float WHOLE_ABOVE = 1e15f;
  if (!std::isfinite(tenths) || std::fabs(tenths) >= WHOLE_ABOVE) {
    return fmt::format("{:.0f}", amount);
  }
  // nearbyint rounds half to even in the default rounding mode.
  const auto rounded = static_cast<std::int64_t>(std::nearbyint(tenths));
  const std::int64_t whole = rounded / 10;
  const std::int64_t tenth = std::llabs(rounded % 10);
  if (tenth == 0) {
    return fmt::format("{}", whole);
  }
  // -0.5 has no whole part to carry the sign.
  return fmt::format("{}{}.{}", rounded < 0 && whole == 0 ? "-" : "", whole, tenth);
}

void LocalisedString::ReplaceAll(std::string& text, std::string_view placeholder, std::string_view replacement) {
  if (placeholder.empty()) {
    return;
  }
  std::size_t at = text.find(placeholder);
  while (at != std::string::npos) {
    text.replace(at, placeholder.size(), replacement);
    // Go on after what was put in: a filled value never gets filled again.
    at = text.find(placeholder, at + replacement.size());
  }
}

std::optional<std::string> LocalisedString::value() const {
  if (_key.empty()) {
    return std::string();
  }
  auto text = LocalisationSystem::GetLocalisedValue(_key);
  if (!text || text->empty()) {
    return text;
  }
  std::string number = _specialColor + FormatAmount(_amount);
  if (_useXsymbol) {
    number += " x";
  }
  // "AMT%" first, so the percent sign stays inside the colour.
  ReplaceAll(*text, "AMT%", number + "%" + specialColorEnd());
  ReplaceAll(*text, "AMT", number + specialColorEnd());
  if (_duration != 0) {
    ReplaceAll(*text, "DUR", _specialColor + std::to_string(_duration) + specialColorEnd());
  }
  if (!_strName.empty()) {
    ReplaceAll(*text, "STRNAME", _specialColor + _strName + specialColorEnd());
  }
  return text;
}

}  // namespace vestrel
