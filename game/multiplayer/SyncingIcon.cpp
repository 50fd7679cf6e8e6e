/*
 * Turns elapsed time into an angle: Update advances the seconds into the turn, and rotationDegrees
 * works from them and the start angle.
 */
#include "game/multiplayer/SyncingIcon.h"

#include <cmath>

namespace vestrel {

namespace {
// fmod keeps the sign, so 90 becomes -270 and -450 becomes -90; a tiny positive angle can round to
// -360 and is returned as 0.
float Wrap(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d > 0.0f) {
    d -= 360.0f;
  }
  return d <= -360.0f ? 0.0f : d;
}
}  // namespace

SyncingIcon::SyncingIcon(float rotationAnimationDuration)
    : _duration(rotationAnimationDuration > 0.0f ? rotationAnimationDuration : 2.0f) {
  s_instance = this;
}

SyncingIcon::~SyncingIcon() {
  if (s_instance == this) {
    s_instance = nullptr;
  }
}

void SyncingIcon::Show() {
  if (_shown) {
    return;
  }
  _shown = true;
  _turnStartDegrees = rotationDegrees();
  _turnElapsed = 0.0f;
}

void SyncingIcon::Hide() {
  if (!_shown) {
    return;
  }
  // Read before the elapsed time is cleared, since the angle depends on it: 0.5 s into a 2 s turn
  // begun at 0 stands still at -90.
  _turnStartDegrees = rotationDegrees();
  _turnElapsed = 0.0f;
  _shown = false;
}

void SyncingIcon::Update(float unscaledDeltaSeconds) {
  if (!_shown || unscaledDeltaSeconds <= 0.0f) {
    return;
  }
  // Each turn restarts from where the previous one ended, so the spin never drifts.
  _turnElapsed = std::fmod(_turnElapsed + unscaledDeltaSeconds, _duration);
}

float SyncingIcon::rotationDegrees() const { return Wrap(_turnStartDegrees - 360.0f * (_turnElapsed / _duration)); }

}  // namespace vestrel
