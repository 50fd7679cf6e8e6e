/*
 * Runs one impact part through its life: Play places it and may start tracking, LateUpdate follows
 * the tracked object and watches two deadlines, and DestroyAnimation ends it. The deadlines for
 * the sound and for the parent's removal are absolute scaled times, with a negative value meaning
 * none is set. Parts played at a target or source also join one static list of weak references,
 * which RepostionParticles walks to put them back at their anchors. Ending a part removes its
 * parent object, so the whole played effect goes with it.
 */
#include "game/battle/view/vfx/ImpactParticle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "game/battle/view/IDamageable.h"
#include "game/battle/view/vfx/EffectSound.h"

namespace vestrel {

namespace {

void SetLayerBelow(engine::GameObject& object, int layer) {
  object.SetLayer(layer);
  for (const auto& child : object.children()) SetLayerBelow(*child, layer);
}

// Drops entries whose part no longer exists, so the list's users can dereference what is left and
// the count covers living parts only.
void PruneDestroyed(std::vector<engine::Ref<ImpactParticle>>& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const auto& part) { return part.get() == nullptr; }), list.end());
}

}  // namespace

std::vector<engine::Ref<ImpactParticle>>& ImpactParticle::ParticlesToReposition() {
  // Weak: a part destroyed with its scene, or taken away with its effect, reads as gone.
  static std::vector<engine::Ref<ImpactParticle>> particles = [] {
    std::vector<engine::Ref<ImpactParticle>> list;
    list.reserve(REPOSITION_CAPACITY);
    return list;
  }();
  return particles;
}

void ImpactParticle::Setup(engine::ParticleSystem* particleSystem, engine::GameObject* objToDisableEarly) {
  _mainParticleSystem = particleSystem;
  _objToDisableEarly = objToDisableEarly;
}

// AtCenter returns before any move, aim or tracking, so the part stays where the template has it.
// Unchanged skips only the move: it can still turn to the target and follow it.
void ImpactParticle::Play(const VFXAnimation::ImpactParticle& part, engine::Vector3 at,
                          engine::GameObject* repositionAnchor, IDamageable* target, bool lookAtTarget) {
  _animationPosition = part._animationPosition;
  engine::Transform& own = gameObject().transform();
  if (part._animationPosition == AnimationPosition::AtCenter) return;
  if (part._animationPosition != AnimationPosition::Unchanged) own.SetPosition(at);
  // Only these two rules depend on one object's place, so only they are re-placed later. The
  // anchor is refreshed on every play, while the search keeps a replayed part from being listed
  // twice.
  if (repositionAnchor != nullptr &&
      (part._animationPosition == AnimationPosition::AtTargets || part._animationPosition == AnimationPosition::AtSource)) {
    _repositionSourceTf = repositionAnchor;
    auto& list = ParticlesToReposition();
    PruneDestroyed(list);
    if (std::find(list.begin(), list.end(), this) == list.end()) list.emplace_back(this);
  }
  if (target == nullptr) return;
  if (lookAtTarget && target->viewObject() != nullptr) {
    const std::optional<engine::Vector3> drawn = _viewPosition ? _viewPosition(*target->viewObject()) : std::nullopt;
    own.LookAt(drawn ? *drawn : target->viewObject()->transform().position());
  }
  if (part._trackSource) Track(target);
}

void ImpactParticle::Track(IDamageable* target) {
  _trackingSource = target;
  _trackedObject = target != nullptr ? target->viewObject() : nullptr;
  // The base that LateUpdate multiplies by the target's scale, so it has to be taken before
  // following begins.
  startScaleVFX = gameObject().transform().localScale();
  if (target == nullptr) return;
  // A canvas of its own lets the part leave the board's draw order while its card moves.
  if (!_layerCanvas && gameObject().GetComponentInParent<engine::Canvas>() != nullptr) {
    _layerCanvas = gameObject().AddComponent<engine::Canvas>();
    _layerCanvas->SetSortingOrder(VFX_SORTING_ORDER);
  }
  SetLayer(target->IsAnimating() ? VFX_LAYER : UI_LAYER);
}

// Moves the whole subtree to the layer. The part's own canvas, if Track added one, overrides the
// board's sorting only on VFX_LAYER and falls back to the board's order on UI_LAYER.
void ImpactParticle::SetLayer(int layer) {
  _layer = layer;
  SetLayerBelow(gameObject(), layer);
  if (engine::Canvas* canvas = _layerCanvas.get()) canvas->SetOverrideSorting(layer == VFX_LAYER);
}

void ImpactParticle::Destroy() { engine::GameObject::Destroy(&gameObject()); }

// Hides the early object if there is one; otherwise the particle system stops. Tracking is cleared
// at once, so during the delay the part stays where it last stood.
void ImpactParticle::DestroyAnimation(float delay) {
  if (engine::GameObject* early = _objToDisableEarly.get()) {
    early->SetActive(false);
  } else if (engine::ParticleSystem* particles = _mainParticleSystem.get()) {
    particles->Stop();
  }
  _trackingSource = nullptr;
  _trackedObject.Reset();
  engine::Transform* parent = gameObject().transform().parent();
  // A part played on its own has no effect above it to take away.
  if (parent == nullptr) return;
  if (delay <= 0.0f) {
    engine::GameObject::Destroy(&parent->gameObject());
  } else {
    // Watched frame by frame rather than timed: the window's effects add no wake to a battle.
    _destroyParentAt = time().time() + delay;
  }
}

void ImpactParticle::PlayClipAfter(float seconds, std::string soundName) {
  _clip = std::move(soundName);
  _clipAt = time().time() + seconds;
}

void ImpactParticle::LateUpdate() {
  const double now = time().time();
  // Checked before the parent's removal, so a sound due in the same frame as the end is still
  // played.
  if (_clipAt >= 0.0 && now >= _clipAt) {
    _clipAt = -1.0;
    EffectSound::Play(_clip);
  }
  if (_destroyParentAt >= 0.0 && now >= _destroyParentAt) {
    _destroyParentAt = -1.0;
    if (engine::Transform* parent = gameObject().transform().parent()) engine::GameObject::Destroy(&parent->gameObject());
    return;
  }
  if (_trackingSource == nullptr) return;
  engine::GameObject* target = _trackedObject.get();
  // The view object is tested first because _trackingSource is a raw pointer: it is not called
  // once that object is gone.
  if (target == nullptr || _trackingSource->IsDeadOrNull()) {
    _trackingSource = nullptr;
    return;
  }
  engine::Transform& own = gameObject().transform();
  const std::optional<engine::Vector3> drawn = _viewPosition ? _viewPosition(*target) : std::nullopt;
  own.SetPosition(drawn ? *drawn : target->transform().position());
  // The target's x scale drives both x and y, and z keeps its start value. A start scale of {2, 2,
  // 1} on a target scaled to 0.5 gives {1, 1, 1}.
  const float follow = target->transform().localScale().x;
  own.SetLocalScale({follow * startScaleVFX.x, follow * startScaleVFX.y, startScaleVFX.z});
  const int wanted = _trackingSource->IsAnimating() ? VFX_LAYER : UI_LAYER;
  // Switching only on a change spares a walk through all the children every frame.
  if (wanted != _layer) SetLayer(wanted);
}

std::size_t ImpactParticle::particlesToRepositionCount() {
  PruneDestroyed(ParticlesToReposition());
  return ParticlesToReposition().size();
}

void ImpactParticle::RepostionParticles() {
  auto& list = ParticlesToReposition();
  PruneDestroyed(list);
  for (const auto& particle : list) {
    if (engine::GameObject* anchor = particle->_repositionSourceTf.get()) {
      const std::optional<engine::Vector3> drawn =
          particle->_viewPosition ? particle->_viewPosition(*anchor) : std::nullopt;
      particle->gameObject().transform().SetPosition(drawn ? *drawn : anchor->transform().position());
    }
  }
}

void ImpactParticle::ClearParticlesToReposition() { ParticlesToReposition().clear(); }

}  // namespace vestrel
