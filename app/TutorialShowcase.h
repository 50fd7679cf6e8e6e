#pragma once

#include <string>

namespace engine {
class Engine;
}  // namespace engine

namespace vestrel {

// Plays the first session on by itself, as a player would, up to one tutorial step, then leaves
// it standing there for a look (--tutorial-step PART:STEP): talking steps are read, pointed buttons
// pressed, the pointed card tapped, the deck drawn from and, for part 3, the battle won.
class TutorialShowcase {
public:
  // "PART:STEP"; checked by the options.
  explicit TutorialShowcase(const std::string& partAndStep);
  void AfterFrame(engine::Engine& engine);

  // Frames between two actions: the animations a player would wait for end meanwhile.
  static constexpr int FRAMES_PER_ACTION = 40;

private:
  void HomeStep(engine::Engine& engine);
  void BattleStep(engine::Engine& engine);

  int _part = 1;
  int _step = 0;
  int _frames = 0;
  bool _victoryGiven = false;
  int _pressedStep = -1;
};

}  // namespace vestrel
