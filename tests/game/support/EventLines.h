#pragma once

#include <string>
#include <vector>

#include "game/battle/rules/BattleEvent.h"
#include "game/battle/rules/BattleEventSink.h"

namespace vestrel::test {

// The event lines a rule reported, in order: what the bare-state rule tests compare.
class EventLines : public BattleEventSink {
public:
  void Report(const BattleEvent& event) override { lines.push_back(event.Text()); }
  std::vector<std::string> lines;
};

}  // namespace vestrel::test
