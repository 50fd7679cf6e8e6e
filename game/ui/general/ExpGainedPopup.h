#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace vestrel {

// "+" and the experience gained, shown at the end of the experience bar's fill, sinking and
// fading out.
class ExpGainedPopup : public engine::Component {
public:
  static constexpr double ANIM_DURATION = 0.75;
  static constexpr float DEFAULT_MOVE_DISTANCE = 50.0f;

  std::unique_ptr<Component> Clone() const override { return std::make_unique<ExpGainedPopup>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;

  void Setup(engine::Text* text, engine::Image* expBar, float moveDistance = DEFAULT_MOVE_DISTANCE);
  // A new gain while one is shown starts over.
  void Show(int expGained);

  engine::Text* text() const { return _text.get(); }
  float startYpos = 0.0f;

protected:
  void Start() override;

private:
  engine::Routine IE_Animate();
  void TakeStartYpos();

  engine::Ref<engine::Text> _text;
  float _moveDistance = DEFAULT_MOVE_DISTANCE;
  engine::Ref<engine::Image> _expBar;
  bool _startYposSet = false;
  engine::RoutineHandle _animation;
  engine::Tween _fade;
};

}  // namespace vestrel
