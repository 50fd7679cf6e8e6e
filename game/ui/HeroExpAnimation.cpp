#include "game/ui/HeroExpAnimation.h"

#include <algorithm>

#include "game/utilities/GameLimits.h"

namespace vestrel {

bool HeroExpAnimation::Start(int level, int exp, int toNextLevel, int toNextNextLevel, int gained) {
  _running = false;
  _startLevel = std::clamp(level, GameLimits::MIN_HERO_LEVEL, GameLimits::MAX_HERO_LEVEL);
  _levelShown = _startLevel;
  _startExp = static_cast<float>(std::max(exp, 0));
  _toNextLevel = static_cast<float>(toNextLevel);
  _toNextNextLevel = static_cast<float>(toNextNextLevel);
  _gained = static_cast<float>(gained);
  _added = 0.0f;
  _correction = 0.0f;
  _required = _toNextLevel;
  _leveled = false;
  _topReached = false;
  _fill = _startLevel >= GameLimits::MAX_HERO_LEVEL ? 1.0f : FillOf(_startExp, _required);
  if (_startLevel >= GameLimits::MAX_HERO_LEVEL || gained <= 0) return false;
  _running = true;
  return true;
}

// A level that needs no experience (or a broken table) shows a full bar instead of dividing by
// nothing; the bar never shows more than full.
float HeroExpAnimation::FillOf(float exp, float required) const {
  if (required <= 0.0f) return 1.0f;
  return std::clamp(exp / required, 0.0f, 1.0f);
}

bool HeroExpAnimation::Step(float deltaTime) {
  if (!_running) return false;
  _added = std::min(_added + std::max(deltaTime, 0.0f) * ANIMATION_SPEED, _gained);
  const float total = _added + _startExp;
  if (!_leveled && (_required <= 0.0f || total >= _required)) {
    _leveled = true;
    _levelShown = _startLevel + 1;
    // Reaching the top level leaves the bar full: there is no next scale to count on.
    _topReached = _startLevel + 1 > GameLimits::MAX_HERO_LEVEL - 1;
    if (!_topReached) {
      _correction = _toNextLevel;
      _required = _toNextNextLevel;
    }
  }
  // At most one level-up: a gain worth two levels stops full on the next level's scale.
  _fill = _topReached ? 1.0f : FillOf(total - _correction, _required);
  if (_added >= _gained) _running = false;
  return _running;
}

}  // namespace vestrel
