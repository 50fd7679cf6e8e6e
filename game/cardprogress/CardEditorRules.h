#pragma once

namespace vestrel {

class CardProgressData;
class CardSO;
class ItemSO;

// The rules of the card editor over one card's progress record and the inventory: one level up for
// copies and gold (both read by the card's current level), souls of the card's rarity turned into
// copies one for one, effects bought for feathers and chosen. Each change that takes something from
// the inventory and gives something back is one change a save cannot split.
class CardEditorRules {
public:
  struct UpgradeState {
    bool atMaximum = false;
    int goldNeeded = 0;
    int copiesNeeded = 0;
    bool goldMet = false;
    bool copiesMet = false;
    bool canUpgrade = false;
    // The souls that would still help towards this level, limited by the souls owned.
    int maxSoulsToBeAdded = 0;
  };
  enum class Refusal { None, UnknownCard, AtMaximum, NotEnoughGold, NotEnoughCopies, NotEnoughSouls, NotOwned,
                       NoSuchEffect, NotEnoughFeathers };

  static UpgradeState Evaluate(const CardProgressData& progress);
  // Hero experience by the level before, the gold, then the level.
  static Refusal UpgradeCard(CardProgressData& progress);
  // Takes `amount` souls of the card's rarity and adds as many copies; at most maxSoulsToBeAdded.
  static Refusal AddSouls(CardProgressData& progress, int amount);
  static const ItemSO* SoulItemOf(const CardSO& card);
  // Owns the effect after its price was paid (the purchase button's callback).
  static Refusal GrantEffect(CardProgressData& progress, int materialIndex);
  // Pays the card settings' effect price in feathers and owns the effect, in one change.
  static Refusal BuyEffect(CardProgressData& progress, int materialIndex);
  // Only an owned effect (or -1, the plain artwork) can be chosen.
  static Refusal SelectEffect(CardProgressData& progress, int materialIndex);
};

}  // namespace vestrel
