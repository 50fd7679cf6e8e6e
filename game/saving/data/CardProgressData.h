#pragma once

#include <array>
#include <string>

#include "engine/events/Event.h"
#include "game/cards/CardData.h"
#include "game/cards/CardProgressReader.h"
#include "game/content/FieldEntry.h"

namespace vestrel {

class CardSO;

// The player's progress on one card: locked (level 0) or its level, the copies gathered towards
// the next level, the effects bought and the one shown. Every change but clearing the
// newly-unlocked mark writes the profile's progress back (PlayerData::SaveProgressData), which
// asks for a save.
class CardProgressData {
public:
  // Effects are indexes into the card settings' effect materials, at most this many.
  static constexpr int AMOUNT_OF_EFFECTS = 16;
  using EffectFlags = std::array<bool, AMOUNT_OF_EFFECTS>;

  CardProgressData() = default;
  CardProgressData(std::string objectName, int level, int copiesOwned, int selectedEffectMaterialIndex,
                   EffectFlags effectsPurchased);
  // Fresh: level 1 for a card unlocked by default, else locked; no copies, no effect.
  explicit CardProgressData(const CardSO& cardSO);

  // Whether more copies would be of no use: at the card's maximum level, or holding every copy
  // still needed to reach it (unlock included). A card the library does not know never is.
  bool IsAtMaxCopies() const;
  // Adds copies (amount at least 1); a locked card is unlocked by it and marked newly unlocked.
  void AddCopiesOwned(int amount);
  // One level up, spending the copies the step needs; the card editor checks the step first.
  void Upgrade();
  void ResetNewlyUnlocked();
  // -1 for none; other indexes outside the effect list are refused (logged).
  void SetSelectedEffect(int materialIndex);
  // Indexes 0 ... 15 only; others are refused (logged).
  void SetIsEffectPurchased(int materialIndex);
  // Any negative index (no effect) is owned; an index past the flags is not.
  bool GetIsEffectPurchased(int materialIndex) const;

  // The card as the player holds it: its name, level and selected effect.
  CardData ToCardData() const;
  CardProgressFacts facts() const;

  // A card was unlocked, or a newly-unlocked mark was cleared. Any number of listeners; clear it
  // between tests.
  static engine::Event<> NewCardUnlocked;

#define VESTREL_CARD_PROGRESS_DATA_FIELDS(FIELD)                                        \
  FIELD(std::string, objectName, {})                                                     \
  FIELD(int, level, 0, AtLeast(0))                                                       \
  FIELD(int, copiesOwned, 0, AtLeast(0))                                                 \
  FIELD(int, selectedEffectMaterialIndex, -1, Between(-1, AMOUNT_OF_EFFECTS - 1))        \
  FIELD(bool, newlyUnlocked, false)                                                      \
  FIELD(EffectFlags, effectsPurchased, {})
  VESTREL_RECORD_FIELDS(CardProgressData, VESTREL_CARD_PROGRESS_DATA_FIELDS);

  static void WriteBack();
};

}  // namespace vestrel
