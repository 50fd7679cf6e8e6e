/*
 * Runs the screen change between floors: darken, call back, show the floor title if wanted, then
 * brighten and call back again. ShowTransition starts one main routine, which launches the fades
 * as separate routines and waits out their time itself. The darkness and title alpha they write
 * are plain state.
 */
#include "game/mictlan/TransitionDisplayer.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/routines/Routine.h"
#include "engine/time/Time.h"
#include "game/localisation/LocalisationSystem.h"

namespace vestrel {

std::string TransitionDisplayer::FloorTitle(int floor) {
  // Without a table entry, floor 3 reads "Mictlan - 3".
  const std::string name = LocalisationSystem::GetLocalisedValue("id_mictlan").value_or("Mictlan");
  return fmt::format("{} - {}", name, floor);
}

void TransitionDisplayer::ShowTransition(int floor, bool fadeInOnly, bool showText, Action DarkenCompleted,
                                         Action TransitionCompleted) {
  // A request during a running transition is dropped whole, and neither of its callbacks is
  // called.
  if (_transitionBusy) return;
  _transitionBusy = true;
  _title = FloorTitle(floor);
  StartRoutine(IE_Transition(fadeInOnly, showText, std::move(DarkenCompleted), std::move(TransitionCompleted)));
}

// Writes through a reference across frames, so value must outlive the routine; the callers here
// pass members. A duration of zero or less skips the loop and sets the end value directly.
engine::Routine TransitionDisplayer::IE_Fade(float& value, float from, float to, float duration) {
  value = from;
  float t = 0.0f;
  while (t < duration) {
    co_await engine::NextFrame{};
    t += static_cast<float>(time().deltaTime());
    value = from + (to - from) * std::clamp(duration > 0.0f ? t / duration : 1.0f, 0.0f, 1.0f);
  }
  value = to;
}

engine::Routine TransitionDisplayer::IE_Transition(bool fadeInOnly, bool showText, Action DarkenCompleted,
                                                   Action TransitionCompleted) {
  if (fadeInOnly) {
    _darkness = 1.0f;
  } else {
    StartRoutine(IE_Fade(_darkness, _darkness, 1.0f, FADE_TIME));
    co_await engine::WaitForSeconds{FADE_TIME};
    // The fade runs on its own, so the value is pinned here to be fully dark when DarkenCompleted
    // runs, whichever routine finishes first.
    _darkness = 1.0f;
  }
  if (DarkenCompleted) DarkenCompleted();
  co_await engine::EndOfFrame{};
  if (showText) {
    _titleAlpha = 0.0f;
    _titleShown = true;
    StartRoutine(IE_Fade(_titleAlpha, 0.0f, 1.0f, FADE_TIME));
    co_await engine::WaitForSeconds{TITLE_WAIT};
    StartRoutine(IE_Fade(_titleAlpha, _titleAlpha, 0.0f, FADE_TIME));
    co_await engine::WaitForSeconds{AFTER_TITLE_WAIT};
  }
  StartRoutine(IE_Fade(_darkness, 1.0f, 0.0f, FADE_TIME));
  co_await engine::WaitForSeconds{FADE_TIME};
  _darkness = 0.0f;
  _titleShown = false;
  _titleAlpha = 0.0f;
  if (TransitionCompleted) TransitionCompleted();
  // Cleared last, so a ShowTransition call made inside TransitionCompleted still counts as busy.
  _transitionBusy = false;
}

}  // namespace vestrel
