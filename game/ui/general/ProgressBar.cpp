/*
 * Passes a fill fraction and a caption to an image and a text, either of which may be absent.
 */
#include "game/ui/general/ProgressBar.h"

#include <cmath>

#include "engine/core/CloneMap.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace vestrel {

void ProgressBar::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_foreground);
  map.Remap(_timeText);
}

void ProgressBar::Setup(engine::Image* foreground, engine::Text* timeText) {
  _foreground = foreground;
  _timeText = timeText;
}

void ProgressBar::SetUI(float progressValue, std::string text) {
  // A ratio such as 0/0 yields NaN, which would slip through range comparisons, so it is replaced
  // by an empty bar.
  if (_foreground.get() != nullptr) _foreground->SetFillAmount(std::isnan(progressValue) ? 0.0f : progressValue);
  if (_timeText.get() != nullptr) _timeText->SetText(std::move(text));
}

}  // namespace vestrel
