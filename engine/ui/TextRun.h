#pragma once

#include <optional>
#include <string>

#include "engine/math/Color.h"

namespace engine {

// A stretch of text drawn in one style, as the rich-text parser hands it to the layout.
struct TextRun {
  std::string text;              // UTF-8, tags removed
  std::optional<Color> color;    // from a colour tag; none draws in the text's own colour
  bool bold = false;
  std::string material;          // style name from <material=NAME>, empty for the text's own style

  bool SameStyle(const TextRun& other) const {
    return color == other.color && bold == other.bold && material == other.material;
  }
};

}  // namespace engine
