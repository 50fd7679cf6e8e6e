#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/cards/ActionNotPossibleReason.h"
#include "support/EngineHarness.h"

namespace vestrel {
class BattleSequencer;
class CardAnimator;
class CardController;
class HeroAvatar;
class IDamageable;
class InputBlocker;
class TargetSelector;
class VestrelCard;
class VFXAnimator;
class YourOpponentsTurnText;
}  // namespace vestrel

namespace vestrel::test {

// A headless battle scene built from the battle set-up (CombatSettings): the scene's input block,
// the sequencer and both hero portraits, on the engine harness's clock. The battle is over when a
// hero is defeated. Step it frame by frame or jump from wake to wake; after each action check
// Violations().
//
// With sides, both battle sides are built as the battle scene has them (board, piles, hand, card
// motions, effects, target choice, turn banner) and start on the first frame: the player's side
// is driven by script (Play, Skill, Draw, EndTurn, taps queued with Tap), the opponent's by a
// stand-in that runs the actions listed for its turn and then ends it.
class BattleHarness {
public:
  // Maximum clock jumps a settle may take before it reports a stuck battle.
  static constexpr int MAX_JUMPS = 100000;
  using OpponentAction = std::function<void(BattleHarness&)>;

  explicit BattleHarness(bool withSides = false);
  ~BattleHarness();

  bool battleFinished = false;
  int playerDefeats = 0;
  int enemyDefeats = 0;

  EngineHarness engine;
  InputBlocker* inputBlocker = nullptr;
  BattleSequencer* sequencer = nullptr;
  HeroAvatar* playerAvatar = nullptr;
  HeroAvatar* enemyAvatar = nullptr;

  CardController* player = nullptr;
  CardController* enemy = nullptr;
  CardAnimator* cardAnimator = nullptr;
  VFXAnimator* vfxAnimator = nullptr;
  TargetSelector* targetSelector = nullptr;
  YourOpponentsTurnText* banner = nullptr;

  // Called at every step of RunUntilPlayerMayAct, to watch the battle between the actions.
  std::function<void()> observer;
  // The opponent's actions by its turn number (from 1); a turn not listed ends at once.
  std::map<int, std::vector<OpponentAction>> opponentTurns;
  // Off when something else plays the opponent's side (the computer opponent): the script then
  // leaves its turns alone.
  bool opponentScripted = true;

  // Jumps until nothing is queued or running and the block is back at its base; false (with
  // Dump() telling where it stands) when that does not happen within maxJumps.
  bool Settle(int maxJumps = MAX_JUMPS);
  bool Idle() const;
  // With sides: the player's turn is on and nothing runs or blocks.
  bool PlayerMayAct() const;
  // Plays the opponent's turns and the queued taps until the player may act or the battle is over;
  // false when the battle stands still (a tap is awaited and none is queued, or the watchdog).
  bool RunUntilPlayerMayAct(int maxJumps = MAX_JUMPS);

  // The player's script. Each action runs until the player may act again and checks the
  // invariants; a refusal is returned (false, with the reason) and changes nothing.
  bool Play(const std::string& cardName, int slot = -1, ActionNotPossibleReason* refused = nullptr);
  bool Skill(int slot, bool firstSkill = true);
  bool Draw(ActionNotPossibleReason* refused = nullptr);
  bool EndTurn();
  // The next target the player taps when a choice is asked.
  void Tap(IDamageable* target) { taps.push_back(target); }

  VestrelCard* HandCard(CardController* side, const std::string& cardName) const;
  VestrelCard* Creature(CardController* side, int slot) const;

  // The battle's invariants that hold whenever the player may act; empty when all hold.
  std::vector<std::string> Violations() const;
  // Every violation seen after a script action, with the action.
  std::vector<std::string> broken;
  // Queues, block count and hero values, for a failure message.
  std::string Dump() const;

  // The block count when nothing is queued: the harness's own base.
  int baseBlock = 0;

private:
  bool AfterAction(const std::string& action);
  bool StepOpponent();

  std::deque<IDamageable*> taps;
  bool _stuckOnTap = false;
  int _opponentTurn = 0;
  std::size_t _opponentAction = 0;
};

}  // namespace vestrel::test
