#include "game/tutorial/TutorialTextBox.h"

#include "engine/core/GameObject.h"
#include "engine/routines/Routine.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace vestrel {

void TutorialTextBox::ShowText(const std::string& text) {
  if (text.empty() || text == _shown) return;
  _shown = text;
  if (engine::Text* field = _text.get()) field->SetText(text);
  StartTyping();
}

void TutorialTextBox::StartTyping() {
  StopRoutine(_typing);
  _animationCompleted = false;
  if (engine::Text* field = _text.get()) field->SetMaxVisibleCharacters(0);
  // An inactive box cannot type: it starts again when it is switched on.
  if (gameObject().activeInHierarchy()) _typing = StartRoutine(IE_Type());
}

engine::Routine TutorialTextBox::IE_Type() {
  // Counted from the time typed so far, not per wait, so a slow frame rate types as fast.
  const int length = static_cast<int>(engine::Utf8::Length(_shown));
  double elapsed = 0.0;
  int shown = 0;
  while (shown < length) {
    if (engine::Text* field = _text.get()) field->SetMaxVisibleCharacters(shown);
    co_await engine::NextFrame{};
    elapsed += time().unscaledDeltaTime();
    shown = static_cast<int>(elapsed / WAIT_FOR_TEXT_DELAY + 1e-6);
  }
  if (engine::Text* field = _text.get()) field->SetMaxVisibleCharacters(ALL_CHARACTERS);
  _animationCompleted = true;
}

void TutorialTextBox::SkipTextAnimation() {
  if (_animationCompleted) return;
  StopRoutine(_typing);
  if (engine::Text* field = _text.get()) field->SetMaxVisibleCharacters(ALL_CHARACTERS);
  _animationCompleted = true;
}

int TutorialTextBox::visibleCharacters() const {
  const engine::Text* field = _text.get();
  return field != nullptr ? field->maxVisibleCharacters() : 0;
}

void TutorialTextBox::OnEnable() {
  // Switched off in the middle of a text: type it again.
  const engine::Text* field = _text.get();
  if (field != nullptr && !_shown.empty() && field->maxVisibleCharacters() < ALL_CHARACTERS) StartTyping();
}

}  // namespace vestrel
