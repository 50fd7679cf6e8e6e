/*
 * Shows an upgrade's value at the current level and at the next one, with an arrow. The two SetUI
 * overloads look up both values, format them and judge zero and equality for their number type;
 * Apply then does the drawing for both. At the last level only the current value remains, moved to
 * the arrow's place.
 */
#include "game/ui/general/UpgradeResultDisplay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace vestrel {

namespace {
bool ApproximatelyZero(float value) {
  // The relative part is always smaller than a non-zero value, so 0.001 is not zero; only 0 and
  // the tiniest subnormal numbers are.
  const float tolerance = std::max(1e-6f * std::fabs(value), std::numeric_limits<float>::denorm_min() * 8.0f);
  return std::fabs(value) < tolerance || value == 0.0f;
}
bool Approximately(float a, float b) {
  // The tolerance grows with the larger value: near 100 it is about 0.0001, so 100 and 100.00005
  // count as equal and 100 and 100.001 do not. The tiny floor lets two zeros pass the strict
  // less-than.
  const float tolerance =
      std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8.0f);
  return std::fabs(b - a) < tolerance;
}
}  // namespace

void UpgradeResultDisplay::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_currentLevelValueText);
  map.Remap(_nextLevelValueText);
  map.Remap(_arrow);
}

void UpgradeResultDisplay::Setup(engine::Text* currentLevelValueText, engine::Text* nextLevelValueText,
                                 engine::GameObject* arrow, engine::Color defaultColor, engine::Color valueChangeColor,
                                 bool addPercentage) {
  _currentLevelValueText = currentLevelValueText;
  _nextLevelValueText = nextLevelValueText;
  _arrow = arrow;
  _defaultColor = defaultColor;
  _valueChangeColor = valueChangeColor;
  _addPercentage = addPercentage;
}

std::string UpgradeResultDisplay::ValueText(const std::string& number, bool isZero) const {
  // The dash stands without a percent sign: with percentages on, 5 becomes "5%" and 0 becomes "-".
  if (isZero) return "-";
  std::string text = number;
  if (_addPercentage) text += "%";
  return text;
}

void UpgradeResultDisplay::SetUI(int currentLevel, std::span<const int> values) {
  const std::size_t length = values.size();
  // Levels start at 1; a level past the table shows its last entry.
  const bool hasCurrent = currentLevel >= 1 && length > 0;
  // Level n is entry n - 1 and its successor is entry n. With {0, 5, 5}, level 1 shows a dash and
  // then 5 in the change colour, level 2 shows 5 twice with the default colour, and level 9 shows
  // 5 alone.
  const int current = hasCurrent ? values[std::min<std::size_t>(static_cast<std::size_t>(currentLevel), length) - 1] : 0;
  const bool hasNext = currentLevel >= 0 && static_cast<std::size_t>(currentLevel) < length;
  const int next = hasNext ? values[static_cast<std::size_t>(currentLevel)] : 0;
  Apply(currentLevel, length, fmt::format("{}", current), current == 0, fmt::format("{}", next), next == 0,
        current != next);
}

void UpgradeResultDisplay::SetUI(int currentLevel, std::span<const float> values) {
  const std::size_t length = values.size();
  const bool hasCurrent = currentLevel >= 1 && length > 0;
  const float current = hasCurrent ? values[std::min<std::size_t>(static_cast<std::size_t>(currentLevel), length) - 1] : 0.0f;
  const bool hasNext = currentLevel >= 0 && static_cast<std::size_t>(currentLevel) < length;
  const float next = hasNext ? values[static_cast<std::size_t>(currentLevel)] : 0.0f;
  Apply(currentLevel, length, fmt::format("{}", current), ApproximatelyZero(current), fmt::format("{}", next),
        ApproximatelyZero(next),
        !Approximately(current, next));
}

void UpgradeResultDisplay::Apply(int currentLevel, std::size_t length, const std::string& current, bool currentZero,
                                 const std::string& next, bool nextZero, bool differ) {
  engine::Text* currentText = _currentLevelValueText.get();
  engine::Text* nextText = _nextLevelValueText.get();
  if (currentText == nullptr || nextText == nullptr) return;
  // Recorded once, before this method moves the text; read later, it could be the arrow's place.
  if (!_startPosSet) {
    _currentLevelStartPos = currentText->transform().localPosition();
    _startPosSet = true;
  }
  currentText->SetText(ValueText(current, currentZero));
  const bool lastLevel = currentLevel < 0 || static_cast<std::size_t>(currentLevel) >= length;
  if (lastLevel) {
    nextText->SetText({});
    // Without an arrow the current value keeps its position.
    if (_arrow.get() != nullptr) {
      currentText->transform().SetLocalPosition(_arrow->transform().localPosition());
      _arrow->SetActive(false);
    }
    return;
  }
  // Undoes the shift when the display goes from a last level back to one that has a successor.
  currentText->transform().SetLocalPosition(_currentLevelStartPos);
  if (_arrow.get() != nullptr) _arrow->SetActive(true);
  nextText->SetText(ValueText(next, nextZero));
  nextText->SetColor(differ ? _valueChangeColor : _defaultColor);
}

}  // namespace vestrel
