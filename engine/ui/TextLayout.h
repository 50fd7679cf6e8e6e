#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/FontStyle.h"
#include "engine/render/Renderer.h"
#include "engine/ui/HorizontalAlignment.h"
#include "engine/ui/VerticalAlignment.h"
#include "engine/ui/TextRun.h"

namespace engine {

// Lays rich-text runs out in a box: greedy word wrap to the box width (a word wider than the box
// is broken between characters), explicit line feeds, alignment on both axes, and a limit on how
// many characters show. Widths come from the renderer's MeasureText, so a layout computed headless
// is the one drawn on a window. All positions are in the box's own units, origin at its top left,
// y growing down; a run's font size is the box's font size in the same units.
class TextLayout {
public:
  struct Settings {
    FontStyle font;                      // size, bold and font of the untagged text
    float width = 0.0f;
    float height = 0.0f;
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    bool wrap = true;
    float lineSpacing = 1.0f;            // multiple of the line height
    int maxVisibleCharacters = -1;       // negative: all; counts code points of the visible text

    bool operator==(const Settings&) const = default;
  };

  struct PlacedRun {
    std::string text;
    std::optional<Color> color;          // none: the text's own colour
    FontStyle style;
    std::string material;
    Vector2 position;                    // top left of the run's line box
    float width = 0.0f;
    float height = 0.0f;                 // its font's line height
    int line = 0;
  };

  struct Line {
    float width = 0.0f;
    float top = 0.0f;
    float height = 0.0f;
  };

  struct Result {
    std::vector<PlacedRun> runs;   // only what is visible under maxVisibleCharacters
    std::vector<Line> lines;
    float width = 0.0f;            // widest line
    float height = 0.0f;           // all lines with spacing
    int characterCount = 0;        // code points of the visible text, line feeds included
  };

  static Result Compute(std::span<const TextRun> runs, const Settings& settings, IRenderer& measure);
};

}  // namespace engine
