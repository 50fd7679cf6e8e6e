#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
class Image;
class Scene;
class Text;
}  // namespace engine

namespace vestrel {

class ItemsObtainedDisplayer;
class Joystick;
class MazeGenerator;
class MictlanManager;
class Pawn;
class Torch;
class TransitionDisplayer;

// Draws the maze around the pawn on a screen canvas: the visible tiles' three layers, the armed
// and sprung traps, the darkness outside the torch's light and the tiles' own lights, the pawn,
// the pick-up pop-ups, the joystick and the floor transition. The follow camera keeps the pawn in
// the middle; the camera distance (the player's setting) is half the number of tiles seen top to
// bottom.
class MazeView : public engine::Component {
public:
  struct Parts {
    MazeGenerator* mazeGenerator = nullptr;
    Pawn* pawn = nullptr;
    Torch* torch = nullptr;
    Joystick* joystick = nullptr;
    TransitionDisplayer* transitionDisplayer = nullptr;
    ItemsObtainedDisplayer* itemsObtainedDisplayer = nullptr;
  };
  static constexpr int COLUMNS = 11;
  static constexpr int ROWS = 17;

  // mazeRoot: a stretched object under the maze canvas; overlayRoot: one drawn above the HUD.
  void Setup(const Parts& parts, engine::Scene& scene, engine::GameObject* mazeRoot, engine::GameObject* overlayRoot,
             engine::Vector2 canvasSize);

  // A trap's damage rises over the pawn for a moment.
  void ShowDamage(int damage);

  // Darkness of a tile at a distance (in tiles) from the pawn: 0 inside the inner radius, 1 beyond
  // the outer one.
  static float Darkness(float distance, float innerRadius, float outerRadius);

protected:
  void LateUpdate() override;

private:
  struct Cell {
    engine::Image* background = nullptr;
    engine::Image* tile = nullptr;
    engine::Image* prop = nullptr;
    engine::Image* trap = nullptr;
    engine::Image* shade = nullptr;
  };
  struct Popup {
    engine::GameObject* root = nullptr;
    engine::Image* icon = nullptr;
    engine::Text* text = nullptr;
  };

  void DrawTiles(float tileSize, engine::Vector2 camera);
  void DrawPopups(float tileSize, engine::Vector2 camera);
  void DrawJoystick();
  void DrawTransition();
  Popup MakePopup(int index);

  Parts _parts;
  engine::Scene* _scene = nullptr;
  engine::GameObject* _mazeRoot = nullptr;
  engine::GameObject* _overlayRoot = nullptr;
  engine::Vector2 _canvasSize;
  std::vector<Cell> _cells;
  engine::Image* _pawnImage = nullptr;
  std::vector<Popup> _popups;
  engine::GameObject* _joystickRoot = nullptr;
  engine::Image* _joystickKnob = nullptr;
  std::vector<engine::Image*> _joystickMarkers;
  engine::Image* _fade = nullptr;
  engine::Text* _floorTitle = nullptr;
  engine::Text* _damageText = nullptr;
  float _damageShownAt = -100.0f;
};

}  // namespace vestrel
