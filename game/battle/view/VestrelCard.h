#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "engine/events/Event.h"
#include "game/battle/rules/BattleEvent.h"
#include "game/battle/rules/BattleEventSink.h"
#include "game/battle/rules/CardRecord.h"
#include "game/battle/view/CardDisplayMode.h"
#include "game/battle/view/IDamageable.h"
#include "game/battle/view/ShownHit.h"

namespace vestrel {

class ActiveSkillSO;
class CardBattleData;
class CardController;
class CardRules;
class CardSO;
class ImpactParticle;

// A card in the battle: a board slot, a hand place, the top of a pile. It shows the card's battle
// record (none for an empty view); its hits, heals, momentary states, death and rebound are
// CardRules on that record and the armed rebound of its place, which it calls and whose reports it
// hands on to the battle's events (naming the place where it stands) and shows: the states' marks,
// the floating numbers, the events below that a card face observes. It also reports its own
// destruction to its side. No outcome depends on the view, so the battle runs the same without one.
class VestrelCard : public engine::Component, public IDamageable, private BattleEventSink {
public:
  // The frost melts this long after the end of the turn takes the freeze.
  static constexpr float FROST_DESTROY_DELAY = 5.0f;

  // A copy (of a view template) is an empty view: records, sides and listeners are never copied.
  std::unique_ptr<Component> Clone() const override { return std::make_unique<VestrelCard>(); }

  // A board slot's view shows the record of its place in the battle's state (BindPlace) and owns
  // none: handing it a record puts the record in that place, and clearing it empties the place.
  // Another view (a hand place, a preview, a travel) shows the record it is handed.
  // rebound: the place's armed rebound, which the view arms and throws back from then on.
  void BindPlace(CardRecord& place, int& rebound);
  const CardRecord* boundPlace() const { return _place; }
  // Shows the record face up without a click handler.
  void SetCardBattleData(std::shared_ptr<CardBattleData> cardBattleData);
  void SetCardBattleData(std::shared_ptr<CardBattleData> cardBattleData, bool faceDown,
                         std::function<void(VestrelCard&)> onCardClicked);
  // Face up, in the given display mode (the piles show their cards this way).
  void SetCardBattleData(std::shared_ptr<CardBattleData> cardBattleData, std::function<void(VestrelCard&)> onCardClicked,
                         CardDisplayMode displayMode);
  // Drops the record and the click handler and hides the view's object.
  void RemoveCardData();
  bool isFaceDown() const { return _faceDown; }
  void SetFaceDown(bool faceDown);
  CardDisplayMode displayMode() const { return _displayMode; }
  void SetDisplayMode(CardDisplayMode displayMode);
  const std::string& backsideSprite() const { return _backsideSprite; }
  void SetBacksideSprite(std::string sprite) { _backsideSprite = std::move(sprite); }
  // The mark of a card the player can act with (yellow) or of a selection (green); a face draws it.
  void SetHighlighted(bool state, bool useGreenColor);
  bool isHighlighted() const { return _highlighted; }
  bool highlightUsesGreen() const { return _highlightGreen; }
  // Whether a tap may pick the card: a target choice makes every living creature unselectable and
  // then its candidates selectable; a face darkens the card while it is not.
  void SetSelectable(bool selectable);
  bool isSelectable() const { return _selectable; }
  // A tap on the card: a candidate of a target choice answers only the choice (OnCardSelected);
  // otherwise the click handler given with the record, if any, runs.
  void Click();
  bool hasClickHandler() const { return static_cast<bool>(_onCardClicked); }
  // Holds no record, has nothing wired and is hidden: what RemoveCardData leaves.
  bool isCleared() const;
  CardBattleData* cardBattleData() const { return Held().get(); }
  const std::shared_ptr<CardBattleData>& sharedCardBattleData() const { return Held(); }

  void AssignCardController(CardController* cardController) { _assignedCardController = cardController; }
  CardController* assignedCardController() const { return _assignedCardController; }

  const CardSO* cardSO() const;
  const ActiveSkillSO* skillToExecute() const;
  bool isAnimating() const { return _isAnimating; }
  void SetIsAnimating(bool value) { _isAnimating = value; }

  // IDamageable
  engine::GameObject* viewObject() const override { return &gameObject(); }
  int currentHealth() const override;
  int maxHealth() const override;
  int healthPercentage() const override;
  void RestoreHealth(int amount, bool showVFX) override;
  bool TakeFixedDamage(int amount, DamageType damageType) override;
  using IDamageable::TakeCombatDamage;
  void TakeCombatDamage(VestrelCard& attacker, CardController* cardController, ImpactParticle* impactParticle,
                        CombatEffectFinished combatEffectFinished, AttackFinished attackFinished) override;
  void LoseHealthPercentage(int percentage, CombatEffectFinished combatEffectFinished) override;
  bool IsDeadOrNull() const override;
  bool IsAnimating() const override { return _isAnimating; }

  // States set by combat effects; an empty or dead view ignores them where noted in the source.
  // The effect part given with a state (may be none) is its lasting mark, ended with the state; a
  // new mark of the same state replaces the old one.
  void SetHealth(int amount);
  void Freeze(ImpactParticle* impactParticle = nullptr);
  void SetGuardActive(ImpactParticle* impactParticle = nullptr);
  void SetSkillIgnored();
  void SetEnraged(int amount, ImpactParticle* impactParticle = nullptr);
  void RemoveEnraged();
  void ProtectFromSpells(ImpactParticle* impactParticle = nullptr);
  void SetSilenced(bool isSpell);

  // The marks: the defend stance's (start of turn), the spell protection's and the frost (end of
  // turn), the enrage's.
  void RemoveStartTurnAnimations();
  void RemoveEndTurnAnimations();
  void RemoveEnragedAnimation();
  ImpactParticle* magicBarrierAnimation() const;
  ImpactParticle* frostTrapAnimation() const;
  ImpactParticle* guardAnimation() const;
  ImpactParticle* enragedAnimation() const;

  void ResetStartTurnState();
  // Ends with DestroyCard(false) when a temporary creature's turns to live ran out.
  void ResetEndTurnState();
  // The end of a sequence: the states that last one sequence go.
  void ResetMomentaryState();
  // Raises CardDestroyed; the view keeps its record and the listener takes it over.
  void DestroyCard(bool allowOnDeathEffect);

  // One listener each, assigned by the owner.
  engine::Callback<VestrelCard&, bool> CardDestroyed;
  engine::Callback<VestrelCard&> OnCardSelected;
  engine::Callback<> ClickedForTutorialTask;

  // What a card face observes: the damage a hit dealt or its miss, the health a heal gave back.
  engine::Event<ShownHit> DamageShown;
  engine::Event<int> HealingShown;
  engine::Event<> StatsChanged;
  engine::Event<> HighlightChanged;
  engine::Event<> SelectableChanged;
  // The defend stance was consumed or reset: its effect goes.
  engine::Event<> GuardRemoved;
  // Raised after a combat hit (also a miss or a blocked one) with the attacker, and after fixed
  // damage on a creature that was alive: the passive skills hook in here.
  engine::Event<VestrelCard&, VestrelCard&> BattleDamageTaken;
  engine::Event<VestrelCard&> FixedDamageTaken;

private:
  const std::shared_ptr<CardBattleData>& Held() const { return _place != nullptr ? _place->shared() : _cardBattleData; }
  void Hold(std::shared_ptr<CardBattleData> record);
  // The rules on record (the held one unless given) and the rebound this view keeps.
  CardRules Rules(CardBattleData* record);
  CardRules Rules();
  // BattleEventSink: each report goes on to the battle's events and is shown; a hit in progress
  // runs its passive-skill hooks around its report (below).
  void Report(const BattleEvent& event) override;
  void HandOn(const BattleEvent& event);

  // The hit the rules are taking now, for the hooks its report runs: a fixed hit's hook before the
  // number (on a creature that was alive), a combat hit's after it.
  struct Taking {
    enum class Kind { Nothing, Fixed, Combat };
    Kind kind = Kind::Nothing;
    bool wasAlive = false;
    VestrelCard* attacker = nullptr;
  };
  static void KeepMark(engine::Ref<ImpactParticle>& handle, ImpactParticle* mark);
  static void EndMark(engine::Ref<ImpactParticle>& handle, float delay);

  CardRecord* _place = nullptr;
  // The record shown by a view bound to no place.
  std::shared_ptr<CardBattleData> _cardBattleData;
  std::function<void(VestrelCard&)> _onCardClicked;
  std::string _backsideSprite;
  CardDisplayMode _displayMode = CardDisplayMode::Normal;
  bool _faceDown = false;
  CardController* _assignedCardController = nullptr;
  bool _isAnimating = false;
  bool _highlighted = false;
  bool _highlightGreen = false;
  bool _selectable = true;
  Taking _taking;
  engine::Ref<ImpactParticle> _magicBarrierAnimation;
  engine::Ref<ImpactParticle> _frostTrapAnimation;
  engine::Ref<ImpactParticle> _guardAnimation;
  engine::Ref<ImpactParticle> _enragedAnimation;
};

}  // namespace vestrel
