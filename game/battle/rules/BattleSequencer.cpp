#include "game/battle/rules/BattleSequencer.h"

#include <algorithm>
#include <exception>
#include <iterator>

#include <spdlog/spdlog.h>

#include "game/ui/general/InputBlocker.h"

namespace vestrel {

void BattleSequencer::Setup(InputBlocker* inputBlocker, BattleFinishedQuery battleFinished,
                            ResetMomentaryStates resetMomentaryStates) {
  _inputBlocker = inputBlocker;
  _battleFinished = std::move(battleFinished);
  _resetMomentaryStates = std::move(resetMomentaryStates);
}

void BattleSequencer::AddRoutine(engine::Routine routine) { Enqueue(_routines, std::move(routine)); }

void BattleSequencer::InsertRoutine(engine::Routine routine) { Enqueue(_counterRoutines, std::move(routine)); }

void BattleSequencer::AddLateRoutine(engine::Routine routine) { Enqueue(_lateRoutines, std::move(routine)); }

void BattleSequencer::Enqueue(std::deque<engine::Routine>& queue, engine::Routine routine) {
  queue.push_back(std::move(routine));
  ++_queuedTotal;
  Block();
  // Any queue starts the loop: a reaction queued before the first main action would otherwise
  // wait, unstarted and holding its block, until something is added to the main queue.
  StartLoop();
}

void BattleSequencer::StartLoop() {
  if (_isRunning) return;
  if (!gameObject().activeInHierarchy()) {
    // Routines cannot start on an inactive object; the next enqueue tries again.
    spdlog::warn("BattleSequencer: queued while inactive; the loop starts with the next action queued when active");
    return;
  }
  _isRunning = true;
  StartRoutine(IE_SequenceRoutines());
}

bool BattleSequencer::BattleFinished() const { return _battleFinished && _battleFinished(); }

bool BattleSequencer::HasWork() const {
  return !_routines.empty() || !_counterRoutines.empty() || !_lateRoutines.empty() || BattleFinished();
}

void BattleSequencer::InsertCounterRoutines() {
  if (_counterRoutines.empty()) return;
  _routines.insert(_routines.begin(), std::make_move_iterator(_counterRoutines.begin()),
                   std::make_move_iterator(_counterRoutines.end()));
  _counterRoutines.clear();
}

void BattleSequencer::Block() {
  if (InputBlocker* blocker = _inputBlocker.get()) blocker->BlockInput();
}

void BattleSequencer::Deblock() {
  if (InputBlocker* blocker = _inputBlocker.get()) blocker->DeblockInput();
}

void BattleSequencer::SetCounterTriggered(const VestrelCard* counterCard) { _countersTriggered.push_back(counterCard); }

bool BattleSequencer::IsCounterAlreadyTriggered(const VestrelCard* counterCard) const {
  return std::find(_countersTriggered.begin(), _countersTriggered.end(), counterCard) != _countersTriggered.end();
}

engine::Routine BattleSequencer::IE_SequenceRoutines() {
  _isRunning = true;
  while (!BattleFinished()) {
    InsertCounterRoutines();
    // A late action queued while idle has no running action to wait for.
    if (_routines.empty() && !_lateRoutines.empty()) {
      std::move(_lateRoutines.begin(), _lateRoutines.end(), std::back_inserter(_routines));
      _lateRoutines.clear();
    }
    if (!_routines.empty()) {
      // The action stays at the head (moved out, its slot kept) so isBusy holds while it runs.
      engine::Routine current = std::move(_routines.front());
      try {
        co_await current;
      } catch (const std::exception& e) {
        // A failed action still ends: its block is released and the battle goes on.
        spdlog::error("BattleSequencer: a battle action failed: {}", e.what());
      } catch (...) {
        spdlog::error("BattleSequencer: a battle action failed");
      }
      _routines.pop_front();
      Deblock();
      InsertCounterRoutines();
      if (_routines.empty() && !_lateRoutines.empty()) {
        std::move(_lateRoutines.begin(), _lateRoutines.end(), std::back_inserter(_routines));
        _lateRoutines.clear();
      }
      if (_routines.empty()) {
        if (_resetMomentaryStates) _resetMomentaryStates();
        _countersTriggered.clear();
        AllRoutinesFinished.Invoke();
      }
    }
    if (HasWork()) {
      co_await engine::NextFrame{};
    } else {
      // Idle: asked in each frame's step, where the loop would have looked for work, without
      // resuming it.
      const auto workArrived = [this] { return HasWork(); };
      co_await engine::WaitUntil(workArrived);
    }
  }
  // Stopped for the battle's end: what is queued later only waits, and a later enqueue finds the
  // loop stopped rather than running.
  _isRunning = false;
}

}  // namespace vestrel
