/*
 * Splits tagged text into runs of uniform style in one pass from left to right. Parse finds
 * candidate tags, passes the plain text between them to ParseState::Append, and lets Apply change
 * the open styles. A tag that Apply refuses goes back into the output as ordinary text. StripTags
 * reuses the same parse, so it agrees with Parse on what counts as a tag.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // The lambda takes unsigned char because std::tolower is undefined for negative values other
  // than EOF.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string_view Unquote(std::string_view v) {
  // Quotes are removed only as a matching pair; the size test stops a lone quote from serving as
  // both ends.
  if (v.size() >= 2 && ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\''))) {
    return v.substr(1, v.size() - 2);
  }
  return v;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The styles open at the current point of the parse. Colours and materials have a stack each and
// bold has a counter, so tags of different kinds may close in any order, and closing an inner
// colour brings back the outer one.
struct ParseState {
  RichText::Style base;
  std::vector<Color> colors;
  std::vector<std::string> materials;
  int boldDepth = 0;
  RichText::Result result;

  void Append(std::string_view text) {
    if (text.empty()) return;
    TextRun run;
    if (!colors.empty()) run.color = colors.back();
    run.bold = base.bold || boldDepth > 0;
    run.material = materials.empty() ? base.material : materials.back();
    // Text that follows in the same style extends the last run, so a refused tag or an empty pair
    // like <b></b> does not split it.
    if (!result.runs.empty() && result.runs.back().SameStyle(run)) {
      result.runs.back().text.append(text);
      return;
    }
    run.text = std::string(text);
    result.runs.push_back(std::move(run));
  }

  void KeepLiteral(std::string_view tag) {
    Append(tag);
    // The tag text is kept at every occurrence, but listed only once.
    auto& seen = result.literalTags;
    if (std::find(seen.begin(), seen.end(), tag) == seen.end()) seen.emplace_back(tag);
  }

  // Applies a tag's effect; false when the tag means nothing here and must stay as text.
  bool Apply(std::string_view body) {
    if (body.empty()) return false;
    if (body.front() == '/') {
      const std::string name = Lower(body.substr(1));
      if (name == "color" && !colors.empty()) {
        colors.pop_back();
        return true;
      }
      // Only bold opened by a tag can be closed: with a bold base style and no open <b>, a </b>
      // stays as text.
      if (name == "b" && boldDepth > 0) {
        --boldDepth;
        return true;
      }
      if (name == "material" && !materials.empty()) {
        materials.pop_back();
        return true;
      }
      return false;
    }
    const auto eq = body.find('=');
    if (eq == std::string_view::npos) {
      if (Lower(body) == "b") {
        ++boldDepth;
        return true;
      }
      return false;
    }
    const std::string name = Lower(body.substr(0, eq));
    // The value starts after the first '=', so any later ones belong to it.
    const std::string_view value = Unquote(body.substr(eq + 1));
    if (name == "color") {
      const auto color = RichText::ParseHexColor(value);
      if (!color) return false;
      colors.push_back(*color);
      return true;
    }
    if (name == "material") {
      if (value.empty()) return false;
      materials.emplace_back(value);
      return true;
    }
    return false;
  }
};

}  // namespace

std::optional<Color> RichText::ParseHexColor(std::string_view hex) {
  if (hex.empty() || hex.front() != '#') return std::nullopt;
  hex.remove_prefix(1);
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  // Alpha starts at 1 and is overwritten only by the eight-digit form: "#FF8000" gives 1, 128/255
  // (about 0.5), 0 and alpha 1.
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int hi = HexDigit(hex[i]);
    const int lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  Color c;
  c.r = channels[0];
  c.g = channels[1];
  c.b = channels[2];
  c.a = channels[3];
  return c;
}

RichText::Result RichText::Parse(std::string_view text) { return Parse(text, Style{}); }

RichText::Result RichText::Parse(std::string_view text, const Style& base) {
  ParseState state;
  state.base = base;
  // Start of the plain text not yet appended; it moves only past a complete tag, so stray '<'
  // characters stay in the text around them.
  std::size_t plainStart = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    const std::size_t close = text.find('>', i + 1);
    const std::size_t nextOpen = text.find('<', i + 1);
    // A '<' with no '>' before the next '<' is an ordinary character ("3 < 5").
    if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
      ++i;
      continue;
    }
    state.Append(text.substr(plainStart, i - plainStart));
    const std::string_view tag = text.substr(i, close - i + 1);
    if (!state.Apply(tag.substr(1, tag.size() - 2))) state.KeepLiteral(tag);
    i = close + 1;
    plainStart = i;
  }
  state.Append(text.substr(plainStart));
  // The result is a member of a local, which a return would copy without the explicit move.
  return std::move(state.result);
}

std::string RichText::StripTags(std::string_view text) {
  std::string out;
  // Tags that were kept as text remain: "<b>x</b> <i>y" gives "x <i>y".
  for (const auto& run : Parse(text).runs) out += run.text;
  return out;
}

}  // namespace engine
