#pragma once

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "game/ui/general/CanvasDisplay.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace vestrel {

class RankDisplay;
class TextLocalizerUI;

// The announcement of a new monthly season: its number, the words that it has begun and the rank
// the player starts it at, revealed in turn.
class NewSeasonDisplay : public CanvasDisplay {
public:
  static constexpr float SCALE_ANIM_DURATION = 0.3f;
  static constexpr float COLOR_ANIM_DURATION = 0.5f;

  struct Parts {
    engine::GameObject* ui = nullptr;
    TextLocalizerUI* seasonText = nullptr;
    engine::Text* newSeasonHasBegunText = nullptr;
    engine::Text* currentRankText = nullptr;
    RankDisplay* rankDisplay = nullptr;
  };

  void SetParts(const Parts& parts);
  // The close control: nothing until the reveal has finished.
  void HideUI();
  void EscapeKeyPressed() override { HideUI(); }

  bool animationFinished() const { return _animationFinished; }

protected:
  void Start() override;
  // A second season begun while the home scene stays open plays the reveal again.
  void OnAfterEnable() override;

private:
  engine::Routine IE_Animate();

  engine::Ref<engine::GameObject> _UI;
  engine::Ref<TextLocalizerUI> _seasonText;
  engine::Ref<engine::Text> _newSeasonHasBegunText;
  engine::Ref<engine::Text> _currentRankText;
  engine::Ref<RankDisplay> _rankDisplay;
  bool _animationFinished = false;
  bool _started = false;
};

}  // namespace vestrel
