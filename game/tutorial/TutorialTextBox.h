#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"

namespace engine {
class Text;
}  // namespace engine

namespace vestrel {

// The talking character's text, typed one character at a time on the real clock, so a frozen
// battle or map still types; a tap completes it first.
class TutorialTextBox : public engine::Component {
public:
  static constexpr float WAIT_FOR_TEXT_DELAY = 0.02f;
  // The visible limit once a text is complete.
  static constexpr int ALL_CHARACTERS = 1000;

  void Setup(engine::Text* text) { _text = engine::Ref<engine::Text>(text); }

  // Nothing for an empty text or the one already shown; otherwise types it from the start.
  void ShowText(const std::string& text);
  // Shows the whole text at once (only while typing).
  void SkipTextAnimation();
  bool animationCompleted() const { return _animationCompleted; }
  const std::string& shownText() const { return _shown; }
  int visibleCharacters() const;

protected:
  void OnEnable() override;

private:
  void StartTyping();
  engine::Routine IE_Type();

  engine::Ref<engine::Text> _text;
  std::string _shown;
  bool _animationCompleted = true;
  engine::RoutineHandle _typing;
};

}  // namespace vestrel
