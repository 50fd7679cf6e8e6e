#pragma once

#include <string>

namespace engine {

// What a run of text is set in. An empty font name is the default font; sizes are in output pixels.
struct FontStyle {
  float size = 32.0f;
  bool bold = false;
  std::string font;

  bool operator==(const FontStyle&) const = default;
};

}  // namespace engine
