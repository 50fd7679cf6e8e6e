#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace vestrel {

// The floor transition: darken, the floor title fading in and out, brighten. A call while one runs
// does nothing, its callbacks included. Panel darkness and title state are plain data a view draws.
class TransitionDisplayer : public engine::Component {
public:
  static constexpr float FADE_TIME = 0.6f;
  static constexpr float TITLE_WAIT = 0.7f;
  static constexpr float AFTER_TITLE_WAIT = 0.2f;

  using Action = std::function<void()>;

  // Either callback may be empty.
  void ShowTransition(int floor, bool fadeInOnly, bool showText, Action DarkenCompleted, Action TransitionCompleted);

  bool transitionBusy() const { return _transitionBusy; }
  // 0 clear ... 1 black.
  float darkness() const { return _darkness; }
  bool titleShown() const { return _titleShown; }
  float titleAlpha() const { return _titleAlpha; }
  const std::string& title() const { return _title; }

  // "Mictlan - 10" in the player's language.
  static std::string FloorTitle(int floor);

private:
  engine::Routine IE_Transition(bool fadeInOnly, bool showText, Action DarkenCompleted, Action TransitionCompleted);
  engine::Routine IE_Fade(float& value, float from, float to, float duration);

  bool _transitionBusy = false;
  float _darkness = 0.0f;
  bool _titleShown = false;
  float _titleAlpha = 0.0f;
  std::string _title;
};

}  // namespace vestrel
