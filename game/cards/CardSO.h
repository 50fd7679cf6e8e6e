#pragma once

#include <string>
#include <tuple>

#include "engine/math/Color.h"
#include "game/cards/CardType.h"
#include "game/cards/CombatStyle.h"
#include "game/cards/Rarity.h"
#include "game/content/DataAsset.h"
#include "game/content/FieldEntry.h"
#include "game/localisation/CardTextLocalisedString.h"
#include "game/localisation/LocalisedString.h"

namespace vestrel {

class EffectBattle;
class ActiveSkillSO;
class CardBattleData;
class PassiveSkillSO;
class RandomSource;

// A card definition: creature, spell or counter. Identified everywhere by its object name; never
// changes at run time (what varies per card lives in its records). The kinds answer the game's
// questions about a card through the overridable operations below.
class CardSO : public DataAsset {
public:
  void Read(DefinitionReader& reader) override;

  const LocalisedString& cardName() const { return _cardNameLocStr; }
  const std::string& artwork() const { return _artwork; }
  Rarity rarity() const { return _rarity; }
  bool useBrightEffects() const { return _useBrightEffects; }
  bool unlockedByDefault() const { return _unlockedByDefault; }
  bool isPlayable() const { return _isPlayable; }

  virtual int maxLevel() const;
  virtual int energyCost() const;
  virtual int manaCost() const;
  // How much the computer opponent wants to play the card now (the highest is played first).
  // The side is given by its creature count on the board and the counter it set last.
  virtual float priority(int ownCreatureCount, const CardSO* lastCounterSet, RandomSource& random) const;
  float priority(int ownCreatureCount, const CardSO* lastCounterSet) const;
  virtual int maxHealth(int level) const;
  virtual int attackPower(int level) const;
  // sideHasCounter: the side's board has a counter set.
  virtual bool PlayingIsUseful(const EffectBattle& battle, bool sideHasCounter) const;
  virtual const ActiveSkillSO* activeSkill() const;
  virtual const ActiveSkillSO* creatureSkill1() const;
  virtual const ActiveSkillSO* creatureSkill2() const;
  virtual const PassiveSkillSO* passiveSkill() const;
  virtual CombatStyle combatStyle() const;
  virtual CardType cardType() const = 0;
  virtual engine::Color backgroundColor() const = 0;
  // Card lists sort by this: creatures, then spells, then counters, each by object name.
  virtual std::string sortingName() const = 0;

  // The active skill's card text for the battle card (source may be absent); an empty key without one.
  CardTextLocalisedString GetEffectDescription(const CardBattleData* source, bool includeColoredText) const;
  LocalisedString GetCreatureSkill1Name() const;
  LocalisedString GetCreatureSkill2Name() const;
  CardTextLocalisedString GetPassiveSkillDescription(int level, bool includeColoredText) const;
  // Whether the player's copy can be upgraded, from its progress (level 0 = not owned): below
  // maxLevel and with the copies the step needs. Gold plays no part.
  bool IsUpgradeable(int progressLevel, int copiesOwned) const;
  // The same questions about the player's own progress on this card (CardProgressReader); a card
  // without progress is locked, not newly unlocked and not upgradeable.
  bool IsUnlocked() const;
  bool IsNewlyUnlocked() const;
  bool IsUpgradeable() const;

  // The fields every card kind reads; each kind lists these first, then its own.
  static constexpr auto Fields() {
    return std::tuple{MakeField("_cardNameLocStr", &CardSO::_cardNameLocStr),
                      MakeField("_artwork", &CardSO::_artwork),
                      MakeField("_rarity", &CardSO::_rarity, &IsValidRarity),
                      MakeField("_useBrightEffects", &CardSO::_useBrightEffects),
                      MakeField("_unlockedByDefault", &CardSO::_unlockedByDefault),
                      MakeField("_isPlayable", &CardSO::_isPlayable)};
  }

private:
  LocalisedString _cardNameLocStr;
  std::string _artwork;
  Rarity _rarity = Rarity::Common;
  bool _useBrightEffects = false;
  bool _unlockedByDefault = false;
  bool _isPlayable = true;
};

}  // namespace vestrel
