#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/ISubmitHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class Text;

// A single-line text field. A tap gives it the focus: text entry goes on through the input (the
// desktop's text events, a phone's keyboard), typed characters are filtered and the length
// limited, Backspace, Delete, Left, Right, Home and End edit at the caret, Enter submits, and
// Enter, Escape or a tap elsewhere ends the edit. Text set by code passes the same filter and
// limit, so a field never holds what a player could not type.
class InputField : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
  enum class ContentType {
    Standard,       // any printable character
    IntegerNumber,  // digits, a leading minus
    DecimalNumber,  // digits, a leading minus, one point
    Alphanumeric,   // ASCII letters and digits
    Name,           // letters of any script, digits, spaces and - ' . _ ; no leading space
    Password,       // any printable character, shown as asterisks
    Custom,         // the character filter decides
  };
  // Whether c may be inserted at position `at` (code points) of text.
  using CharacterFilter = std::function<bool(const std::u32string& text, int at, char32_t c)>;

  std::unique_ptr<Component> Clone() const override;
  void RemapReferences(const CloneMap& map) override;

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;
  Event<const std::string&> onSubmit;

  const std::string& text() const { return _text; }
  // Filtered and limited; raises onValueChanged when the text changes.
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);

  // Most characters (code points) the text may hold; 0 for no limit.
  int characterLimit() const { return _characterLimit; }
  void SetCharacterLimit(int limit);
  ContentType contentType() const { return _contentType; }
  void SetContentType(ContentType type);
  // Sets the filter and switches to Custom.
  void SetCharacterFilter(CharacterFilter filter);
  // Whether the field's rules let c in at `at`.
  bool Accepts(const std::u32string& text, int at, char32_t c) const;

  Text* textComponent() const { return _textComponent.get(); }
  void SetTextComponent(Text* text);
  Graphic* placeholder() const { return _placeholder.get(); }
  void SetPlaceholder(Graphic* placeholder);
  // Shown at the caret while focused, blinking every caretBlinkSeconds of real time.
  Graphic* caret() const { return _caret.get(); }
  void SetCaret(Graphic* caret);
  float caretBlinkSeconds() const { return _caretBlinkSeconds; }

  bool isFocused() const { return _focused; }
  void ActivateInputField();
  void DeactivateInputField();
  // Code points before the caret.
  int caretPosition() const { return _caretPosition; }
  void SetCaretPosition(int position);

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(PointerEventData& eventData) override;

protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

private:
  // Keeps what passes the rules, up to the limit.
  std::u32string Sanitize(const std::u32string& text) const;
  void Assign(std::u32string text, bool notify);
  void Insert(const std::string& typed);
  void Refresh();
  void EndEdit();

  std::string _text;
  std::u32string _chars;
  int _characterLimit = 0;
  ContentType _contentType = ContentType::Standard;
  CharacterFilter _filter;
  Ref<Text> _textComponent;
  Ref<Graphic> _placeholder;
  Ref<Graphic> _caret;
  float _caretBlinkSeconds = 0.5f;
  bool _focused = false;
  bool _focusedThisFrame = false;
  int _caretPosition = 0;
  double _caretShownAt = 0.0;
};

}  // namespace engine
