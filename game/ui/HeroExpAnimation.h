#pragma once

namespace vestrel {

// The profile badge's experience bar while it fills: it climbs at ANIMATION_SPEED points a second,
// jumps to the next level's scale when it crosses a level and shows at most one level-up. The
// values are those before the gain (the player record announces a gain before adding it).
class HeroExpAnimation {
public:
  static constexpr float ANIMATION_SPEED = 20.0f;

  // False (and nothing runs) at the top level or for a gain that is not positive.
  // toNextLevel and toNextNextLevel: the experience the current and the following level need.
  bool Start(int level, int exp, int toNextLevel, int toNextNextLevel, int gained);
  // One frame; answers whether the bar still climbs afterwards.
  bool Step(float deltaTime);
  void Stop() { _running = false; }

  bool running() const { return _running; }
  float fill() const { return _fill; }
  int levelShown() const { return _levelShown; }
  float added() const { return _added; }

private:
  float FillOf(float exp, float required) const;

  int _startLevel = 1;
  float _startExp = 0.0f;
  float _toNextLevel = 0.0f;
  float _toNextNextLevel = 0.0f;
  float _gained = 0.0f;
  float _added = 0.0f;
  float _correction = 0.0f;
  float _required = 0.0f;
  float _fill = 0.0f;
  int _levelShown = 1;
  bool _leveled = false;
  bool _topReached = false;
  bool _running = false;
};

}  // namespace vestrel
