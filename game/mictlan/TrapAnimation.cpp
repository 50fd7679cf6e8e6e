/*
 * Works out the sprung trap and its splash from one stored spring time, so nothing here needs
 * updating each frame.
 */
#include "game/mictlan/TrapAnimation.h"

namespace vestrel {

void TrapAnimation::Play(double now) {
  _trapIn = false;
  _playedAt = now;
  ++_timesPlayed;
}

bool TrapAnimation::trapOutShown(double now) const {
  return _timesPlayed > 0 && now >= _playedAt && now - _playedAt < WAIT;
}

float TrapAnimation::splashProgress(double now) const {
  return trapOutShown(now) ? static_cast<float>((now - _playedAt) / WAIT) : 0.0f;
}

}  // namespace vestrel
