#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/TextRun.h"

namespace engine {

// Parses the markup game texts use: <color=#RRGGBB> / <color=#RRGGBBAA> ... </color>, <b> ... </b>
// and <material=NAME> ... </material>, nested freely. Anything else that looks like a tag, a
// malformed tag or a closer with nothing open stays in the text literally, so a typo in a
// localisation line is visible instead of eating words. An unclosed tag runs to the end.
// Colours are left out of untagged runs so that the text's own colour (and its fades) applies at
// draw time without parsing again.
class RichText {
public:
  struct Style {
    bool bold = false;
    std::string material;
  };

  struct Result {
    std::vector<TextRun> runs;               // neighbours with the same style merged; none empty
    std::vector<std::string> literalTags;    // tags kept as text, each once, in order of appearance
  };

  static Result Parse(std::string_view text);
  static Result Parse(std::string_view text, const Style& base);

  // "#RRGGBB" or "#RRGGBBAA" (either case); none for anything else.
  static std::optional<Color> ParseHexColor(std::string_view hex);

  // The visible text: markup the parser understands removed, the rest kept.
  static std::string StripTags(std::string_view text);
};

}  // namespace engine
