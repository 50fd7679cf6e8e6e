/*
 * Streams a JSON text through parser callbacks and lists keys met again within one object. A stack
 * holds one level per container still open, with its keys or list position so far. Start callbacks
 * push a level, end callbacks pop it, and a repeated key is recorded with a path built from the
 * levels around it.
 */
#include "game/content/DuplicateKeys.h"

#include <cstddef>
#include <set>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "game/content/JsonField.h"

namespace vestrel {
namespace {

// Walks the text without building it, keeping the keys of each open object.
class Finder final : public nlohmann::json_sax<nlohmann::json> {
public:
  std::vector<std::string> found;

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override {
    Open(true);
    return true;
  }
  bool key(string_t& name) override {
    Level& level = _levels.back();
    level.key = name;
    // A key met three times is recorded twice, once per failed insert.
    if (!level.keys.insert(name).second) {
      found.push_back(fmt::format("\"{}\" in {}", JsonField::Shortened(name), Where()));
    }
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override {
    Open(false);
    return true;
  }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    // Repeats gathered before the syntax error are dropped, so broken text gives an empty result.
    found.clear();
    return false;
  }

private:
  struct Level {
    bool object = false;
    std::set<std::string> keys;
    std::string key;
    std::size_t index = 0;
  };

  void Open(bool object) {
    _levels.push_back({object, {}, {}, 0});
  }
  // Popping comes before Value(), so the finished container counts as an entry of the list around
  // it, not of itself.
  bool Close() {
    _levels.pop_back();
    Value();
    return true;
  }
  bool Value() {
    if (!_levels.empty() && !_levels.back().object) ++_levels.back().index;
    return true;
  }
  // The path of the object holding the key just read, "/" for the top.
  std::string Where() const {
    std::string path;
    // Stops short of the innermost level, the object itself: in {"_skills": [{"_name": 1, "_name":
    // 2}]} the outer levels give "_skills" and index 0, hence "/_skills/0".
    for (std::size_t i = 0; i + 1 < _levels.size(); ++i) {
      const Level& level = _levels[i];
      path += "/";
      path += level.object ? JsonField::Shortened(level.key, 40) : std::to_string(level.index);
    }
    return path.empty() ? "/" : path;
  }

  std::vector<Level> _levels;
};

}  // namespace

std::vector<std::string> DuplicateKeys::Find(std::string_view text) {
  Finder finder;
  nlohmann::json::sax_parse(text, &finder, nlohmann::json::input_format_t::json, /*strict=*/true,
                            /*ignore_comments=*/true);
  return std::move(finder.found);
}

}  // namespace vestrel
