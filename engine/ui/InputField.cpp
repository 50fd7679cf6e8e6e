/*
 * Edits a line of text at a caret and mirrors it to a text component, a placeholder and a caret
 * graphic. The content is held twice, as code points for editing and as UTF-8 for display and
 * events, and Assign replaces both together. Text from code passes through Sanitize and typed text
 * through Insert; both ask Accepts about every character before Assign stores the result and
 * Refresh updates the graphics. While focused, Update reads the input each frame; an edit finished
 * there or by disabling the field goes through EndEdit, which drops the focus before raising
 * onEndEdit.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
// Control characters (line breaks, tabs, escapes) never enter a single-line field.
bool IsPrintable(char32_t c) { return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && c != 0xFFFD; }
// Letters of any script: outside ASCII, everything printable that is not punctuation we know of.
bool IsLetter(char32_t c) {
  if (c < 0x80) return IsAsciiLetter(c);
  // The two ranges are Unicode blocks of general and CJK punctuation, and 0xA0 is the no-break
  // space.
  return IsPrintable(c) && !(c >= 0x2000 && c <= 0x206F) && !(c >= 0x3000 && c <= 0x303F) && c != 0xA0;
}

}  // namespace

std::unique_ptr<Component> InputField::Clone() const {
  auto copy = std::make_unique<InputField>(*this);
  copy->_focused = false;  // focus belongs to one field
  copy->_focusedThisFrame = false;
  return copy;
}

void InputField::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  map.Remap(_textComponent);
  map.Remap(_placeholder);
  map.Remap(_caret);
}

// The text passed in is the text before the insertion, and at must lie between 0 and its length.
// Unprintable characters are refused before the content type is looked at, so a custom filter
// never sees them.
bool InputField::Accepts(const std::u32string& text, int at, char32_t c) const {
  if (!IsPrintable(c)) return false;
  switch (_contentType) {
    case ContentType::Standard:
    case ContentType::Password:
      return true;
    case ContentType::IntegerNumber:
      return IsDigit(c) || (c == U'-' && at == 0 && text.find(U'-') == std::u32string::npos);
    case ContentType::DecimalNumber:
      if (IsDigit(c)) return true;
      if (c == U'-') return at == 0 && text.find(U'-') == std::u32string::npos;
      return c == U'.' && text.find(U'.') == std::u32string::npos;
    case ContentType::Alphanumeric:
      return IsDigit(c) || IsAsciiLetter(c);
    case ContentType::Name:
      // Testing at > 0 first refuses a leading space and also protects the index at - 1.
      if (c == U' ') return at > 0 && text[static_cast<std::size_t>(at) - 1] != U' ';
      return IsDigit(c) || IsLetter(c) || c == U'-' || c == U'\'' || c == U'.' || c == U'_';
    case ContentType::Custom:
      // Custom without a filter lets in everything printable.
      return !_filter || _filter(text, at, c);
  }
  return false;
}

// Replays the text as if typed from an empty field, judging each character against what has been
// kept so far. As a decimal number, "1-2.5.6" becomes "12.56": the minus is not first and the
// second point is a repeat. Refused characters don't count towards the limit.
std::u32string InputField::Sanitize(const std::u32string& text) const {
  std::u32string kept;
  for (const char32_t c : text) {
    if (_characterLimit > 0 && static_cast<int>(kept.size()) >= _characterLimit) break;
    if (Accepts(kept, static_cast<int>(kept.size()), c)) kept.push_back(c);
  }
  return kept;
}

// Stores the text without filtering it, so callers apply the rules first. The change is worked out
// before the old text is overwritten, and listeners run last, when text, caret range and graphics
// already agree.
void InputField::Assign(std::u32string text, bool notify) {
  std::string utf8 = Utf8::Encode(text);
  const bool changed = utf8 != _text;
  _chars = std::move(text);
  _text = std::move(utf8);
  _caretPosition = std::clamp(_caretPosition, 0, static_cast<int>(_chars.size()));
  Refresh();
  if (changed && notify) onValueChanged.Invoke(_text);
}

void InputField::SetText(const std::string& text) {
  Assign(Sanitize(Utf8::Decode(text)), true);
  // Assign only clamps the caret, so moving it to the end is a separate step.
  _caretPosition = static_cast<int>(_chars.size());
}

void InputField::SetTextWithoutNotify(const std::string& text) {
  Assign(Sanitize(Utf8::Decode(text)), false);
  _caretPosition = static_cast<int>(_chars.size());
}

void InputField::SetCharacterLimit(int limit) {
  // A negative limit becomes 0, which means no limit. Text that is already too long is cut at
  // once, with a change event.
  _characterLimit = std::max(0, limit);
  Assign(Sanitize(_chars), true);
}

void InputField::SetContentType(ContentType type) {
  _contentType = type;
  Assign(Sanitize(_chars), true);
}

void InputField::SetCharacterFilter(CharacterFilter filter) {
  // The filter must be in place before the switch to Custom, which runs the existing text through
  // it.
  _filter = std::move(filter);
  SetContentType(ContentType::Custom);
}

void InputField::SetTextComponent(Text* text) {
  _textComponent = text;
  if (text != nullptr) text->SetRichText(false);  // typed tags stay text
  Refresh();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
  _placeholder = placeholder;
  Refresh();
}

void InputField::SetCaret(Graphic* caret) {
  _caret = caret;
  Refresh();
}

void InputField::SetCaretPosition(int position) {
  _caretPosition = std::clamp(position, 0, static_cast<int>(_chars.size()));
  Refresh();
}

// Works on a copy, so each character is judged against the ones inserted before it. With "ab", the
// caret at 1 and a limit of 3, typing "XY" gives "aXb" and caret 2.
void InputField::Insert(const std::string& typed) {
  std::u32string chars = _chars;
  int at = _caretPosition;
  for (const char32_t c : Utf8::Decode(typed)) {
    if (_characterLimit > 0 && static_cast<int>(chars.size()) >= _characterLimit) break;
    if (!Accepts(chars, at, c)) continue;
    chars.insert(chars.begin() + at, c);
    ++at;
  }
  // Set before Assign, whose Refresh places the caret graphic from this value.
  _caretPosition = at;
  Assign(std::move(chars), true);
}

void InputField::Refresh() {
  const bool empty = _chars.empty();
  if (Text* text = _textComponent.get()) {
    // One asterisk per code point, not per byte, so the shown length matches the caret's counting.
    text->SetText(_contentType == ContentType::Password ? std::string(_chars.size(), '*') : _text);
  }
  if (Graphic* placeholder = _placeholder.get()) placeholder->SetEnabled(empty);
  Graphic* caret = _caret.get();
  if (caret == nullptr) return;
  // The floor of 0.05 keeps the fmod divisor above zero. With 0.5 seconds the caret is lit for the
  // first half of each second counted from _caretShownAt, so resetting that time lights it at
  // once.
  const double blink = std::max(0.05, static_cast<double>(_caretBlinkSeconds));
  const bool lit = _focused && std::fmod(time().unscaledTime() - _caretShownAt, blink * 2.0) < blink;
  if (caret->enabled() != lit) caret->SetEnabled(lit);
  Text* text = _textComponent.get();
  RectTransform* caretRect = caret->rectTransform();
  const UISystem* ui = UISystem::For(*this);
  if (!_focused || text == nullptr || caretRect == nullptr || ui == nullptr) return;
  // The caret is a child of the text, anchored at its left edge: it stands after the characters
  // before it, measured as the text draws them.
  const FontStyle style{text->fontSize(), text->bold(), text->font()};
  const std::string before = _contentType == ContentType::Password
                                 ? std::string(static_cast<std::size_t>(_caretPosition), '*')
                                 : Utf8::Encode(std::u32string_view(_chars).substr(0, static_cast<std::size_t>(_caretPosition)));
  Vector2 at = caretRect->anchoredPosition();
  at.x = ui->renderer().MeasureText(before, style);
  if (at != caretRect->anchoredPosition()) caretRect->SetAnchoredPosition(at);
}

void InputField::ActivateInputField() {
  // A click on a field that already has the focus changes nothing, so the caret stays where it
  // was.
  if (_focused || !IsInteractable()) return;
  _focused = true;
  // Lets the next Update ignore the press that gave the focus, which could otherwise count as a
  // press elsewhere.
  _focusedThisFrame = true;
  _caretPosition = static_cast<int>(_chars.size());
  _caretShownAt = time().unscaledTime();
  if (UISystem* ui = UISystem::For(*this)) ui->SetTextInputActive(true);
  Refresh();
}

// Drops the focus without raising onEndEdit; EndEdit is the path that reports.
void InputField::DeactivateInputField() {
  if (!_focused) return;
  _focused = false;
  if (UISystem* ui = UISystem::For(*this)) ui->SetTextInputActive(false);
  Refresh();
}

void InputField::EndEdit() {
  // Without the focus there is no edit to end, so repeated calls don't raise the event again.
  if (!_focused) return;
  DeactivateInputField();
  onEndEdit.Invoke(_text);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }
void InputField::OnSubmit(PointerEventData&) { ActivateInputField(); }

void InputField::OnEnable() {
  Selectable::OnEnable();
  Refresh();
}

void InputField::OnDisable() {
  // Ends a running edit before the base class handles the disabling, so its text is still
  // reported.
  EndEdit();
  Selectable::OnDisable();
}

void InputField::Update() {
  Selectable::Update();
  if (!_focused) return;
  if (!IsInteractable()) {
    EndEdit();
    return;
  }
  UISystem* ui = UISystem::For(*this);
  const Input* input = ui != nullptr ? ui->input() : nullptr;
  if (input == nullptr) return;
  const bool justFocused = _focusedThisFrame;
  _focusedThisFrame = false;
  // A press anywhere else ends the edit.
  if (input->pointerDown() && !justFocused) {
    const GameObject* hit = ui->pointerEventData().pointerPressRaycast.gameObject.get();
    // A press on a child, such as the text or caret graphic, counts as inside the field.
    if (hit == nullptr || (hit != &gameObject() && !hit->IsChildOf(&gameObject()))) {
      EndEdit();
      return;
    }
  }
  const int before = _caretPosition;
  // Typed text goes in before the editing keys are handled, so a Backspace in the same frame
  // removes from the new text.
  if (!input->inputString().empty()) Insert(input->inputString());
  if (input->GetKeyRepeat(Key::Backspace) && _caretPosition > 0) {
    std::u32string chars = _chars;
    chars.erase(static_cast<std::size_t>(_caretPosition) - 1, 1);
    --_caretPosition;
    Assign(std::move(chars), true);
  }
  if (input->GetKeyRepeat(Key::Delete) && _caretPosition < static_cast<int>(_chars.size())) {
    std::u32string chars = _chars;
    chars.erase(static_cast<std::size_t>(_caretPosition), 1);
    Assign(std::move(chars), true);
  }
  if (input->GetKeyRepeat(Key::Left)) _caretPosition = std::max(0, _caretPosition - 1);
  if (input->GetKeyRepeat(Key::Right)) _caretPosition = std::min(static_cast<int>(_chars.size()), _caretPosition + 1);
  if (input->GetKeyDown(Key::Home)) _caretPosition = 0;
  if (input->GetKeyDown(Key::End)) _caretPosition = static_cast<int>(_chars.size());
  // A moved caret restarts its blink and so stays visible while typing or stepping.
  if (_caretPosition != before) _caretShownAt = time().unscaledTime();
  if (input->GetKeyDown(Key::Enter)) {
    // Copied because onEndEdit listeners run first and may change the field; onSubmit still gets
    // the text as it was at Enter.
    const std::string submitted = _text;
    EndEdit();
    onSubmit.Invoke(submitted);
    return;
  }
  if (input->GetKeyDown(Key::Escape)) {
    EndEdit();
    return;
  }
  Refresh();
}

}  // namespace engine
