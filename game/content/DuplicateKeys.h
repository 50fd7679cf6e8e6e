#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vestrel {

// JSON readers keep the last of two equal keys in one object without a word, so a content file
// that names a field twice silently loses the first value. This finds such keys in a text.
class DuplicateKeys {
public:
  // One entry per key met again in the same object: "\"_name\" in /_skills/0". Empty for a text
  // that is not JSON (its reader reports that).
  static std::vector<std::string> Find(std::string_view text);
};

}  // namespace vestrel
