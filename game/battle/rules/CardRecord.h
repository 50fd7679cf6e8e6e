#pragma once

#include <memory>

namespace vestrel {

class CardBattleData;

// One card's battle record as the battle's state holds it. A copy is a copy of the record (a state
// copied for a replay or a peer shares nothing with the live one) and two records are equal when
// their values are. The record keeps its address while it moves between the state's lists, so a
// rule that works on it across waits (a skill, a graveyard move) still finds it.
class CardRecord {
public:
  CardRecord() = default;
  explicit CardRecord(std::shared_ptr<CardBattleData> record) : _record(std::move(record)) {}
  // A new record with record's values.
  static CardRecord CopyOf(const CardBattleData& record);

  CardRecord(const CardRecord& other);
  CardRecord& operator=(const CardRecord& other);
  CardRecord(CardRecord&&) noexcept = default;
  CardRecord& operator=(CardRecord&&) noexcept = default;
  ~CardRecord();

  CardBattleData* get() const { return _record.get(); }
  CardBattleData& operator*() const { return *_record; }
  CardBattleData* operator->() const { return _record.get(); }
  explicit operator bool() const { return _record != nullptr; }
  // For a rule that must keep the record while it waits, after the state may have let it go.
  const std::shared_ptr<CardBattleData>& shared() const { return _record; }

  // By value; two empty records are equal.
  bool operator==(const CardRecord& other) const;

private:
  std::shared_ptr<CardBattleData> _record;
};

}  // namespace vestrel
