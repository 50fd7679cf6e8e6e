/*
 * Gives a shared record pointer value behaviour: copying clones the CardBattleData behind it, and
 * comparing looks at the values instead of the addresses.
 */
#include "game/battle/rules/CardRecord.h"

#include "game/cards/CardBattleData.h"

namespace vestrel {

CardRecord CardRecord::CopyOf(const CardBattleData& record) {
  return CardRecord(std::make_shared<CardBattleData>(record));
}

CardRecord::CardRecord(const CardRecord& other)
    : _record(other._record ? std::make_shared<CardBattleData>(*other._record) : nullptr) {}

CardRecord& CardRecord::operator=(const CardRecord& other) {
  if (this == &other) return *this;
  if (!other._record) {
    _record.reset();
  } else if (_record && _record.use_count() == 1) {
    // Written over in place: a state read again into the same object reuses its records' lists.
    *_record = *other._record;
  } else {
    // Reached when this holder is empty or its record is also held elsewhere; a new record leaves
    // that other holder's values untouched.
    _record = std::make_shared<CardBattleData>(*other._record);
  }
  return *this;
}

CardRecord::~CardRecord() = default;

bool CardRecord::operator==(const CardRecord& other) const {
  if (!_record || !other._record) return !_record && !other._record;
  return *_record == *other._record;
}

}  // namespace vestrel
