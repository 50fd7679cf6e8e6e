/*
 * Turns a label's string into placed runs and draws them. Relayout parses the string, hands the
 * runs and current settings to TextLayout::Compute, and stores the result together with the inputs
 * it came from; Draw then maps the stored runs to the screen. Setters only change fields, so a
 * change shows after the next UpdateLayout or ForceLayout, which compares the inputs and does work
 * only when they differ.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Renderer.h"

namespace engine {

void Text::SetFontSize(float size) {
  // Written as a negated test so that NaN, which fails the comparison, is refused along with 0 and
  // below.
  if (!(size > 0.0f)) {
    spdlog::warn("Text '{}': font size {} ignored, it must be above 0", gameObject().name(), size);
    return;
  }
  _style.size = size;
}

void Text::SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical) {
  _horizontal = horizontal;
  _vertical = vertical;
}

TextLayout::Settings Text::CurrentSettings() const {
  TextLayout::Settings s;
  s.font = _style;
  if (const RectTransform* rt = rectTransform()) {
    const Vector2 size = rt->size();
    s.width = size.x;
    s.height = size.y;
  }
  s.horizontal = _horizontal;
  s.vertical = _vertical;
  s.wrap = _wrap;
  s.lineSpacing = _lineSpacing;
  s.maxVisibleCharacters = _maxVisibleCharacters;
  return s;
}

void Text::Relayout(IRenderer& renderer, std::set<std::string>* reportedTags) {
  const TextLayout::Settings settings = CurrentSettings();
  if (_laidOut && _laidText == _text && _laidRich == _richText && _laidSettings == settings) return;
  // A new size, alignment or font keeps the parsed runs; only a new string or rich-text flag needs
  // another parse.
  if (!_laidOut || _laidText != _text || _laidRich != _richText) {
    _runs.clear();
    if (_richText) {
      RichText::Result parsed = RichText::Parse(_text, RichText::Style{false, {}});
      for (const auto& tag : parsed.literalTags) {
        // Once per distinct tag for the whole UI, not once per frame or per label.
        if (reportedTags == nullptr || reportedTags->insert(tag).second) {
          spdlog::warn("Text '{}': tag {} is not understood and is shown as written", gameObject().name(), tag);
        }
      }
      _runs = std::move(parsed.runs);
    } else if (!_text.empty()) {
      _runs.push_back(TextRun{_text, std::nullopt, false, {}});
    }
  }
  _layout = TextLayout::Compute(_runs, settings, renderer);
  _laidOut = true;
  _laidText = _text;
  _laidRich = _richText;
  _laidSettings = settings;
  ++_layoutCount;
}

// With no tag set to consult, a parse started here logs its unknown tags without marking them as
// reported.
void Text::ForceLayout(IRenderer& renderer) { Relayout(renderer, nullptr); }

void Text::UpdateLayout(UIContext& context) { Relayout(context.renderer, context.reportedTags); }

void Text::Draw(UIContext& context) {
  if (!_laidOut) Relayout(context.renderer, context.reportedTags);
  const RectTransform* rt = rectTransform();
  if (rt == nullptr || _layout.runs.empty()) return;
  const Rect r = rt->rect();
  const float h = context.screenHeight();
  const Color base = DrawColor(context.groupAlpha);
  // Glyphs are rasterised at the size they cover on screen, so scaled canvases stay sharp.
  const Vector3 up = transform().TransformVector(Vector3{0.0f, 1.0f, 0.0f});
  // Length of the local up vector in x and y: at scale 2 a size 32 font is drawn at 64, while the
  // layout keeps its unscaled units.
  const float pixelScale = std::sqrt(up.x * up.x + up.y * up.y);
  if (pixelScale <= 0.0f) return;
  for (const auto& run : _layout.runs) {
    const float left = r.xMin() + run.position.x;
    const float right = left + run.width;
    // Layout y grows down, rect y grows up: with yMax 50, a run at 10 that is 20 high spans 40 to
    // 30.
    const float top = r.yMax() - run.position.y;
    const float bottom = top - run.height;
    Color color = base;
    if (run.color) {
      // Alpha comes from base, so a fading group fades tagged colours too.
      color = Color{run.color->r * tint().r, run.color->g * tint().g, run.color->b * tint().b, run.color->a * base.a};
    }
    FontStyle style = run.style;
    style.size = run.style.size * pixelScale;
    context.renderer.DrawText(run.text, style, color,
                              {LocalToScreen({left, top}, h), LocalToScreen({right, top}, h),
                               LocalToScreen({right, bottom}, h), LocalToScreen({left, bottom}, h)});
  }
}

}  // namespace engine
