#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace vestrel {

// The cracks an armed eruption leaves on the enemy's board, and its blast when it goes off at the
// end of that side's next turn. The blast's timing belongs to the battle (IE_Activate), so an
// eruption armed without a window waits the same.
class MagmaEruptionAnimation : public engine::Component {
public:
  static constexpr float IMPACT_DELAY = 0.5f;
  static constexpr float ANIMATION_FINISHED_DELAY = 0.5f;
  // How long the blast stays drawn after the eruption is over.
  static constexpr float DESTROY_DELAY = 5.0f;

  std::unique_ptr<Component> Clone() const override { return std::make_unique<MagmaEruptionAnimation>(*this); }

  // parent: the played effect to take away at the end; explosion waits hidden until the blast.
  void Setup(engine::GameObject* parent, engine::ParticleSystem* explosion, engine::GameObject* loopingCracks,
             std::string explosionSound);

  // The blast, its impact (onActivate: the eruption's damage) after IMPACT_DELAY, the end
  // ANIMATION_FINISHED_DELAY later. Without an animation (no window) the same waits and the same
  // impact.
  static engine::Routine IE_Activate(engine::Ref<MagmaEruptionAnimation> animation, std::function<void()> onActivate);

  void ShowExplosion();
  void HideCracks();
  void DestroyParent();

private:
  engine::Ref<engine::GameObject> _parent;
  engine::Ref<engine::ParticleSystem> _explosion;
  engine::Ref<engine::GameObject> _loopingCracks;
  std::string _explosionSound;
};

}  // namespace vestrel
