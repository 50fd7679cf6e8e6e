/*
 * Shows a titled message box across the top of the output for a limited time. Show stores the text
 * and the end time, and Draw, called with the current time, does nothing once that has passed. The
 * text is wrapped anew on each drawn call, so the box follows a change of the output's width.
 */
#include "app/StartUpNotice.h"

#include <vector>

#include "engine/render/Renderer.h"

namespace vestrel {
namespace {

constexpr float MARGIN = 12.0f;
constexpr float PADDING = 14.0f;
constexpr float TITLE_SIZE = 22.0f;
constexpr float TEXT_SIZE = 17.0f;

// The text in lines no wider than width, broken at spaces (a word wider than a line stands alone).
std::vector<std::string> Wrap(engine::IRenderer& renderer, const std::string& text, const engine::FontStyle& style,
                              float width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  // The comparison includes the end, so a text ending in a space yields one last empty word; an
  // empty text yields no lines.
  while (start <= text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    const std::string joined = line.empty() ? word : line + " " + word;
    // If "aa bb" fits but "aa bb cc" does not, "aa bb" is stored and "cc" begins the next line.
    // The check for an empty line keeps a too wide first word from storing a blank line before it.
    if (!line.empty() && renderer.MeasureText(joined, style) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = joined;
    }
    start = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

void StartUpNotice::Show(std::string title, std::string text, double now) {
  _title = std::move(title);
  _text = std::move(text);
  // Must come from the same clock as the time given to Draw: shown at 3.0, the notice is gone at
  // 15.0. Another call replaces the text and starts the time again.
  _until = now + SHOWN_SECONDS;
}

void StartUpNotice::Draw(engine::IRenderer& renderer, double now) const {
  if (!visible(now)) return;
  const engine::Vector2 size = renderer.OutputSize();
  const engine::FontStyle title{TITLE_SIZE, true, {}};
  const engine::FontStyle body{TEXT_SIZE, false, {}};
  const float inner = size.x - 2.0f * (MARGIN + PADDING);
  const std::vector<std::string> lines = Wrap(renderer, _text, body, inner);
  const float titleHeight = renderer.GetFontMetrics(title).lineHeight;
  const float lineHeight = renderer.GetFontMetrics(body).lineHeight;
  // The gap of 6 below the title must match the step of y after the title is drawn, or the last
  // line drifts from the lower padding.
  const float height = 2.0f * PADDING + titleHeight + 6.0f + lineHeight * static_cast<float>(lines.size());
  renderer.FillRect(engine::Rect{MARGIN, MARGIN, size.x - 2.0f * MARGIN, height}, engine::Color(0.45f, 0.08f, 0.06f, 0.94f));
  float y = MARGIN + PADDING;
  renderer.DrawTextAt(_title, title, engine::Color(1.0f, 0.93f, 0.85f, 1.0f), engine::Vector2{MARGIN + PADDING, y});
  y += titleHeight + 6.0f;
  for (const auto& line : lines) {
    renderer.DrawTextAt(line, body, engine::Color(1.0f, 1.0f, 1.0f, 1.0f), engine::Vector2{MARGIN + PADDING, y});
    y += lineHeight;
  }
}

}  // namespace vestrel
