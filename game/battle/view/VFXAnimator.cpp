/*
 * Turns a named effect template into a timed impact and, when there is an effects root, into drawn
 * particles. The public play methods look up the template with GetTemplate, pass it to Play and
 * start IE_Impact with the delay Play returns, which then calls the caller's callback. Play first
 * works out the delay from the battle objects' own places, then builds a copy under the root from
 * moving, impact and appear parts at the places where things are drawn. Templates and particle
 * settings are cached by name in this component, failures included, so each is looked up and
 * complained about once.
 */
#include "game/battle/view/VFXAnimator.h"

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
#include "engine/ui/Image.h"
#include "game/battle/view/ComponentEffectBattle.h"
#include "game/cards/ActiveSkillSO.h"
#include "game/cards/Utilities.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/Field.h"
#include "game/battle/view/Hand.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/battle/view/IDamageable.h"
#include "game/battle/view/VestrelCard.h"
#include "game/battle/kinds/targets/TargetDefinition.h"
#include "game/battle/view/vfx/EarthShatterVFX.h"
#include "game/battle/view/vfx/EffectSound.h"
#include "game/battle/view/vfx/EnrageBorderParticle.h"
#include "game/battle/view/vfx/ImpactParticle.h"
#include "game/battle/view/vfx/MagmaEruptionAnimation.h"
#include "game/battle/view/vfx/MovingParticle.h"
#include "game/battle/view/vfx/PlayedVFXAnimation.h"
#include "game/battle/view/vfx/ReforgeAnimation.h"
#include "game/battle/view/vfx/SolarFlareFlame.h"

namespace vestrel {

namespace {

// An enrage border on something without a size of its own: a card's size.
constexpr engine::Vector2 ENRAGE_BORDER_SIZE{240.0f, 336.0f};

// A missing object counts as the world origin here, whereas DrawnPosition falls back to the
// animator's own place.
engine::Vector3 PositionOf(const engine::GameObject* object) {
  return object != nullptr ? object->transform().position() : engine::Vector3::Zero();
}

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

// With an empty third name, GetTemplate makes the empty template in code from the current impact
// delay and loads no file for it.
void VFXAnimator::SetTemplateNames(std::string rangedAttack, std::string rebound, std::string empty) {
  _rangedAttackAnimation = std::move(rangedAttack);
  _reboundAnimation = std::move(rebound);
  _emptyAnimation = std::move(empty);
}

void VFXAnimator::SetVFXScale(float scale) {
  // Without an effects root the scale goes to the animator's own object.
  engine::GameObject* root = _effectsRoot != nullptr ? _effectsRoot : &gameObject();
  root->transform().SetLocalScale({scale, scale, 1.0f});
}

float VFXAnimator::VFXScaleFor(float heightToWidthRatio) {
  // A ratio of 2.8 gives 2.1 / 2.8 = 0.75, so the effects shrink as the screen gets narrower for
  // its height; a ratio of 2.1 or less gives 1.
  return heightToWidthRatio > MAX_ASPECT_RATIO ? MAX_ASPECT_RATIO / heightToWidthRatio : 1.0f;
}

// The reference points either at a cached template, which stays as long as this component, or at
// _empty, which the next fallback overwrites. Use it before asking for another template.
const VFXAnimation& VFXAnimator::GetTemplate(const std::string& name) {
  if (name.empty()) {
    if (_emptyAnimation.empty()) {
      _empty = VFXAnimation::Empty(_emptyImpactDelay);
      return _empty;
    }
    // The second call has a name that is not empty, so this goes one level deep at most.
    if (_emptyAnimation != name) return GetTemplate(_emptyAnimation);
  }
  auto found = _templates.find(name);
  if (found == _templates.end()) {
    // Read and parsed once per asset root, a miss included, so a battle neither asks the disk nor
    // parses a template again; a missing one is still told once per battle.
    const engine::Resources& resources = engine().resources();
    std::shared_ptr<const VFXAnimation> loaded = resources.Shared<VFXAnimation>(
        "VFXAnimation:" + name, [&resources, &name]() -> std::shared_ptr<const VFXAnimation> {
          auto json = resources.LoadSharedJson(TEMPLATE_FOLDER + name + ".json");
          if (!json) return nullptr;
          std::optional<VFXAnimation> read = VFXAnimation::FromJson(name, *json);
          return read ? std::make_shared<const VFXAnimation>(std::move(*read)) : nullptr;
        });
    // Warns only when the file itself cannot be loaded; one that loads but is rejected by FromJson
    // gives no warning here.
    if (!loaded && !resources.LoadSharedJson(TEMPLATE_FOLDER + name + ".json")) {
      spdlog::warn("VFXAnimator: no effect template \"{}{}\"; the effect lands after the default delay",
                   TEMPLATE_FOLDER, name);
    }
    // A miss is stored as a null pointer, so the next request finds the entry and neither loads
    // nor warns again.
    found = _templates.emplace(name, std::move(loaded)).first;
  }
  if (found->second) return *found->second;
  // Rebuilt on each fallback, so a delay changed through SetImpactDelay counts from the next play,
  // even for a name already known to be missing.
  _empty = VFXAnimation::Empty(_emptyImpactDelay);
  return _empty;
}

// Failures are cached as null, so the error is logged once per path. The settings are returned as
// a copy, which lets Emitter change the start delay without altering the cached ones for later
// effects.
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

// Creates a part at a world position and starts its particles. An empty or unreadable path still
// gives a placed object, but without a particle system, so callers that fetch one from it must
// cope with finding none.
engine::GameObject* VFXAnimator::Emitter(engine::GameObject* parent, const std::string& settingsPath, engine::Vector3 at,
                                         float startDelay) {
  engine::GameObject* object = Part(gameObject().scene(), settingsPath.empty() ? "Part" : settingsPath, parent);
  object->transform().SetPosition(at);
  if (settingsPath.empty()) return object;
  if (auto settings = LoadParticleSettings(settingsPath)) {
    // The delay is added to the template's own: settings that wait 0.2 s on a projectile arriving
    // after 0.5 s start emitting at 0.7 s.
    settings->startDelay += startDelay;
    auto* particles = object->AddComponent<engine::ParticleSystem>(*settings);
    particles->Play();
  }
  return object;
}

// Picks the world position for one impact part. The index may equal the number of targets, for the
// extra part that plays without a target, so destinations[index] is read only after hasTarget is
// checked. Cases that lack what they need fall back to the target's destination or to the centre
// of all targets.
engine::Vector3 VFXAnimator::ImpactPosition(const VFXAnimation& animation, std::size_t index,
                                            const std::vector<IDamageable*>& targets,
                                            const std::vector<engine::Vector3>& destinations, engine::Vector3 from,
                                            engine::Vector3 copyPosition, const ActiveSkillSO* activeSkill,
                                            CardController* cardController) const {
  const VFXAnimation::ImpactParticle& part = animation.impactParticles()[index];
  const bool hasTarget = index < targets.size();
  std::vector<engine::Vector3> targetPositions;
  // A null target counts as standing at the animator's own place, and so pulls the centre towards
  // it.
  for (IDamageable* target : targets) targetPositions.push_back(DrawnPosition(target != nullptr ? target->viewObject() : nullptr));
  const engine::Vector3 centre = targetPositions.empty() ? copyPosition : Utilities::GetCenterPosition(targetPositions);
  // The template's centring overrides the part's own position kind, but only for the first impact
  // part; later parts still follow theirs.
  if (index == 0 && animation.setPosToCenterOfTargets()) return centre;
  switch (part._animationPosition) {
    case AnimationPosition::AtCenter:
    case AnimationPosition::Unchanged:
      return copyPosition;
    case AnimationPosition::AtSource:
      return from;
    case AnimationPosition::AtFieldCenter:
      // The target definition works out the centre from the acting side's controller. Effects
      // played without a skill, such as those from PlayTemplate, use the centre of the targets
      // instead.
      if (activeSkill != nullptr && activeSkill->targetDefinition() != nullptr && cardController != nullptr) {
        return activeSkill->targetDefinition()->GetTargetsCenterPosition(ComponentEffectBattle(nullptr, cardController));
      }
      return centre;
    case AnimationPosition::AtColumnCenter:
      // Between the target and the acting side's creature in the same column.
      if (hasTarget && cardController != nullptr && cardController->otherCardController() != nullptr) {
        auto* card = dynamic_cast<const VestrelCard*>(targets[index]);
        const Field* enemy = cardController->otherCardController()->allyField();
        const int column = card != nullptr && enemy != nullptr ? enemy->GetCreatureIndex(card) : -1;
        const VestrelCard* own = column >= 0 && cardController->allyField() != nullptr
                                     ? cardController->allyField()->GetCreatureVestrelCard(column)
                                     : nullptr;
        if (own != nullptr) return (DrawnPosition(own->viewObject()) + destinations[index]) * 0.5f;
      }
      return hasTarget ? destinations[index] : centre;
    case AnimationPosition::AtTargets:
      break;
  }
  return hasTarget ? destinations[index] : centre;
}

// Adds the behaviour a template part asks for beyond plain particles. It reads the part's world
// position at the start, so the part must be in its final place before this is called.
void VFXAnimator::AddSpecialPart(const VFXAnimation::SpecialPart& special, engine::GameObject& part,
                                 PlayedVFXAnimation& played, const IDamageable* target) {
  using Kind = VFXAnimation::SpecialKind;
  engine::Scene& scene = gameObject().scene();
  const engine::Vector3 at = part.transform().position();
  switch (special.kind) {
    case Kind::MagmaEruption: {
      engine::GameObject* cracks = Emitter(&part, special._loopingCracks, at);
      engine::GameObject* blast = Emitter(&part, special._explosion, at);
      // The cracks are passed as an object and the blast as its particle system, which is missing
      // when the blast's settings could not be read.
      part.AddComponent<MagmaEruptionAnimation>()->Setup(&played.gameObject(),
                                                         blast->GetComponent<engine::ParticleSystem>(), cracks,
                                                         special._explosionSound);
      break;
    }
    case Kind::EarthShatter:
      part.AddComponent<EarthShatterVFX>()->Setup(special._audioClip);
      break;
    case Kind::EnrageBorder: {
      engine::GameObject* border = Part(scene, "Enrage Border", &part);
      const engine::RectTransform* rect = target != nullptr && target->viewObject() != nullptr
                                              ? target->viewObject()->rectTransform()
                                              : nullptr;
      // Takes the size of the target's view so the border fits around it. Only the width is
      // tested, so a view of zero width gets the default card size.
      const engine::Vector2 size = rect != nullptr && rect->sizeDelta().x > 0.0f ? rect->sizeDelta() : ENRAGE_BORDER_SIZE;
      border->rectTransform()->SetSizeDelta(size);
      auto* image = border->AddComponent<engine::Image>();
      image->SetTexturePath(special._sprite);
      // The border lies over the card, and as a raycast target it would catch the taps meant for
      // it.
      image->SetRaycastTarget(false);
      border->AddComponent<EnrageBorderParticle>()->Setup(image);
      break;
    }
    case Kind::Reforge:
      part.AddComponent<ReforgeAnimation>()->Setup(&played);
      break;
    case Kind::SolarFlareFlame:
      part.AddComponent<SolarFlareFlame>()->Setup(&played, special.scaleSpeed, special.shrinkDelay);
      break;
  }
}

// Asks the resolver first; when that is unset or has no answer for this object, the object's own
// place is used.
engine::Vector3 VFXAnimator::DrawnPosition(const engine::GameObject* object) const {
  if (object == nullptr) return PositionOf(&gameObject());
  if (_viewPosition) {
    if (const auto drawn = _viewPosition(*object)) return *drawn;
  }
  return PositionOf(object);
}

// Fills impacts only when an effects root is set; without one the caller's list stays empty and
// just the delay comes back. With no source, the effect starts from the animator itself.
float VFXAnimator::Play(const VFXAnimation& animation, engine::GameObject* source, const ActiveSkillSO* activeSkill,
                        const std::vector<IDamageable*>& targets, CardController* cardController,
                        std::vector<ImpactParticle*>& impacts) {
  engine::Vector3 from = source != nullptr ? PositionOf(source) : PositionOf(&gameObject());
  // Where each target's parts go: the target, or the opposing hand for effects aimed at it.
  std::vector<engine::Vector3> destinations;
  const Hand* enemyHand = cardController != nullptr && cardController->otherCardController() != nullptr
                              ? cardController->otherCardController()->hand()
                              : nullptr;
  for (IDamageable* target : targets) {
    // An effect aimed at the opposing hand gives every target the same destination. The list keeps
    // one entry per target, so it can be indexed like targets.
    destinations.push_back(animation.targetEnemyHand() && enemyHand != nullptr ? PositionOf(&enemyHand->gameObject())
                                                                               : PositionOf(target));
  }
  const float delay = animation.ImpactDelay(from, destinations);
  // Headless: the timing is all there is; nothing is built.
  if (_effectsRoot == nullptr) return delay;

  // The window draws the copy's parts where it shows the battle's objects; the copy goes with its root.
  const engine::Vector3 timedFrom = from;
  const std::vector<engine::Vector3> timedDestinations = destinations;
  from = DrawnPosition(source != nullptr ? source : &gameObject());
  for (std::size_t i = 0; i < targets.size(); ++i) {
    destinations[i] = animation.targetEnemyHand() && enemyHand != nullptr
                          ? DrawnPosition(&enemyHand->gameObject())
                          : DrawnPosition(targets[i] != nullptr ? targets[i]->viewObject() : nullptr);
  }
  engine::Scene& scene = gameObject().scene();
  engine::GameObject* copy = Part(scene, "VFX " + animation.name(), _effectsRoot);
  auto* played = copy->AddComponent<PlayedVFXAnimation>();
  played->Setup(animation.name());
  _lastPlayed = played;
  const auto& moving = animation.movingParticles();
  const auto& impactParts = animation.impactParticles();
  for (std::size_t i = 0; i < impactParts.size(); ++i) {
    const VFXAnimation::ImpactParticle& part = impactParts[i];
    const bool hasTarget = i < targets.size();
    // Impact part i belongs to target i, and targets beyond the last part get none. With 2 targets
    // and 4 parts, parts 0 and 1 play, part 2 plays only if the template always plays an impact,
    // and part 3 is never reached.
    if (!hasTarget && !(i == targets.size() && animation.alwaysPlayImpact())) break;
    // Stays 0 when no moving particle has this index, so the impact then shows without waiting for
    // a flight.
    float appearDelay = 0.0f;
    if (hasTarget && i < moving.size()) {
      const VFXAnimation::MovingParticle& flying = moving[i];
      // Timed by the battle's own places; drawn between the shown ones.
      appearDelay = flying.ArrivalTime(engine::Vector3::Distance(timedFrom, timedDestinations[i]));
      // It emits from the moment it sets off.
      engine::GameObject* projectile = Emitter(copy, flying._mainParticleSystem, from, flying._startDelay);
      if (flying._lookAtTarget) projectile->transform().LookAt(destinations[i]);
      // The arrival time includes the wait before setting off, so the wait is taken out of the
      // flight: arriving at 0.7 s after a 0.2 s wait leaves 0.5 s of movement.
      projectile->AddComponent<MovingParticle>()->PlayAndMoveToTarget(
          from, destinations[i], appearDelay - flying._startDelay, flying._startDelay,
          projectile->GetComponent<engine::ParticleSystem>());
    }
    IDamageable* target = hasTarget ? targets[i] : nullptr;
    const engine::Vector3 at =
        ImpactPosition(animation, i, targets, destinations, from, PositionOf(copy), activeSkill, cardController);
    // Each part under a holder of its own, so a lasting mark that ends takes only itself away.
    engine::GameObject* holder = Part(scene, "Impact", Part(scene, "Impact Holder", copy));
    holder->transform().SetPosition(at);
    auto* impact = holder->AddComponent<ImpactParticle>();
    // The impact shows when its projectile arrives.
    engine::GameObject* emitter = Emitter(holder, part._mainParticleSystem, at, appearDelay);
    impact->Setup(emitter->GetComponent<engine::ParticleSystem>(), emitter);
    // At the source the part is put back at the source after an aspect change; elsewhere at its target.
    engine::GameObject* anchor = part._animationPosition == AnimationPosition::AtSource ? source
                                 : target != nullptr                                     ? target->viewObject()
                                                                                         : nullptr;
    impact->SetViewPositionResolver(_viewPosition);
    impact->Play(part, at, anchor, target, part._lookAtTarget);
    // This overrides whatever position kind the part has, and it comes before AddSpecialPart,
    // which places its emitters by the holder's position.
    if (animation.targetEnemyHand() && enemyHand != nullptr) holder->transform().SetPosition(DrawnPosition(&enemyHand->gameObject()));
    if (part._special) AddSpecialPart(*part._special, *holder, *played, target);
    // The appear clip is started right away, even while a projectile is still flying. The impact
    // clip waits for the arrival plus its own offset: 0.5 s and 0.1 s make 0.6 s.
    EffectSound::Play(part._onAppearClip);
    if (!part._onImpactClip.empty()) impact->PlayClipAfter(appearDelay + part._audioImpactDelay, part._onImpactClip);
    played->AddImpactParticle(impact);
    // The extra part is drawn and tracked by the copy, but it is not reported, so the callback's
    // list holds only parts that belong to a target.
    if (hasTarget) impacts.push_back(impact);
  }
  // The appear part is made once per copy, not per target. Facing the opposing hand takes
  // precedence over facing the first target.
  if (const auto& appear = animation.appearParticle()) {
    engine::GameObject* shown = Emitter(copy, appear->_mainParticleSystem, appear->_setToSourcePos ? from : PositionOf(copy));
    if (animation.targetEnemyHand() && enemyHand != nullptr) {
      shown->transform().LookAt(DrawnPosition(&enemyHand->gameObject()));
    } else if (appear->_lookAtTarget && !targets.empty()) {
      shown->transform().LookAt(destinations.front());
    }
    if (appear->_special) AddSpecialPart(*appear->_special, *shown, *played, targets.empty() ? nullptr : targets.front());
  }
  played->Play(cardController);
  // Watched frame by frame, not timed: the window's copies add no wake to a battle.
  if (animation.autoDestroy() || impacts.empty()) {
    // A copy that reported no impact parts also goes by time, even if its template does not
    // destroy itself.
    played->DestroyAfter(AUTO_DESTROY_DELAY);
  } else {
    // Here the copy has to outlast a fixed time, since a reported impact may be a lasting mark
    // that ends later.
    played->SetDestroyWhenPartsGone(true);
  }
  return delay;
}

// The parameters are taken by value because the routine runs on after the play method has
// returned; references to that method's locals would dangle. The callback may be empty.
engine::Routine VFXAnimator::IE_Impact(float delay, OnImpact onImpact, std::vector<ImpactParticle*> impacts) {
  co_await engine::WaitForSeconds(delay);
  if (onImpact) onImpact(impacts);
}

void VFXAnimator::PlayAnimation(VestrelCard* source, const std::vector<IDamageable*>& targets,
                                CardController* cardController, OnImpact onImpact) {
  // Without a source card there is neither an object nor a skill, so the empty template plays from
  // the animator's place.
  PlayAnimation(source != nullptr ? &source->gameObject() : nullptr, source != nullptr ? source->skillToExecute() : nullptr,
                targets, cardController, std::move(onImpact));
}

void VFXAnimator::PlayAnimation(engine::GameObject* source, const ActiveSkillSO* activeSkill,
                                const std::vector<IDamageable*>& targets, CardController* cardController,
                                OnImpact onImpact) {
  std::vector<ImpactParticle*> impacts;
  // No skill means an empty name, which GetTemplate turns into the empty template, so the impact
  // is still reported after a delay.
  const std::string name = activeSkill != nullptr ? activeSkill->vfxAnimation() : std::string();
  const float delay = Play(GetTemplate(name), source, activeSkill, targets, cardController, impacts);
  StartRoutine(IE_Impact(delay, std::move(onImpact), std::move(impacts)));
}

void VFXAnimator::PlayTemplate(const std::string& name, engine::GameObject* source, const std::vector<IDamageable*>& targets,
                               CardController* cardController, OnImpact onImpact) {
  std::vector<ImpactParticle*> impacts;
  // No skill is passed on, so it affects only where a part placed at the field centre goes.
  const float delay = Play(GetTemplate(name), source, nullptr, targets, cardController, impacts);
  StartRoutine(IE_Impact(delay, std::move(onImpact), std::move(impacts)));
}

void VFXAnimator::PlayReboundAnimation(engine::GameObject* source, const std::vector<IDamageable*>& targets,
                                       CardController* cardController, OnImpact onImpact) {
  std::vector<ImpactParticle*> impacts;
  std::vector<ImpactParticle*> ignored;
  // Both without a skill; only the first reports the impact.
  const float delay = Play(GetTemplate(_rangedAttackAnimation), source, nullptr, targets, cardController, impacts);
  // The rebound's delay is dropped and its parts go to a list nobody reads, so the callback runs
  // once, at the ranged attack's impact.
  Play(GetTemplate(_reboundAnimation), source, nullptr, targets, cardController, ignored);
  StartRoutine(IE_Impact(delay, std::move(onImpact), std::move(impacts)));
}

const std::string& VFXAnimator::AvatarTemplateName(AvatarVFXType type) const {
  switch (type) {
    case AvatarVFXType::RestoreMana:
      return _restoreManaAnimation;
    case AvatarVFXType::RestoreEnergy:
      return _restoreEnergyAnimation;
    case AvatarVFXType::RestoreHealth:
      return _restoreHealthAnimation;
    case AvatarVFXType::LoseHealth:
      break;
  }
  // Losing health leaves the switch to end here, and so would a value outside the listed ones.
  return _loseHealthAnimation;
}

// The names are not checked here; one without a template shows up only when it is first played.
void VFXAnimator::SetAvatarTemplateNames(std::string restoreMana, std::string restoreEnergy, std::string restoreHealth,
                                         std::string loseHealth) {
  _restoreManaAnimation = std::move(restoreMana);
  _restoreEnergyAnimation = std::move(restoreEnergy);
  _restoreHealthAnimation = std::move(restoreHealth);
  _loseHealthAnimation = std::move(loseHealth);
}

void VFXAnimator::PlayAvatarAnimation(AvatarVFXType avatarVFXAnimation, HeroAvatar& heroAvatar, OnImpact onImpact) {
  std::vector<ImpactParticle*> impacts;
  // The portrait is both the source and the only target, so a projectile has no distance to cover.
  // With no controller, nothing is redirected to a hand, and parts placed by field or column
  // centre end up at the portrait.
  const std::vector<IDamageable*> targets{&heroAvatar};
  const float delay =
      Play(GetTemplate(AvatarTemplateName(avatarVFXAnimation)), &heroAvatar.gameObject(), nullptr, targets, nullptr, impacts);
  StartRoutine(IE_Impact(delay, std::move(onImpact), std::move(impacts)));
}

}  // namespace vestrel
