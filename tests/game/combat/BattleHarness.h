#pragma once

#include <string>
#include <vector>

#include "support/EngineHarness.h"

namespace vestrel {
class BattleSequencer;
class HeroAvatar;
class InputBlocker;
}  // namespace vestrel

namespace vestrel::test {

// A headless battle scene built from the battle set-up (CombatSettings): the scene's input block,
// the sequencer and both hero portraits, on the engine harness's clock. The battle is over when a
// hero is defeated. Step it frame by frame or jump from wake to wake; after each action check
// Violations().
class BattleHarness {
public:
  // Maximum clock jumps a settle may take before it reports a stuck battle.
  static constexpr int MAX_JUMPS = 100000;

  BattleHarness();
  ~BattleHarness();

  bool battleFinished = false;
  int playerDefeats = 0;
  int enemyDefeats = 0;

  EngineHarness engine;
  InputBlocker* inputBlocker = nullptr;
  BattleSequencer* sequencer = nullptr;
  HeroAvatar* playerAvatar = nullptr;
  HeroAvatar* enemyAvatar = nullptr;

  // Jumps until nothing is queued or running and the block is back at its base; false (with
  // Dump() telling where it stands) when that does not happen within maxJumps.
  bool Settle(int maxJumps = MAX_JUMPS);
  bool Idle() const;
  // The battle's invariants that hold whenever the player may act; empty when all hold.
  std::vector<std::string> Violations() const;
  // Queues, block count and hero values, for a failure message.
  std::string Dump() const;

  // The block count when nothing is queued: the harness's own base.
  int baseBlock = 0;
};

}  // namespace vestrel::test
