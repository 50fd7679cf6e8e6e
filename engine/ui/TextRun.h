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
    if (color.has_value() != other.color.has_value()) return false;
    if (color && (color->r != other.color->r || color->g != other.color->g ||
                  color->b != other.color->b || color->a != other.color->a)) {
      return false;
    }
    return bold == other.bold && material == other.material;
  }
};

}  // namespace engine
