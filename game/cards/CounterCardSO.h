#pragma once

#include <span>
#include <string>

#include "game/cards/CardSO.h"
#include "game/battle/kinds/TriggerType.h"
#include "game/content/AssetReference.h"

namespace vestrel {

class EffectBattle;
// A counter card: set face down, it fires its active skill when the other side does what its
// trigger names. Costs neither energy nor mana. It answers the battle's trigger questions itself;
// each question takes the facts of the moment that its trigger reads.
class CounterCardSO : public CardSO {
public:
  static constexpr float SAME_COUNTER_PRIORITY_OFFSET = -5.0f;

  // What an after-skill question needs to know of one target of the attack.
  struct TargetFacts {
    bool isHeroAvatar = false;
    bool isDeadOrNull = false;
  };

  void Read(DefinitionReader& reader) override;
  void ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) override;

  TriggerType triggerType() const { return _triggerType; }

  int maxLevel() const override;
  // As a spell, then -5 when this is the counter the side set last.
  float priority(int ownCreatureCount, const CardSO* lastCounterSet, RandomSource& random) const override;
  using CardSO::priority;
  // Useful only while the side has no counter set.
  bool PlayingIsUseful(const EffectBattle& battle, bool sideHasCounter) const override;
  const ActiveSkillSO* activeSkill() const override { return _activeSkill.get(); }
  CardType cardType() const override { return CardType::Counter; }
  engine::Color backgroundColor() const override;
  std::string sortingName() const override { return "3" + objectName(); }

  // Before an enemy creature's skill runs: attacker is the attacking creature's record (its pending
  // skill is the skill asked about), firstTargetIsHero whether the skill's first target is a hero
  // portrait, counterRecord this counter card's own battle record.
  bool IsTriggeredBeforeCreatureSkill(const CardBattleData& attacker, bool firstTargetIsHero,
                                      const CardBattleData& counterRecord) const;
  // After an enemy creature's skill ran: the facts of its targets in order, and the number of
  // cards in the counter owner's hand.
  bool IsTriggeredAfterCreatureSkill(const CardBattleData& attacker, std::span<const TargetFacts> targets,
                                     int ownerHandCount) const;
  // Before an enemy spell takes effect; spell is the spell card's record.
  bool IsTriggeredBeforeSpellCast(const CardBattleData& spell) const;
  // After one of the owner's cards went to the graveyard; ownerBoardHasCreatures afterwards.
  bool IsTriggeredAfterAllyDeath(const CardBattleData& deadCard, bool ownerBoardHasCreatures) const;
  bool IsTriggeredAfterAllyRevive() const;
  bool IsTriggeredAfterEnemyRevive() const;

  // For tests and tools that build a card in code.
  void SetTriggerType(TriggerType triggerType) { _triggerType = triggerType; }
  void SetActiveSkill(const ActiveSkillSO* activeSkill) { _activeSkill.Set(activeSkill); }

  static constexpr auto Fields() {
    return std::tuple_cat(CardSO::Fields(),
                          std::tuple{MakeField("_triggerType", &CounterCardSO::_triggerType, &IsValidTriggerType),
                                     MakeField("_activeSkill", &CounterCardSO::_activeSkill, Required)});
  }

private:
  TriggerType _triggerType = TriggerType::None;
  AssetReference<ActiveSkillSO> _activeSkill;
};

}  // namespace vestrel
