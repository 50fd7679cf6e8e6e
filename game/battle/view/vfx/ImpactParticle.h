#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/battle/view/vfx/VFXAnimation.h"

namespace engine {
class Canvas;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace vestrel {

class IDamageable;

// The part of a played effect shown at one target. A combat effect may keep it as a lasting mark
// (a frozen creature's frost) and end it when the state ends.
class ImpactParticle : public engine::Component {
public:
  // The drawing layers: on "UI" a mark is drawn with the board, on "VFX" above the cards that move.
  static constexpr int UI_LAYER = 5;
  static constexpr int VFX_LAYER = 8;
  // The draw order of the "VFX" layer: above the board and the travelling cards.
  static constexpr int VFX_SORTING_ORDER = 40;
  // Room kept for the parts to re-place after an aspect change.
  static constexpr std::size_t REPOSITION_CAPACITY = 8;

  std::unique_ptr<Component> Clone() const override { return std::make_unique<ImpactParticle>(*this); }

  void Setup(engine::ParticleSystem* particleSystem, engine::GameObject* objToDisableEarly = nullptr);
  engine::ParticleSystem* mainParticleSystem() const { return _mainParticleSystem.get(); }
  engine::GameObject* objToDisableEarly() const { return _objToDisableEarly.get(); }
  AnimationPosition animationPosition() const { return _animationPosition; }

  // Places the part by its position rule (the caller worked out the point for it) and starts
  // following the target when the template asks. A part at the centre neither aims nor follows.
  void Play(const VFXAnimation::ImpactParticle& part, engine::Vector3 at, engine::GameObject* repositionAnchor,
            IDamageable* target, bool lookAtTarget);
  // Follows a target while it lives: its place, its scale and its layer (a mark riding on a card
  // that moves).
  void Track(IDamageable* target);
  IDamageable* trackingSource() const { return _trackingSource; }
  // The layer its objects are drawn on now.
  int layer() const { return _layer; }
  // Where the window shows a battle object, when not at its own place (see VFXAnimator).
  using ViewPosition = std::function<std::optional<engine::Vector3>(const engine::GameObject&)>;
  void SetViewPositionResolver(ViewPosition resolver) { _viewPosition = std::move(resolver); }

  // Gone at once.
  void Destroy();
  // Hides what must go at once and takes the played effect away after delay seconds.
  void DestroyAnimation(float delay);
  // The part's impact sound, that many seconds from now (frame by frame, like its delayed end).
  void PlayClipAfter(float seconds, std::string soundName);

  // The parts played at a target or the source, put back at their anchors after an aspect change.
  static void RepostionParticles();
  static void ClearParticlesToReposition();
  static std::size_t particlesToRepositionCount();

protected:
  void LateUpdate() override;

private:
  static std::vector<engine::Ref<ImpactParticle>>& ParticlesToReposition();
  void SetLayer(int layer);

  engine::Ref<engine::ParticleSystem> _mainParticleSystem;
  engine::Ref<engine::GameObject> _objToDisableEarly;
  AnimationPosition _animationPosition = AnimationPosition::AtTargets;
  IDamageable* _trackingSource = nullptr;
  engine::Ref<engine::GameObject> _trackedObject;
  engine::Ref<engine::GameObject> _repositionSourceTf;
  engine::Vector3 startScaleVFX{1.0f, 1.0f, 1.0f};
  engine::Ref<engine::Canvas> _layerCanvas;
  int _layer = UI_LAYER;
  ViewPosition _viewPosition;
  double _destroyParentAt = -1.0;
  double _clipAt = -1.0;
  std::string _clip;
};

}  // namespace vestrel
