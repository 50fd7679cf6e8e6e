#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "engine/events/Event.h"
#include "game/battle/kinds/HeroSkillTrigger.h"
#include "game/battle/view/AvatarVFXType.h"
#include "game/battle/rules/BattleEventSink.h"
#include "game/battle/rules/BattlePlace.h"
#include "game/battle/rules/BattleState.h"
#include "game/battle/rules/GameMode.h"
#include "game/battle/rules/HeroRules.h"
#include "game/battle/view/IDamageable.h"

namespace vestrel {

class ActiveSkillSO;
class BattleEvents;
class CardController;
class HeroSO;
class ImpactParticle;

// A side's hero portrait. Its values (life points, energy and mana, the two defences, an armed
// rebound) live in the battle's state and its rules are HeroRules; the portrait calls them, hands
// what they report on to the battle's events and shows it (the counters and floating numbers
// below follow those reports). A portrait outside a battle (the maze walk, a loose one in a test)
// keeps the values in a state of its own until a side takes it.
class HeroAvatar : public engine::Component, public IDamageable, private BattleEventSink {
public:
  // The armed rebound is one of the hero's values, wherever they are kept.
  HeroAvatar() { KeepReboundIn(_unassigned.reboundDamage); }
  enum class Value { LifePoints, Energy, Mana };
  // The avatar animations the portrait plays; a gain is shown and a percentage loss taken at their
  // impact.
  using AvatarAnimation = AvatarVFXType;
  static constexpr engine::Vector3 SCALE_UP_VECTOR{1.1f, 1.1f, 1.0f};
  static constexpr float SCALE_ANIM_DURATION = 0.25f;

  // The saved maze run's values for the player's portrait in the maze.
  struct MictlanRun {
    int currentLifePoints = 0;
    int currentEnergy = 0;
    int currentMana = 0;
  };

  // From the battle set-up; mictlanRun is read only for the player's portrait in the maze.
  void SetHeroData(bool isPlayer, GameMode gameMode, const MictlanRun* mictlanRun = nullptr);
  // The side's battle state holds the values from here on (the ones set so far move into it).
  void AssignCardController(CardController* cardController);
  CardController* assignedCardController() const { return _assignedCardController.get(); }

  const HeroSO* hero() const { return _hero; }
  // Whether the side has a hero in this battle (its name is in the state); a side without one keeps
  // a hidden portrait: its values change, it shows nothing. The rules ask this, so it reads the
  // values, not whether the portrait's object is shown: a hidden board decides nothing.
  bool isShown() const { return _hero != nullptr && !values().hero.empty(); }
  const ActiveSkillSO* heroSkill() const;
  HeroSkillTrigger heroSkillTrigger() const { return _heroSkillTrigger; }
  void SetHeroSkillTrigger(HeroSkillTrigger trigger) { _heroSkillTrigger = trigger; }
  // Shown on the name plate; empty when the mode shows none.
  const std::string& playerName() const { return _playerName; }

  // The hero's values: the side's part of the battle state (or the portrait's own before a side).
  // Inline: the computer and the board read them at every frame.
  const BattleState::Hero& values() const { return *_values; }
  int energy() const { return values().energy; }
  int mana() const { return values().mana; }
  int maxLifePoints() const { return values().maxLifePoints; }
  int currentLifePoints() const { return values().currentLifePoints; }
  int manaDefenseEffectAmount() const { return values().manaDefenseEffectAmount; }
  int roundsProtected() const { return values().roundsProtected; }

  void AddEnergy(int amount, bool showVFX);
  void AddMana(int amount, bool showVFX);
  // Where a side's rules (SideRules) report what they change in these values: handed on and shown
  // as the portrait's own restoration without animation, or as its own cost (whose mana the side
  // counts itself, so ManaSpent stays quiet).
  BattleEventSink& restorationReport() { return _restorationReport; }
  BattleEventSink& costReport() { return _costReport; }
  // The same for a change that shows nothing of its own (a protection's round passing).
  BattleEventSink& report() { return *this; }
  void RemoveEnergy(int amount);
  void RemoveMana(int amount);
  // effectAmount 0 with no callback switches the defense off.
  void SetManaDefense(int effectAmount, std::function<void()> manaDefenseEnded);
  // Up for the rest of this round and amountOfRounds more, unless a hit ends it first. The effect
  // part (may be none) is the protection's mark, ended with it.
  void SetProtectionActive(int amountOfRounds, ImpactParticle* protectAnimation = nullptr);
  ImpactParticle* protectAnimation() const;
  void DecreaseRoundsProtected();
  // amount is replaced by the damage really taken; true when the life points are at 0.
  bool TakeDamage(int& amount, DamageType damageType);
  // A maze trap: the lose-health animation, then the hit as true damage at its impact.
  void TakeTrapDamage(int damage);

  // The node scaled while the hero skill plays (the portrait's picture); without one the
  // portrait's own object.
  void SetAvatarParent(engine::GameObject* avatarParent) { _avatarParent = avatarParent; }
  // Scale the picture up around the hero skill, or back; the callback comes after
  // SCALE_ANIM_DURATION, with a view or without.
  void PlayScaleUpAnimation(std::function<void()> animationCompleted);
  void PlayScaleDownAnimation(std::function<void()> animationCompleted);
  // The hero skill's effects one after the other, each target with its effect part (none past the
  // end of impactParticles), each waited for.
  engine::Routine ActivateCombatEffects(std::vector<IDamageable*> targets, CardController* cardController,
                                        std::vector<ImpactParticle*> impactParticles);

  // IDamageable
  engine::GameObject* viewObject() const override { return &gameObject(); }
  int currentHealth() const override { return values().currentLifePoints; }
  int maxHealth() const override { return values().maxLifePoints; }
  int healthPercentage() const override;
  void RestoreHealth(int amount, bool showVFX) override;
  bool TakeFixedDamage(int amount, DamageType damageType) override;
  using IDamageable::TakeCombatDamage;
  void TakeCombatDamage(VestrelCard& attacker, CardController* cardController, ImpactParticle* impactParticle,
                        CombatEffectFinished combatEffectFinished, AttackFinished attackFinished) override;
  void LoseHealthPercentage(int percentage, CombatEffectFinished combatEffectFinished) override;
  bool IsDeadOrNull() const override { return values().currentLifePoints <= 0; }
  bool IsAnimating() const override { return false; }

  // One listener each, assigned by the owner.
  engine::Callback<> AvatarDefeated;
  engine::Callback<> TookDirectDamage;
  engine::Callback<int> ManaSpent;
  engine::Callback<> AnyValueChanged;
  // The portrait view plays the animation and calls impact when it lands; without a view the
  // impact comes at once.
  engine::Callback<AvatarAnimation, std::function<void()>> PlayAvatarAnimation;

  // What a portrait view observes: a value's change by an amount (+4, -2), the damage a hit dealt
  // to the portrait (0 too), a value to redraw.
  engine::Event<Value, int> ValueChangeShown;
  engine::Event<int> DamageShown;
  engine::Event<Value> CounterChanged;
  engine::Event<> ProtectionRemoved;

private:
  // How the value reports of the rule running now are shown: a gain as a floating number after
  // its animation (none: at once) and only on a shown portrait; a cost at once.
  struct Showing {
    bool gain = false;
    bool animated = false;
    AvatarAnimation animation = AvatarAnimation::RestoreHealth;
    bool spendingCounted = false;
  };
  // A report shown the one way it names.
  class ShownAs : public BattleEventSink {
  public:
    ShownAs(HeroAvatar& avatar, Showing showing) : _avatar(avatar), _showing(showing) {}
    void Report(const BattleEvent& event) override;

  private:
    HeroAvatar& _avatar;
    Showing _showing;
  };

  // The values to change (the public values() only reads them).
  BattleState::Hero& held() { return *_values; }
  bool onPlayerSide() const;
  HeroRules Rules() { return HeroRules(held(), onPlayerSide(), this); }
  // BattleEventSink: every report goes on to the battle's events (when someone listens) and to
  // what the portrait shows.
  void Report(const BattleEvent& event) override;
  void ShowValue(Value value, int amount);
  void Gain(Value value, int amount, bool showVFX, AvatarAnimation animation);
  void ShowValueChanged(Value value, int amount);
  void Animate(AvatarAnimation animation, std::function<void()> impact);
  void PlayScale(engine::Vector3 to, std::function<void()> animationCompleted);
  engine::Routine IE_After(float seconds, std::function<void()> then);

  const HeroSO* _hero = nullptr;
  // Weak: a portrait may outlive its side (the values stay readable through _state).
  engine::Ref<CardController> _assignedCardController;
  HeroSkillTrigger _heroSkillTrigger = HeroSkillTrigger::None;
  std::string _playerName;
  // The battle's state and the side in it once a side holds the portrait; until then the values
  // are the portrait's own.
  std::shared_ptr<BattleState> _state;
  bool _playerSide = true;
  BattleState::Hero _unassigned;
  // Where the values are now: in _state, or _unassigned.
  BattleState::Hero* _values = &_unassigned;
  Showing _showing;
  ShownAs _restorationReport{*this, Showing{true, false, AvatarAnimation::RestoreEnergy, false}};
  ShownAs _costReport{*this, Showing{false, false, AvatarAnimation::RestoreHealth, true}};
  std::function<void()> _manaDefenseEnded;
  engine::Ref<ImpactParticle> _tenochProtectAnimation;
  engine::Ref<engine::GameObject> _avatarParent;
};

}  // namespace vestrel
