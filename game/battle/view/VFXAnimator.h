#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "game/battle/view/AvatarVFXType.h"
#include "game/battle/view/vfx/VFXAnimation.h"

namespace engine {
class GameObject;
struct ParticleSettings;
}  // namespace engine

namespace vestrel {

class ActiveSkillSO;
class CardController;
class HeroAvatar;
class IDamageable;
class ImpactParticle;
class PlayedVFXAnimation;
class VestrelCard;


// Plays a skill's visual effect and reports its impact, when the skill's effects apply. The effect
// is a template (content under "Effects/", named by the skill); its timing depends only on the
// template and where the source and targets are, so it is the same with or without a window. With
// an effects root set (the battle window) the template's particles are drawn under it, and the
// impact parts go to the impact callback, one per target that got one.
class VFXAnimator : public engine::Component {
public:
  // Time from the start of an effect that flies nowhere to its impact.
  static constexpr float DEFAULT_IMPACT_DELAY = VFXAnimation::DEFAULT_IMPACT_DELAY;
  static constexpr const char* TEMPLATE_FOLDER = "Effects/";
  // How long a played copy stays when its template destroys itself.
  static constexpr float AUTO_DESTROY_DELAY = 10.0f;
  // The tallest screen shape the effects are drawn for at full size (height over width).
  static constexpr float MAX_ASPECT_RATIO = 2.1f;

  using OnImpact = std::function<void(const std::vector<ImpactParticle*>& impactParticles)>;

  // The card's skill about to run names the template.
  void PlayAnimation(VestrelCard* source, const std::vector<IDamageable*>& targets, CardController* cardController,
                     OnImpact onImpact);
  void PlayAnimation(engine::GameObject* source, const ActiveSkillSO* activeSkill, const std::vector<IDamageable*>& targets,
                     CardController* cardController, OnImpact onImpact);
  // A template by name (the empty one when none is named).
  void PlayTemplate(const std::string& name, engine::GameObject* source, const std::vector<IDamageable*>& targets,
                    CardController* cardController, OnImpact onImpact);
  // The thrown-back hit: the ranged attack and the rebound together; the first reports the impact.
  void PlayReboundAnimation(engine::GameObject* source, const std::vector<IDamageable*>& targets,
                            CardController* cardController, OnImpact onImpact);
  // From the portrait onto itself, without a skill or a side.
  void PlayAvatarAnimation(AvatarVFXType avatarVFXAnimation, HeroAvatar& heroAvatar, OnImpact onImpact);
  void SetImpactDelay(float seconds) { _emptyImpactDelay = seconds; }

  // The template by name; the empty one (logged once) for a name with no readable template.
  const VFXAnimation& GetTemplate(const std::string& name);
  void SetEffectsRoot(engine::GameObject* root) { _effectsRoot = root; }
  // Where the window draws a battle object (a card's face, a portrait) when that is not the
  // object's own place; none: its own place. Only the drawing follows it: an effect's times come
  // from the battle objects' own places, so they are the same with or without a window.
  using ViewPosition = std::function<std::optional<engine::Vector3>(const engine::GameObject& battleObject)>;
  void SetViewPositionResolver(ViewPosition resolver) { _viewPosition = std::move(resolver); }
  // The effects root's scale (x and y); the board's fitting sets it on very tall screens.
  void SetVFXScale(float scale);
  // The scale for a safe area that many times as high as wide: 2.1 / ratio above 2.1, else 1.
  static float VFXScaleFor(float heightToWidthRatio);
  // The template names for the animator's own effects.
  void SetTemplateNames(std::string rangedAttack, std::string rebound, std::string empty);
  void SetAvatarTemplateNames(std::string restoreMana, std::string restoreEnergy, std::string restoreHealth,
                              std::string loseHealth);
  const std::string& AvatarTemplateName(AvatarVFXType type) const;
  // The copy played last with an effects root (none without one): for tests and the demo scene.
  PlayedVFXAnimation* lastPlayed() const { return _lastPlayed.get(); }

private:
  // Returns the impact delay of the played copy.
  float Play(const VFXAnimation& animation, engine::GameObject* source, const ActiveSkillSO* activeSkill,
             const std::vector<IDamageable*>& targets, CardController* cardController,
             std::vector<ImpactParticle*>& impacts);
  engine::GameObject* Emitter(engine::GameObject* parent, const std::string& settingsPath, engine::Vector3 at,
                              float startDelay = 0.0f);
  void AddSpecialPart(const VFXAnimation::SpecialPart& special, engine::GameObject& part, PlayedVFXAnimation& played,
                      const IDamageable* target);
  engine::Vector3 DrawnPosition(const engine::GameObject* object) const;
  engine::Vector3 ImpactPosition(const VFXAnimation& animation, std::size_t index, const std::vector<IDamageable*>& targets,
                                 const std::vector<engine::Vector3>& destinations, engine::Vector3 from,
                                 engine::Vector3 copyPosition, const ActiveSkillSO* activeSkill,
                                 CardController* cardController) const;
  std::optional<engine::ParticleSettings> LoadParticleSettings(const std::string& path);
  engine::Routine IE_Impact(float delay, OnImpact onImpact, std::vector<ImpactParticle*> impacts);

  std::string _rangedAttackAnimation = "RangedAttack";
  std::string _reboundAnimation = "Rebound";
  std::string _emptyAnimation;
  std::string _restoreManaAnimation = "RestoreMana";
  std::string _restoreEnergyAnimation = "RestoreEnergy";
  std::string _restoreHealthAnimation = "RestoreHealth";
  std::string _loseHealthAnimation = "LoseHealth";
  engine::Ref<PlayedVFXAnimation> _lastPlayed;
  ViewPosition _viewPosition;
  float _emptyImpactDelay = DEFAULT_IMPACT_DELAY;
  engine::GameObject* _effectsRoot = nullptr;
  std::map<std::string, std::shared_ptr<const VFXAnimation>> _templates;
  std::map<std::string, std::shared_ptr<engine::ParticleSettings>> _particleSettings;
  VFXAnimation _empty = VFXAnimation::Empty(DEFAULT_IMPACT_DELAY);
};

}  // namespace vestrel
