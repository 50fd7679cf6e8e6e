#pragma once

#include <string>
#include <vector>

#include "engine/render/FontStyle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/HorizontalAlignment.h"
#include "engine/ui/VerticalAlignment.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextRun.h"

namespace engine {

class IRenderer;

// Rich text laid out in its rect. The layout is kept until the string, the style or the rect's
// size changes, so a static label costs nothing per frame and a fade never re-wraps.
class Text : public Graphic {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Text>(*this); }
  const std::string& text() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }

  float fontSize() const { return _style.size; }
  void SetFontSize(float size);
  // Registered font name; empty for the default font.
  const std::string& font() const { return _style.font; }
  void SetFont(std::string name) { _style.font = std::move(name); }
  bool bold() const { return _style.bold; }
  void SetBold(bool bold) { _style.bold = bold; }

  HorizontalAlignment horizontalAlignment() const { return _horizontal; }
  VerticalAlignment verticalAlignment() const { return _vertical; }
  void SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical);
  bool wordWrap() const { return _wrap; }
  void SetWordWrap(bool wrap) { _wrap = wrap; }
  float lineSpacing() const { return _lineSpacing; }
  void SetLineSpacing(float spacing) { _lineSpacing = spacing; }
  // Negative shows everything; otherwise the first n characters of the visible text (typewriter).
  int maxVisibleCharacters() const { return _maxVisibleCharacters; }
  void SetMaxVisibleCharacters(int count) { _maxVisibleCharacters = count; }
  // With rich text off, tags are shown as written.
  bool richText() const { return _richText; }
  void SetRichText(bool value) { _richText = value; }

  // The last layout (updated in the layout phase, or at once by ForceLayout).
  const TextLayout::Result& layout() const { return _layout; }
  // Characters of the visible text (tags removed), whatever maxVisibleCharacters says.
  int characterCount() const { return _layout.characterCount; }
  float preferredWidth() const { return _layout.width; }
  float preferredHeight() const { return _layout.height; }
  // How many times the text was laid out; lets tests see the cache at work.
  int layoutCount() const { return _layoutCount; }

  // Lays the text out now when anything changed since the last layout, for code that measures the
  // text in the same frame it set it.
  void ForceLayout(IRenderer& renderer);

  void UpdateLayout(UIContext& context) override;
  void Draw(UIContext& context) override;

private:
  TextLayout::Settings CurrentSettings() const;
  void Relayout(IRenderer& renderer, std::set<std::string>* reportedTags);

  std::string _text;
  FontStyle _style{32.0f, false, ""};
  HorizontalAlignment _horizontal = HorizontalAlignment::Left;
  VerticalAlignment _vertical = VerticalAlignment::Top;
  bool _wrap = true;
  float _lineSpacing = 1.0f;
  int _maxVisibleCharacters = -1;
  bool _richText = true;

  // What the current layout was made from.
  bool _laidOut = false;
  std::string _laidText;
  bool _laidRich = true;
  TextLayout::Settings _laidSettings;
  std::vector<TextRun> _runs;
  TextLayout::Result _layout;
  int _layoutCount = 0;
};

}  // namespace engine
