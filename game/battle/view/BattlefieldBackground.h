#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/routines/Routine.h"
#include "game/battle/rules/BackgroundType.h"

namespace engine {
class Image;
}

namespace vestrel {

// The battlefield picture behind the board: Pictures/Backgrounds/<background type>, taken from
// the battle set-up before the first frame unless the scene sets it (the duel lobby does).
class BattlefieldBackground : public engine::Component {
public:
  void Setup(engine::Image* background, bool setFromCombatSettings = true);
  void SetFadeIn(engine::Color fadeInColor, float fadeInTime);

  // Plains, and any value outside the types, show the plains picture.
  void SetBackground(BackgroundType backgroundType);
  void SetToBlack();
  void FadeIn();

  static std::string PicturePath(BackgroundType backgroundType);

protected:
  void Start() override;

private:
  engine::Routine IE_FadeIn();

  engine::Ref<engine::Image> _background;
  bool _setFromCombatSettings = true;
  engine::Color _fadeInColor = engine::Color::White();
  float _fadeInTime = 0.5f;
  engine::RoutineHandle _fade;
};

}  // namespace vestrel
