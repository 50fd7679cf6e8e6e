/*
 * Plays a skill's effect from a JSON template and calls back when it lands. The public play
 * methods end in Play, which builds the effect's objects and returns the impact delay; IE_Impact
 * then waits that long and hands over the impact parts. Templates and particle settings are read
 * on first use and cached by name, failures included. Without _effectsRoot nothing is drawn, but
 * the delay is worked out the same way, so battle timing does not depend on drawing.
 */
#include "game/combat/VFXAnimator.h"

#include <algorithm>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSettings.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/cards/ActiveSkillSO.h"
#include "game/cards/Utilities.h"
#include "game/combat/CardController.h"
#include "game/combat/Hand.h"
#include "game/combat/IDamageable.h"
#include "game/combat/VestrelCard.h"
#include "game/combat/vfx/ImpactParticle.h"

namespace vestrel {

namespace {

engine::Vector3 PositionOf(const engine::GameObject* object) {
  return object != nullptr ? object->transform().position() : engine::Vector3::Zero();
}

// A target without a view object also ends at zero, through the overload above.
engine::Vector3 PositionOf(const IDamageable* target) {
  return target != nullptr ? PositionOf(target->viewObject()) : engine::Vector3::Zero();
}

// A part of a played effect: a point at its parent's centre, so its place is known at once, before
// the UI lays anything out.
engine::GameObject* Part(engine::Scene& scene, const std::string& name, engine::GameObject* parent) {
  engine::GameObject* object = scene.CreateUIObject(name, parent);
  if (engine::RectTransform* rect = object->rectTransform()) {
    rect->SetAnchors(engine::Vector2{0.5f, 0.5f}, engine::Vector2{0.5f, 0.5f});
    rect->SetPivot(engine::Vector2{0.5f, 0.5f});
    rect->SetSizeDelta(engine::Vector2{0.0f, 0.0f});
    rect->SetAnchoredPosition(engine::Vector2{0.0f, 0.0f});
  }
  return object;
}

}  // namespace

// Only names are stored here; GetTemplate loads each template when it is first played.
void VFXAnimator::SetTemplateNames(std::string rangedAttack, std::string rebound, std::string empty) {
  _rangedAttackAnimation = std::move(rangedAttack);
  _reboundAnimation = std::move(rebound);
  _emptyAnimation = std::move(empty);
}

void VFXAnimator::SetVFXScale(float scale) { gameObject().transform().SetLocalScale({scale, scale, 1.0f}); }

// The result may refer to _empty, which a later call overwrites, so use it before asking for
// another template. An empty name falls back to _emptyAnimation, or to a bare delay when that is
// not set either.
const VFXAnimation& VFXAnimator::GetTemplate(const std::string& name) {
  if (name.empty()) {
    if (_emptyAnimation.empty()) {
      // Rebuilt on each call so that it carries the current _emptyImpactDelay.
      _empty = VFXAnimation::Empty(_emptyImpactDelay);
      return _empty;
    }
    if (_emptyAnimation != name) return GetTemplate(_emptyAnimation);
  }
  auto found = _templates.find(name);
  if (found == _templates.end()) {
    std::optional<VFXAnimation> loaded;
    if (auto json = engine().resources().LoadSharedJson(TEMPLATE_FOLDER + name + ".json")) {
      loaded = VFXAnimation::FromJson(name, *json);
    } else {
      spdlog::warn("VFXAnimator: no effect template \"{}{}\"; the effect lands after the default delay",
                   TEMPLATE_FOLDER, name);
    }
    // A failed load is stored as an empty optional, so the file is tried, and the warning logged,
    // once per name.
    found = _templates.emplace(name, std::move(loaded)).first;
  }
  if (found->second) return *found->second;
  _empty = VFXAnimation::Empty(_emptyImpactDelay);
  return _empty;
}

// Returns a copy, which lets Play shift the start delay of one effect without changing the cached
// settings. A null entry marks a path that could not be read and is not tried again.
std::optional<engine::ParticleSettings> VFXAnimator::LoadParticleSettings(const std::string& path) {
  auto found = _particleSettings.find(path);
  if (found == _particleSettings.end()) {
    std::shared_ptr<engine::ParticleSettings> settings;
    if (auto json = engine().resources().LoadSharedJson(path + ".json")) {
      if (auto read = engine::ParticleSettings::FromJson(*json)) settings = std::make_shared<engine::ParticleSettings>(*read);
    }
    if (!settings) spdlog::error("VFXAnimator: particles \"{}\" could not be read; that part draws nothing", path);
    found = _particleSettings.emplace(path, std::move(settings)).first;
  }
  if (!found->second) return std::nullopt;
  return *found->second;
}

// The object is returned even when its settings cannot be read, so callers can place, move or turn
// it without a null check; it then has no particle system.
engine::GameObject* VFXAnimator::Emitter(engine::GameObject* parent, const std::string& settingsPath, engine::Vector3 at) {
  engine::GameObject* object = Part(gameObject().scene(), settingsPath, parent);
  object->transform().SetPosition(at);
  if (settingsPath.empty()) return object;
  if (auto settings = LoadParticleSettings(settingsPath)) {
    auto* particles = object->AddComponent<engine::ParticleSystem>(*settings);
    particles->Play();
  }
  return object;
}

// Adds to impacts one entry per target that has an impact part, in target order, so impacts[i]
// belongs to targets[i]. The list is shorter than targets when the template has fewer impact
// parts.
float VFXAnimator::Play(const VFXAnimation& animation, engine::GameObject* source, const std::vector<IDamageable*>& targets,
                        CardController* cardController, std::vector<ImpactParticle*>& impacts) {
  const engine::Vector3 from = source != nullptr ? PositionOf(source) : PositionOf(&gameObject());
  // Where each target's parts go: the target, or the opposing hand for effects aimed at it.
  std::vector<engine::Vector3> destinations;
  const Hand* enemyHand = cardController != nullptr && cardController->otherCardController() != nullptr
                              ? cardController->otherCardController()->hand()
                              : nullptr;
  for (IDamageable* target : targets) {
    destinations.push_back(animation.targetEnemyHand() && enemyHand != nullptr ? PositionOf(&enemyHand->gameObject())
                                                                               : PositionOf(target));
  }
  const float delay = animation.ImpactDelay(from, destinations);
  // The delay is already known, so the caller still reports the impact on time, with impacts left
  // empty.
  if (_effectsRoot == nullptr) return delay;

  // The window draws the copy's parts; the copy goes with its root.
  engine::GameObject* copy = Part(gameObject().scene(), "VFX " + animation.name(), _effectsRoot);
  engine::Tweens& tweens = engine::Tweens::For(*this);
  const auto& moving = animation.movingParticles();
  const auto& impactParts = animation.impactParticles();
  std::vector<engine::Vector3> targetPositions;
  for (IDamageable* target : targets) targetPositions.push_back(PositionOf(target));
  // Taken from the targets themselves, not from destinations, so it stays between them even when
  // the effect flies to the enemy hand.
  const engine::Vector3 centre = Utilities::GetCenterPosition(targetPositions);
  for (std::size_t i = 0; i < impactParts.size(); ++i) {
    const VFXAnimation::ImpactParticle& part = impactParts[i];
    const bool hasTarget = i < targets.size();
    // Parts pair with targets by index, and alwaysPlayImpact allows one more. With 2 targets and 4
    // parts, parts 0 and 1 go to the targets, part 2 plays only with alwaysPlayImpact, and part 3
    // ends the loop.
    if (!hasTarget && !(i == targets.size() && animation.alwaysPlayImpact())) break;
    float appearDelay = 0.0f;
    if (hasTarget && i < moving.size()) {
      const VFXAnimation::MovingParticle& flying = moving[i];
      appearDelay = flying.ArrivalTime(engine::Vector3::Distance(from, destinations[i]));
      engine::GameObject* projectile = Emitter(copy, flying._mainParticleSystem, from);
      if (flying._lookAtTarget) projectile->transform().LookAt(destinations[i]);
      // The projectile is a child of copy, so the tween gets its goal in copy's space.
      const engine::Vector3 local = copy->transform().InverseTransformPoint(destinations[i]);
      // ArrivalTime counts from the start of the effect, so the start delay comes off the flight:
      // arriving at 0.9 s with a delay of 0.2 s means waiting 0.2 s and flying 0.7 s.
      tweens.Move(projectile->transform(), local, appearDelay - flying._startDelay)
          .SetDelay(flying._startDelay)
          .SetEase(engine::Ease::OutQuad)
          .OnComplete([particles = engine::Ref<engine::ParticleSystem>(projectile->GetComponent<engine::ParticleSystem>())] {
            if (engine::ParticleSystem* system = particles.get()) system->Stop();
          });
    }
    // Later rules override earlier ones: target or centre first, then the part's own position
    // setting, and last the template's centring, which affects only the first part. AtCenter means
    // the centre of the effect copy, not of the targets.
    engine::Vector3 at = hasTarget ? destinations[i] : centre;
    if (part._animationPosition == AnimationPosition::AtSource) at = from;
    if (part._animationPosition == AnimationPosition::AtCenter || part._animationPosition == AnimationPosition::Unchanged) {
      at = PositionOf(copy);
    }
    if (i == 0 && animation.setPosToCenterOfTargets()) at = centre;
    engine::GameObject* holder = Part(gameObject().scene(), "Impact", copy);
    holder->transform().SetPosition(at);
    engine::GameObject* emitter = Emitter(holder, "", at);
    auto* impact = holder->AddComponent<ImpactParticle>();
    if (hasTarget && part._trackSource) impact->Track(targets[i]);
    // The impact shows when its projectile arrives.
    const std::string settingsPath = part._mainParticleSystem;
    if (!settingsPath.empty()) {
      if (auto settings = LoadParticleSettings(settingsPath)) {
        // The flight time is added to the part's own delay: 0.1 s after a 0.9 s flight starts at
        // 1.0 s. This must happen before the component is created from the settings.
        settings->startDelay += appearDelay;
        auto* particles = emitter->AddComponent<engine::ParticleSystem>(*settings);
        particles->Play();
        impact->Setup(particles);
      }
    }
    // The extra impact has no target, so it is drawn but not reported.
    if (hasTarget) impacts.push_back(impact);
  }
  if (const auto& appear = animation.appearParticle()) {
    engine::GameObject* shown = Emitter(copy, appear->_mainParticleSystem, appear->_setToSourcePos ? from : PositionOf(copy));
    if (appear->_lookAtTarget && !targets.empty()) shown->transform().LookAt(destinations.front());
  }
  if (animation.autoDestroy()) engine::GameObject::Destroy(copy, AUTO_DESTROY_DELAY);
  return delay;
}

// Parameters are taken by value because the routine outlives the call that starts it; references
// to the caller's locals would dangle after the wait.
engine::Routine VFXAnimator::IE_Impact(float delay, OnImpact onImpact, std::vector<ImpactParticle*> impacts) {
  co_await engine::WaitForSeconds(delay);
  if (onImpact) onImpact(impacts);
}

void VFXAnimator::PlayAnimation(VestrelCard* source, const std::vector<IDamageable*>& targets,
                                CardController* cardController, OnImpact onImpact) {
  PlayAnimation(source != nullptr ? &source->gameObject() : nullptr, source != nullptr ? source->skillToExecute() : nullptr,
                targets, cardController, std::move(onImpact));
}

void VFXAnimator::PlayAnimation(engine::GameObject* source, const ActiveSkillSO* activeSkill,
                                const std::vector<IDamageable*>& targets, CardController* cardController,
                                OnImpact onImpact) {
  // No skill gives an empty name, which GetTemplate turns into the empty effect, so onImpact still
  // comes.
  PlayTemplate(activeSkill != nullptr ? activeSkill->vfxAnimation() : std::string(), source, targets, cardController,
               std::move(onImpact));
}

void VFXAnimator::PlayTemplate(const std::string& name, engine::GameObject* source, const std::vector<IDamageable*>& targets,
                               CardController* cardController, OnImpact onImpact) {
  std::vector<ImpactParticle*> impacts;
  const float delay = Play(GetTemplate(name), source, targets, cardController, impacts);
  StartRoutine(IE_Impact(delay, std::move(onImpact), std::move(impacts)));
}

// Both effects start at once from the same source. Only the ranged attack sets the delay and
// supplies the impact parts; those of the rebound are drawn and then dropped from the report.
void VFXAnimator::PlayReboundAnimation(engine::GameObject* source, const std::vector<IDamageable*>& targets,
                                       CardController* cardController, OnImpact onImpact) {
  std::vector<ImpactParticle*> impacts;
  std::vector<ImpactParticle*> ignored;
  const float delay = Play(GetTemplate(_rangedAttackAnimation), source, targets, cardController, impacts);
  Play(GetTemplate(_reboundAnimation), source, targets, cardController, ignored);
  StartRoutine(IE_Impact(delay, std::move(onImpact), std::move(impacts)));
}

}  // namespace vestrel
