#include "game/battle/view/HeroAvatar.h"

#include <algorithm>
#include <climits>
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
#include "game/utilities/Rounding.h"

namespace vestrel {

namespace {

int SaturatingAdd(int a, int b) { return static_cast<int>(std::clamp<long long>(1LL * a + b, INT_MIN, INT_MAX)); }

}  // namespace

void HeroAvatar::SetHeroData(bool isPlayer, GameMode gameMode, const MictlanRun* mictlanRun) {
  _hero = isPlayer ? CombatSettings::playerHero() : CombatSettings::enemyHero();
  _maxLifePoints = isPlayer ? CombatSettings::maxPlayerHeroLifePoints() : CombatSettings::maxEnemyHeroLifePoints();
  if (gameMode == GameMode::Mictlan && isPlayer && mictlanRun != nullptr) {
    _currentLifePoints = mictlanRun->currentLifePoints;
    _energy = mictlanRun->currentEnergy;
    _mana = mictlanRun->currentMana;
  } else {
    _currentLifePoints = _maxLifePoints;
    _energy = CombatSettings::startingEnergy();
    _mana = CombatSettings::startingMana();
  }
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

const ActiveSkillSO* HeroAvatar::heroSkill() const { return _hero != nullptr ? _hero->heroSkill() : nullptr; }

int HeroAvatar::healthPercentage() const {
  return Rounding::RoundQuotient(static_cast<float>(_currentLifePoints) * 100.0f, static_cast<float>(_maxLifePoints));
}

void HeroAvatar::ShowValueChanged(Value value, int amount) {
  AnyValueChanged.Invoke();
  ValueChangeShown.Invoke(value, amount);
}

void HeroAvatar::Animate(AvatarAnimation animation, std::function<void()> impact) {
  if (PlayAvatarAnimation) {
    PlayAvatarAnimation.Invoke(animation, std::move(impact));
  } else {
    impact();
  }
}

BattleEvents* HeroAvatar::Heard() const { return BattleEvents::Heard(*this); }

BattlePlace HeroAvatar::place() const {
  return BattlePlace::HeroOf(_assignedCardController == nullptr || _assignedCardController->isPlayer());
}

void HeroAvatar::ReportValue(Value value, int amount) {
  BattleEvents* events = Heard();
  if (events == nullptr) return;
  switch (value) {
    case Value::LifePoints: {
      // The life it has now goes along for the portrait's counter (outside the event's line).
      BattleEvent healed = BattleEvent::Healed(place(), {}, amount);
      healed.now = _currentLifePoints;
      events->Raise(healed);
      break;
    }
    case Value::Energy:
      events->Raise(BattleEvent::HeroChanged(place().player, BattleEvent::HeroValue::Energy, amount, _energy));
      break;
    case Value::Mana:
      events->Raise(BattleEvent::HeroChanged(place().player, BattleEvent::HeroValue::Mana, amount, _mana));
      break;
  }
}

void HeroAvatar::Add(Value value, int& field, int cap, int amount, bool showVFX, AvatarAnimation animation) {
  field = std::min(SaturatingAdd(field, amount), cap);
  // Reported also for a hidden portrait: its values change all the same.
  ReportValue(value, amount);
  if (!isShown()) return;
  // The number shows what was asked for, not the gain after the cap.
  auto show = [this, value, amount] {
    ShowValueChanged(value, amount);
    CounterChanged.Invoke(value);
  };
  if (showVFX) {
    Animate(animation, show);
  } else {
    show();
  }
}

void HeroAvatar::AddEnergy(int amount, bool showVFX) {
  Add(Value::Energy, _energy, CombatSettings::maxEnergy(), amount, showVFX, AvatarAnimation::RestoreEnergy);
}

void HeroAvatar::AddMana(int amount, bool showVFX) {
  Add(Value::Mana, _mana, CombatSettings::maxMana(), amount, showVFX, AvatarAnimation::RestoreMana);
}

void HeroAvatar::RestoreHealth(int amount, bool showVFX) {
  Add(Value::LifePoints, _currentLifePoints, _maxLifePoints, amount, showVFX, AvatarAnimation::RestoreHealth);
}

void HeroAvatar::RemoveEnergy(int amount) {
  if (amount == 0) return;
  _energy = SaturatingAdd(_energy, -amount);
  ReportValue(Value::Energy, -amount);
  ShowValueChanged(Value::Energy, -amount);
  CounterChanged.Invoke(Value::Energy);
}

void HeroAvatar::RemoveMana(int amount) {
  if (amount == 0) return;
  _mana = SaturatingAdd(_mana, -amount);
  ReportValue(Value::Mana, -amount);
  ShowValueChanged(Value::Mana, -amount);
  CounterChanged.Invoke(Value::Mana);
  ManaSpent.Invoke(amount);
}

void HeroAvatar::SetManaDefense(int effectAmount, std::function<void()> manaDefenseEnded) {
  const bool was = _manaDefenseEffectAmount > 0;
  _manaDefenseEffectAmount = effectAmount;
  _manaDefenseEnded = std::move(manaDefenseEnded);
  const bool is = _manaDefenseEffectAmount > 0;
  if (was == is) return;
  BattleEvents* events = Heard();
  if (events == nullptr) return;
  if (is) {
    events->Raise(BattleEvent::Set(place(), {}, BattleEvent::State::ManaShield));
  } else {
    events->Raise(BattleEvent::Ended(place(), {}, BattleEvent::State::ManaShield));
  }
}

void HeroAvatar::SetProtectionActive(int amountOfRounds, ImpactParticle* protectAnimation) {
  const bool was = _roundsProtected > 0;
  _roundsProtected = SaturatingAdd(amountOfRounds, 1);
  if (BattleEvents* events = Heard(); events != nullptr && !was && _roundsProtected > 0) {
    events->Raise(BattleEvent::Set(place(), {}, BattleEvent::State::Protection));
  }
  // A second protection replaces the first's mark.
  if (ImpactParticle* previous = _tenochProtectAnimation.get(); previous != nullptr && previous != protectAnimation) {
    previous->DestroyAnimation(0.0f);
  }
  _tenochProtectAnimation = protectAnimation;
}

ImpactParticle* HeroAvatar::protectAnimation() const { return _tenochProtectAnimation.get(); }

void HeroAvatar::EndProtection() {
  _roundsProtected = 0;
  if (BattleEvents* events = Heard()) events->Raise(BattleEvent::Ended(place(), {}, BattleEvent::State::Protection));
  if (ImpactParticle* mark = _tenochProtectAnimation.get()) mark->DestroyAnimation(0.0f);
  _tenochProtectAnimation.Reset();
  ProtectionRemoved.Invoke();
}

void HeroAvatar::TakeTrapDamage(int damage) {
  Animate(AvatarAnimation::LoseHealth, [this, damage] {
    int taken = damage;
    TakeDamage(taken, DamageType::TrueDamage);
  });
}

engine::Routine HeroAvatar::IE_After(float seconds, std::function<void()> then) {
  co_await engine::WaitForSeconds(seconds);
  if (then) then();
}

void HeroAvatar::PlayScale(engine::Vector3 to, std::function<void()> animationCompleted) {
  engine::GameObject* node = _avatarParent.get() != nullptr ? _avatarParent.get() : &gameObject();
  // The picture scales in the window; the wait is a routine's, so a battle without one waits alike.
  if (node->activeInHierarchy()) engine::Tweens::For(*this).Scale(node->transform(), to, SCALE_ANIM_DURATION);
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

void HeroAvatar::DecreaseRoundsProtected() {
  if (_roundsProtected <= 0) return;
  --_roundsProtected;
  if (_roundsProtected <= 0) EndProtection();
}

int HeroAvatar::ApplyManaDefense(int damage) {
  const int perPoint = _manaDefenseEffectAmount;
  const int available = std::max(_mana, 0);
  // The fewest points whose absorption covers the hit, at most the mana there is.
  int spent = 0;
  if (damage > 0) {
    const long long needed = (1LL * damage + perPoint - 1) / perPoint;
    spent = static_cast<int>(std::min<long long>(needed, available));
  }
  const int remaining = static_cast<int>(std::max<long long>(1LL * damage - 1LL * spent * perPoint, 0));
  if (spent == available) {
    // Copied first: the listener switches the defense off, which drops the stored callback.
    std::function<void()> ended = _manaDefenseEnded;
    if (ended) ended();
  }
  RemoveMana(spent);
  return remaining;
}

bool HeroAvatar::TakeDamage(int& amount, DamageType damageType) {
  BattleEvent::Hit hit = BattleEvent::Hit::Dealt;
  if (_roundsProtected > 0) {
    amount = 0;  // one hit ends the protection, however many rounds were left
    hit = BattleEvent::Hit::Blocked;
    EndProtection();
  } else if (_manaDefenseEffectAmount > 0) {
    const int asked = amount;
    amount = ApplyManaDefense(amount);
    if (amount < asked) hit = BattleEvent::Hit::Absorbed;
  }
  // Damage never heals.
  amount = std::max(amount, 0);
  const bool wasAlive = _currentLifePoints > 0;
  _currentLifePoints = SaturatingAdd(_currentLifePoints, -amount);
  DamageShown.Invoke(amount);
  BattleEvents* events = Heard();
  if (events != nullptr) {
    BattleEvent damaged = BattleEvent::Damaged(place(), {}, amount, damageType, hit);
    damaged.now = std::max(_currentLifePoints, 0);
    events->Raise(damaged);
  }
  if (_currentLifePoints <= 0) {
    _currentLifePoints = 0;
    if (events != nullptr && wasAlive) events->Raise(BattleEvent::Defeated(place().player));
    AvatarDefeated.Invoke();
  }
  if (damageType != DamageType::TrueDamage && amount > 0) TookDirectDamage.Invoke();
  AnyValueChanged.Invoke();
  CounterChanged.Invoke(Value::LifePoints);
  return _currentLifePoints <= 0;
}

bool HeroAvatar::TakeFixedDamage(int amount, DamageType damageType) { return TakeDamage(amount, damageType); }

void HeroAvatar::TakeCombatDamage(VestrelCard& attacker, CardController* cardController, ImpactParticle* impactParticle,
                                  CombatEffectFinished combatEffectFinished, AttackFinished attackFinished) {
  auto finish = [&attacker, cardController, combatEffectFinished, attackFinished](bool damageWasDealt) {
    if (attackFinished) attackFinished(attacker, cardController, combatEffectFinished, damageWasDealt);
  };
  if (ThrowBackArmedHit(attacker, impactParticle, [finish] { finish(false); })) return;
  // No slayer doubling and no passive modifiers against a hero.
  int amount = attacker.cardBattleData() != nullptr ? attacker.cardBattleData()->currentAttackPower() : 0;
  TakeDamage(amount, DamageType::CombatDamage);
  finish(amount > 0);
}

void HeroAvatar::LoseHealthPercentage(int percentage, CombatEffectFinished combatEffectFinished) {
  if (!isShown()) {
    // Nothing to lose on a hidden portrait; the caller still learns the effect is over.
    if (combatEffectFinished) combatEffectFinished();
    return;
  }
  const int damage =
      Rounding::RoundProduct(static_cast<float>(percentage), static_cast<float>(_maxLifePoints), 0.01f);
  Animate(AvatarAnimation::LoseHealth, [this, damage, combatEffectFinished] {
    int taken = damage;
    TakeDamage(taken, DamageType::TrueDamage);
    if (combatEffectFinished) combatEffectFinished();
  });
}

}  // namespace vestrel
