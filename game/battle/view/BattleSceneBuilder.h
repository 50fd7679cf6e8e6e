#pragma once

#include <functional>

namespace engine {
class Scene;
}  // namespace engine

namespace vestrel {

class BattleSequencer;
class CardAnimator;
class CardController;
class CardHighlighter;
class HeroAvatar;
class InputBlocker;
class TargetSelector;
class VFXAnimator;
class YourOpponentsTurnText;

// Builds the battle's objects in a scene from the battle set-up: the scene systems (input block,
// sequencer, card motions, effects, target choice, turn banner), both hero portraits, and both
// sides with their board, piles and hand. The sides start on the scene's first frame. The battle
// scene, the tests and the benchmarks build a battle this way.
class BattleSceneBuilder {
public:
  static constexpr int HAND_SLOTS = 10;

  struct Battle {
    InputBlocker* inputBlocker = nullptr;
    BattleSequencer* sequencer = nullptr;
    CardAnimator* cardAnimator = nullptr;
    CardHighlighter* highlighter = nullptr;
    VFXAnimator* vfxAnimator = nullptr;
    TargetSelector* targetSelector = nullptr;
    YourOpponentsTurnText* banner = nullptr;
    HeroAvatar* playerAvatar = nullptr;
    HeroAvatar* enemyAvatar = nullptr;
    CardController* player = nullptr;
    CardController* enemy = nullptr;
  };

  // battleFinished answers whether the result is decided (the sequencer stops then).
  static Battle Build(engine::Scene& scene, std::function<bool()> battleFinished);
};

}  // namespace vestrel
