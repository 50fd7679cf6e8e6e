#pragma once

namespace vestrel {

struct BattleEvent;

// Where a rule reports what it did, at once and in order, while it works: a portrait that shows
// it and hands it on to the battle's events, or a test's list.
class BattleEventSink {
public:
  virtual ~BattleEventSink() = default;
  virtual void Report(const BattleEvent& event) = 0;
};

}  // namespace vestrel
