#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The one way a JSON file's text becomes JSON: resources, the game's content and its check all
// parse through here, with one rule: JSON where // and /* */ comments are skipped (hand-edited
// files keep notes), and no nesting deeper than MAX_DEPTH (deeper text is refused before it is
// parsed, so nothing that walks the result can run out of stack). A refusal says where: line and
// column, both from 1.
class JsonText {
public:
  static constexpr int MAX_DEPTH = 64;

  struct Result {
    std::optional<nlohmann::json> json;
    std::string error;  // "line 3, column 7: ..." when json is none
  };

  static Result Parse(std::string_view text);
};

}  // namespace engine
