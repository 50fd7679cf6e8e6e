#pragma once

#include <functional>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace vestrel {

class BattleFlowButtons;
class BattleResultManager;
class CardController;
class CardStack;
class EventButtons;
class InputBlocker;
class VestrelCard;
class GameModeSelector;
class InstructionTextMask;
class LevelManager;
class RewardsDisplayer;
class TutorialManager;

// The tutorial's own canvases, built in code over the scenes they guide.
namespace tutorial_canvas {

inline constexpr int TUTORIAL_SORTING = 60;  // over the home popups, under the scene's fade
inline constexpr const char* HOME_CANVAS = "Tutorial";
inline constexpr const char* GUIDE_PICTURE = "Pictures/Heroes/Quetzal_hero";

// A pointer's dim, cut-out and four instruction texts, stretched over parent and hidden.
InstructionTextMask* BuildInstructionTextMask(engine::GameObject* parent, const char* name);

struct HomeParts {
  LevelManager* levelManager = nullptr;
  GameModeSelector* gameModeSelector = nullptr;
  RewardsDisplayer* rewardsDisplayer = nullptr;
  EventButtons* eventButtons = nullptr;
};
// The home tutorial's canvas with its manager, inactive (the daily changes switch it on). Call
// after the map and its tabs are built: the manager finds the map and the campaign tab by name.
engine::GameObject* BuildHomeTutorial(engine::Scene& scene, const HomeParts& parts);

inline constexpr int COMBAT_TUTORIAL_SORTING = 45;  // over the battle's screens, under its input block
inline constexpr const char* COMBAT_CANVAS = "Combat Tutorial";

struct CombatParts {
  CardController* player = nullptr;
  CardController* enemy = nullptr;
  InputBlocker* inputBlocker = nullptr;
  BattleFlowButtons* battleFlowButtons = nullptr;
  BattleResultManager* battleResultManager = nullptr;
  // The drawn face of a battle card (the board's view of it).
  std::function<engine::GameObject*(const VestrelCard*)> faceOf;
  // The player's portrait, whose taps the guide switches off.
  engine::GameObject* playerPortrait = nullptr;
  // The drawn top card of a pile (the piles have no battle view per card).
  std::function<engine::GameObject*(const CardStack*)> pileTopOf;
};
// The battle guide's canvas and its manager; the manager decides as the scene wakes whether this
// battle is the tutorial's.
engine::GameObject* BuildCombatTutorial(engine::Scene& scene, const CombatParts& parts);

}  // namespace tutorial_canvas
}  // namespace vestrel
