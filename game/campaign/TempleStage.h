#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
}  // namespace engine

namespace vestrel {

class TextLocalizerUI;

// One floor of the temple tower: its number, the opponent's hero, the soul it pays, dimmed with a
// cleared mark below the next floor; only the next floor's button works, and it shines.
class TempleStage : public engine::Component {
public:
  struct Parts {
    TextLocalizerUI* stageText = nullptr;
    engine::Button* battleButton = nullptr;
    engine::Image* buttonImage = nullptr;
    engine::GameObject* shine = nullptr;
    engine::Image* heroImage = nullptr;
    engine::Image* soulImage = nullptr;
    engine::GameObject* stageDisplay = nullptr;  // the label block, mirrored on even floors
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::GameObject* clearedText = nullptr;
  };
  void Setup(const Parts& parts);

  void SetUI(int stage, std::function<void(int)> showBattlePreview);
  void ShowBattlePreview();

  int floor() const { return _floor; }
  bool interactable() const { return _interactable; }
  bool shining() const;
  bool mirrored() const;

private:
  Parts _parts;
  int _floor = 0;
  bool _interactable = false;
  bool _mirrored = false;
  std::function<void(int)> _ShowBattlePreview;
};

}  // namespace vestrel
