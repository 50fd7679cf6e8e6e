/*
 * Changes one card's level, copies and effects. AddCopiesOwned either stores the copies or, for a
 * locked card, goes through Upgrade to reach level 1. Changes to level, copies or effects end in
 * WriteBack, while the static NewCardUnlocked event tells listeners of unlocks and cleared marks
 * without saying which card it was.
 */
#include "game/saving/data/CardProgressData.h"

#include <cstdint>

#include <spdlog/spdlog.h>

#include "game/cards/CardSO.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/utilities/SaturatingInt.h"

namespace vestrel {

engine::Event<> CardProgressData::NewCardUnlocked;

CardProgressData::CardProgressData(std::string objectName, int level, int copiesOwned, int selectedEffectMaterialIndex,
                                   EffectFlags effectsPurchased)
    : _objectName(std::move(objectName)),
      _level(level),
      _copiesOwned(copiesOwned),
      _selectedEffectMaterialIndex(selectedEffectMaterialIndex),
      _effectsPurchased(effectsPurchased) {}

CardProgressData::CardProgressData(const CardSO& cardSO)
    : _objectName(cardSO.objectName()), _level(cardSO.unlockedByDefault() ? 1 : 0) {}

void CardProgressData::WriteBack() { SaveMaster::playerData().SaveProgressData(); }

bool CardProgressData::IsAtMaxCopies() const {
  const CardSO* cardSO = SOLibrary::GetCardSO(_objectName);
  if (cardSO == nullptr) {
    spdlog::error("CardProgressData: the library has no card \"{}\"; its copies are never at the maximum",
                  _objectName);
    return false;
  }
  const int maxLevel = cardSO->maxLevel();
  if (_level == maxLevel) {
    return true;
  }
  std::int64_t need = 0;
  // Adds up the steps still ahead: at level 3 of 5 these are the steps leaving 3 and 4. A level
  // above the maximum adds none, so the need stays 0 and the answer is true.
  for (int level = _level; level < maxLevel; ++level) {
    need += GlobalSettingsSO::CopiesNeededToLevelUp(level);
  }
  return _copiesOwned >= need;
}

void CardProgressData::AddCopiesOwned(int amount) {
  if (amount < 1) {
    // Nothing gained must not unlock a card (nor take copies away).
    spdlog::error("CardProgressData: {} copies of \"{}\" cannot be added", amount, _objectName);
    return;
  }
  _copiesOwned = SaturatingInt::Add(_copiesOwned, amount);
  // An unlocked card only gathers copies here; its level is raised by a separate call to Upgrade.
  if (_level != 0) {
    WriteBack();
    return;
  }
  // The mark is set before Upgrade so that its write-back includes it. The event comes last so
  // that listeners find the card at level 1 and already written back.
  _newlyUnlocked = true;
  Upgrade();
  NewCardUnlocked.Invoke();
}

void CardProgressData::Upgrade() {
  // The need belongs to the level being left, so it is read before the level goes up. If the step
  // from level 3 needs 10 copies, a card with 12 goes to level 4 and keeps 2.
  const std::int64_t need = GlobalSettingsSO::CopiesNeededToLevelUp(_level);
  _copiesOwned = SaturatingInt::Add(_copiesOwned, -need);
  _level = SaturatingInt::Add(_level, 1);
  WriteBack();
}

void CardProgressData::ResetNewlyUnlocked() {
  // The event fires even when the mark was already clear.
  _newlyUnlocked = false;
  NewCardUnlocked.Invoke();
}

void CardProgressData::SetSelectedEffect(int materialIndex) {
  if (materialIndex < -1 || materialIndex >= AMOUNT_OF_EFFECTS) {
    spdlog::error("CardProgressData: effect {} does not exist (-1 to {}); \"{}\" keeps effect {}", materialIndex,
                  AMOUNT_OF_EFFECTS - 1, _objectName, _selectedEffectMaterialIndex);
    return;
  }
  _selectedEffectMaterialIndex = materialIndex;
  WriteBack();
}

void CardProgressData::SetIsEffectPurchased(int materialIndex) {
  if (materialIndex < 0 || materialIndex >= AMOUNT_OF_EFFECTS) {
    spdlog::error("CardProgressData: effect {} does not exist (0 to {}); not bought for \"{}\"", materialIndex,
                  AMOUNT_OF_EFFECTS - 1, _objectName);
    return;
  }
  _effectsPurchased[static_cast<std::size_t>(materialIndex)] = true;
  WriteBack();
}

bool CardProgressData::GetIsEffectPurchased(int materialIndex) const {
  if (materialIndex < 0) {
    return true;
  }
  // Negative indexes have returned above, so the cast below cannot wrap.
  if (materialIndex >= static_cast<int>(_effectsPurchased.size())) {
    return false;
  }
  return _effectsPurchased[static_cast<std::size_t>(materialIndex)];
}

CardData CardProgressData::ToCardData() const { return {_objectName, _level, _selectedEffectMaterialIndex}; }

CardProgressFacts CardProgressData::facts() const {
  return {_level, _copiesOwned, _selectedEffectMaterialIndex, _newlyUnlocked};
}

}  // namespace vestrel
