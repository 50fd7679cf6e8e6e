/*
 * Runs changes to a hero's values through HeroRules and turns the events the rules report into
 * counters, floating numbers, animations and callbacks. SetHeroData fills the values and
 * AssignCardController moves them into the battle's state; both work through _values, so readers
 * follow the move. A change builds a HeroRules over those values with the portrait as its sink,
 * and Report forwards each event before showing it. How a value change is shown depends on
 * _showing, which gains, costs and hits set before the rule call and put back after it.
 */
#include "game/battle/view/HeroAvatar.h"

#include <utility>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/cards/ActiveSkillSO.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/HeroSO.h"
#include "game/battle/view/BattleEvents.h"
#include "game/battle/view/CardController.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/battle/view/VestrelCard.h"
#include "game/battle/view/vfx/ImpactParticle.h"

namespace vestrel {

void HeroAvatar::SetHeroData(bool isPlayer, GameMode gameMode, const MictlanRun* mictlanRun) {
  _hero = isPlayer ? CombatSettings::playerHero() : CombatSettings::enemyHero();
  const int maxLifePoints = isPlayer ? CombatSettings::maxPlayerHeroLifePoints() : CombatSettings::maxEnemyHeroLifePoints();
  int lifePoints = maxLifePoints;
  int energy = CombatSettings::startingEnergy();
  int mana = CombatSettings::startingMana();
  // The run replaces the current values only, not the maximum: with a maximum of 30 and a saved
  // 12, Begin gets 30 and 12.
  if (gameMode == GameMode::Mictlan && isPlayer && mictlanRun != nullptr) {
    lifePoints = mictlanRun->currentLifePoints;
    energy = mictlanRun->currentEnergy;
    mana = mictlanRun->currentMana;
  }
  // Runs for a missing hero too: the empty name it stores is half of what isShown() tests.
  HeroRules::Begin(held(), _hero != nullptr ? _hero->objectName() : std::string(), maxLifePoints, lifePoints, energy,
                   mana);
  // Leaves before the trigger, the name and the counters are touched, so a side without a hero
  // raises no redraw here.
  if (_hero == nullptr) {
    gameObject().SetActive(false);
    return;
  }
  _heroSkillTrigger = _hero->heroSkillTrigger();
  const bool namesShown = gameMode == GameMode::RealtimeDuel || gameMode == GameMode::BotFight;
  _playerName = !namesShown ? std::string()
                : isPlayer  ? CombatSettings::thisPlayerName()
                            : CombatSettings::otherPlayerName();
  CounterChanged.Invoke(Value::LifePoints);
  CounterChanged.Invoke(Value::Energy);
  CounterChanged.Invoke(Value::Mana);
}

void HeroAvatar::AssignCardController(CardController* cardController) {
  if (cardController == _assignedCardController) return;
  // Copied before _state is replaced: _values may point into the old state, and this portrait may
  // be its last owner.
  const BattleState::Hero current = values();
  _assignedCardController = cardController;
  // The portrait shares the state, so its values stay readable whichever object goes first.
  _state = cardController != nullptr ? cardController->sharedState() : nullptr;
  _playerSide = cardController == nullptr || cardController->isPlayer();
  if (_state) {
    _values = _playerSide ? &_state->player.hero : &_state->enemy.hero;
  } else {
    _values = &_unassigned;
  }
  // Overwrites whatever the new place held, so the values set so far win. With a null controller
  // they move back into _unassigned the same way.
  held() = current;
  // The rebound has to follow the values; otherwise it would still be kept in the place just left.
  KeepReboundIn(held().reboundDamage);
  if (_state) _unassigned = BattleState::Hero{};
}

bool HeroAvatar::onPlayerSide() const { return _playerSide; }

const ActiveSkillSO* HeroAvatar::heroSkill() const { return _hero != nullptr ? _hero->heroSkill() : nullptr; }

int HeroAvatar::healthPercentage() const { return HeroRules::HealthPercentage(values()); }

void HeroAvatar::ShowValueChanged(Value value, int amount) {
  AnyValueChanged.Invoke();
  ValueChangeShown.Invoke(value, amount);
}

// The impact carries the effect itself (a hit, a shown number), so it has to run even when no view
// listens. It must be callable, as it is not tested here.
void HeroAvatar::Animate(AvatarAnimation animation, std::function<void()> impact) {
  if (PlayAvatarAnimation) {
    PlayAvatarAnimation.Invoke(animation, std::move(impact));
  } else {
    impact();
  }
}

void HeroAvatar::Report(const BattleEvent& event) {
  if (BattleEvents* events = BattleEvents::Heard(*this)) events->Raise(event);
  switch (event.kind) {
    case BattleEvent::Kind::CardHealed:
      ShowValue(Value::LifePoints, event.amount);
      break;
    case BattleEvent::Kind::HeroValueChanged:
      ShowValue(event.value == BattleEvent::HeroValue::Energy ? Value::Energy : Value::Mana, event.amount);
      break;
    case BattleEvent::Kind::CardDamaged:
      // Shows only the hit's number; TakeDamage redraws the life counter once the rules have
      // returned.
      DamageShown.Invoke(event.amount);
      break;
    case BattleEvent::Kind::StateEnded:
      if (event.state == BattleEvent::State::Protection) {
        if (ImpactParticle* mark = _tenochProtectAnimation.get()) mark->DestroyAnimation(0.0f);
        _tenochProtectAnimation.Reset();
        ProtectionRemoved.Invoke();
      } else if (event.state == BattleEvent::State::ManaShield) {
        // The mana ran out under a hit: the owner takes the defense's mark away.
        std::function<void()> ended = std::move(_manaDefenseEnded);
        // Cleared before the call, so the callback can set up a new defense without having its own
        // callback wiped afterwards.
        _manaDefenseEnded = nullptr;
        if (ended) ended();
      }
      break;
    default:
      break;
  }
}

void HeroAvatar::ShownAs::Report(const BattleEvent& event) {
  // Swapped in for this one report and put back after, so a side's report arriving in the middle
  // of a gain or hit leaves that one's showing intact.
  const Showing before = std::exchange(_avatar._showing, _showing);
  _avatar.Report(event);
  _avatar._showing = before;
}

void HeroAvatar::ShowValue(Value value, int amount) {
  if (!_showing.gain) {
    ShowValueChanged(value, amount);
    CounterChanged.Invoke(value);
    // A cost arrives as a negative amount: paying 2 mana reports -2 and ManaSpent gets 2.
    if (value == Value::Mana && !_showing.spendingCounted) ManaSpent.Invoke(-amount);
    return;
  }
  // A hidden portrait's values change all the same; it only shows nothing.
  if (!isShown() || !gameObject().activeInHierarchy()) return;
  // The number shows what was asked for, not the gain after the cap.
  auto show = [this, value, amount] {
    ShowValueChanged(value, amount);
    CounterChanged.Invoke(value);
  };
  // _showing is read now, while the rule call is still running. The impact may land after it was
  // put back, so show works only with its copied value and amount.
  if (_showing.animated) {
    Animate(_showing.animation, show);
  } else {
    show();
  }
}

void HeroAvatar::Gain(Value value, int amount, bool showVFX, AvatarAnimation animation) {
  const Showing before = _showing;
  // Set before the rules run, because they report back into ShowValue during the call.
  _showing = Showing{true, showVFX, animation, false};
  HeroRules rules = Rules();
  switch (value) {
    case Value::LifePoints:
      rules.GainLife(amount);
      break;
    case Value::Energy:
      rules.GainEnergy(amount, CombatSettings::maxEnergy());
      break;
    case Value::Mana:
      rules.GainMana(amount, CombatSettings::maxMana());
      break;
  }
  _showing = before;
}

void HeroAvatar::AddEnergy(int amount, bool showVFX) {
  Gain(Value::Energy, amount, showVFX, AvatarAnimation::RestoreEnergy);
}

void HeroAvatar::AddMana(int amount, bool showVFX) { Gain(Value::Mana, amount, showVFX, AvatarAnimation::RestoreMana); }

void HeroAvatar::RestoreHealth(int amount, bool showVFX) {
  Gain(Value::LifePoints, amount, showVFX, AvatarAnimation::RestoreHealth);
}

void HeroAvatar::RemoveEnergy(int amount) {
  // A default Showing means a cost shown at once, even on a hidden portrait.
  const Showing before = std::exchange(_showing, Showing{});
  Rules().PayEnergy(amount);
  _showing = before;
}

void HeroAvatar::RemoveMana(int amount) {
  // spendingCounted stays false here, so ManaSpent is raised, unlike for a cost reported through
  // costReport().
  const Showing before = std::exchange(_showing, Showing{});
  Rules().PayMana(amount);
  _showing = before;
}

void HeroAvatar::SetManaDefense(int effectAmount, std::function<void()> manaDefenseEnded) {
  // The old callback goes first and the new one is stored only after the rule call, so an end
  // reported in between calls neither.
  _manaDefenseEnded = nullptr;
  Rules().SetManaDefense(effectAmount);
  _manaDefenseEnded = std::move(manaDefenseEnded);
}

void HeroAvatar::SetProtectionActive(int amountOfRounds, ImpactParticle* protectAnimation) {
  Rules().SetProtection(amountOfRounds);
  // A second protection replaces the first's mark.
  if (ImpactParticle* previous = _tenochProtectAnimation.get(); previous != nullptr && previous != protectAnimation) {
    previous->DestroyAnimation(0.0f);
  }
  // Passing the same mark again keeps it; passing none ends the previous mark and holds nothing.
  _tenochProtectAnimation = protectAnimation;
}

ImpactParticle* HeroAvatar::protectAnimation() const { return _tenochProtectAnimation.get(); }


void HeroAvatar::TakeTrapDamage(int damage) {
  Animate(AvatarAnimation::LoseHealth, [this, damage] {
    // TakeDamage writes the damage really taken into its argument, so it needs a variable of its
    // own.
    int taken = damage;
    TakeDamage(taken, DamageType::TrueDamage);
  });
}

// Both parameters are taken by value so that they live in the routine across the wait.
engine::Routine HeroAvatar::IE_After(float seconds, std::function<void()> then) {
  co_await engine::WaitForSeconds(seconds);
  if (then) then();
}

void HeroAvatar::PlayScale(engine::Vector3 to, std::function<void()> animationCompleted) {
  engine::GameObject* node = _avatarParent.get() != nullptr ? _avatarParent.get() : &gameObject();
  // The picture scales in the window; the wait is a routine's, so a battle without one waits alike.
  if (node->activeInHierarchy()) engine::Tweens::For(*this).Scale(node->transform(), to, SCALE_ANIM_DURATION);
  // Tests the portrait's own object, not the scaled node: the routine runs on this component, so
  // the callback comes even when only the picture is hidden.
  if (gameObject().activeInHierarchy()) {
    StartRoutine(IE_After(SCALE_ANIM_DURATION, std::move(animationCompleted)));
  } else if (animationCompleted) {
    // A hidden portrait cannot run routines; it has nothing to show, so it answers at once.
    animationCompleted();
  }
}

void HeroAvatar::PlayScaleUpAnimation(std::function<void()> animationCompleted) {
  PlayScale(SCALE_UP_VECTOR, std::move(animationCompleted));
}

void HeroAvatar::PlayScaleDownAnimation(std::function<void()> animationCompleted) {
  PlayScale({1.0f, 1.0f, 1.0f}, std::move(animationCompleted));
}

engine::Routine HeroAvatar::ActivateCombatEffects(std::vector<IDamageable*> targets, CardController* cardController,
                                                  std::vector<ImpactParticle*> impactParticles) {
  // The side runs the effects as for any skill (no source card), so what watches skills sees this one too.
  if (cardController == nullptr) co_return;
  co_await cardController->IE_ActivateCombatEffects(nullptr, heroSkill(), std::move(targets),
                                                     std::move(impactParticles));
}

void HeroAvatar::DecreaseRoundsProtected() { Rules().DecreaseRoundsProtected(); }

bool HeroAvatar::TakeDamage(int& amount, DamageType damageType) {
  // The mana a defense spends is a cost: shown at once.
  const Showing before = std::exchange(_showing, Showing{});
  // Works on the full hit; what the defenses leave of it comes back in hit.taken.
  const HeroRules::Hit hit = Rules().TakeDamage(amount, damageType);
  _showing = before;
  amount = hit.taken;
  // Defeat is announced before the redraw events, so its listener runs while the life counter
  // still shows the old number.
  if (hit.defeated) AvatarDefeated.Invoke();
  // Tested after amount was replaced: a hit of 3 that is wholly absorbed leaves 0 and does not
  // count as direct damage.
  if (damageType != DamageType::TrueDamage && amount > 0) TookDirectDamage.Invoke();
  AnyValueChanged.Invoke();
  CounterChanged.Invoke(Value::LifePoints);
  return hit.defeated;
}

// amount is a copy here, so the caller never sees how much was really taken.
bool HeroAvatar::TakeFixedDamage(int amount, DamageType damageType) { return TakeDamage(amount, damageType); }

void HeroAvatar::TakeCombatDamage(VestrelCard& attacker, CardController* cardController, ImpactParticle* impactParticle,
                                  CombatEffectFinished combatEffectFinished, AttackFinished attackFinished) {
  // Copies the callbacks but holds the attacker by reference, so the attacker must live until
  // finish has run.
  auto finish = [&attacker, cardController, combatEffectFinished, attackFinished](bool damageWasDealt) {
    if (attackFinished) attackFinished(attacker, cardController, combatEffectFinished, damageWasDealt);
  };
  // A hit thrown back deals nothing to this hero; finish goes along as the callback, so the attack
  // still ends, with no damage dealt.
  if (ThrowBackArmedHit(attacker, impactParticle, [finish] { finish(false); })) return;
  // No slayer doubling and no passive modifiers against a hero.
  int amount = attacker.cardBattleData() != nullptr ? attacker.cardBattleData()->currentAttackPower() : 0;
  TakeDamage(amount, DamageType::CombatDamage);
  // amount now holds the damage taken, so an absorbed attack reports false even from a strong
  // attacker.
  finish(amount > 0);
}

void HeroAvatar::LoseHealthPercentage(int percentage, CombatEffectFinished combatEffectFinished) {
  if (!isShown()) {
    // Nothing to lose on a hidden portrait; the caller still learns the effect is over.
    if (combatEffectFinished) combatEffectFinished();
    return;
  }
  // Fixed before the animation starts, so changes to the values before the impact do not alter the
  // loss.
  const int damage = HeroRules::PercentageOfMaxLife(values(), percentage);
  Animate(AvatarAnimation::LoseHealth, [this, damage, combatEffectFinished] {
    int taken = damage;
    TakeDamage(taken, DamageType::TrueDamage);
    if (combatEffectFinished) combatEffectFinished();
  });
}

}  // namespace vestrel
