#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/OneShot.h"
#include "engine/routines/Routine.h"

namespace vestrel {

class InputBlocker;
class VestrelCard;

// Runs the battle's timed actions (plays, skills, queued draws, counter reactions, graveyard
// moves...) one at a time, each to its end, from three queues: the main queue in order of
// arrival, the front queue (reactions that go right after the running action) and the late queue
// (actions that wait until the main queue has drained). Every queued action holds one step of the
// scene's input block from the moment it is queued until it has run, so the player may act only
// when nothing is queued.
class BattleSequencer : public engine::Component {
public:
  // Whether the battle's result is decided: then the running action ends and nothing else starts.
  using BattleFinishedQuery = std::function<bool()>;
  // Resets the momentary creature states of both boards when a sequence has drained.
  using ResetMomentaryStates = std::function<void()>;

  void Setup(InputBlocker* inputBlocker, BattleFinishedQuery battleFinished,
             ResetMomentaryStates resetMomentaryStates = {});

  void AddRoutine(engine::Routine routine);
  void InsertRoutine(engine::Routine routine);
  void AddLateRoutine(engine::Routine routine);

  // True while the main queue holds an action (the running one stays in it until it has ended).
  bool isBusy() const { return !_routines.empty(); }
  bool isRunning() const { return _isRunning; }

  // A counter card reacts at most once per sequence.
  void SetCounterTriggered(const VestrelCard* counterCard);
  bool IsCounterAlreadyTriggered(const VestrelCard* counterCard) const;

  // Raised once when a whole sequence has drained, then emptied: a listener added while idle
  // waits for the end of the next sequence.
  engine::OneShot<> AllRoutinesFinished;

  // Queue lengths, for tests and the deadlock dump of a harness.
  int mainCount() const { return static_cast<int>(_routines.size()); }
  int frontCount() const { return static_cast<int>(_counterRoutines.size()); }
  int lateCount() const { return static_cast<int>(_lateRoutines.size()); }
  // Every action ever queued, in any queue.
  long long queuedTotal() const { return _queuedTotal; }

private:
  void Enqueue(std::deque<engine::Routine>& queue, engine::Routine routine);
  void StartLoop();
  bool BattleFinished() const;
  // Whether the loop has anything to do in the next frame: an action queued, or the battle over.
  bool HasWork() const;
  void InsertCounterRoutines();
  void Block();
  void Deblock();
  engine::Routine IE_SequenceRoutines();

  engine::Ref<InputBlocker> _inputBlocker;
  BattleFinishedQuery _battleFinished;
  ResetMomentaryStates _resetMomentaryStates;

  std::deque<engine::Routine> _routines;
  std::deque<engine::Routine> _counterRoutines;
  std::deque<engine::Routine> _lateRoutines;
  std::vector<const VestrelCard*> _countersTriggered;
  bool _isRunning = false;
  long long _queuedTotal = 0;
};

}  // namespace vestrel
