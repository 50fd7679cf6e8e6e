/*
 * Turns a skill's target rule into the list of targets it acts on. RequestTarget answers at once
 * when nothing needs choosing; otherwise it keeps the callback in _pending until the computer, a
 * tap through SetCardSelected or a duel peer supplies the choice. These paths meet in Complete,
 * which adds the column target, clears the request and runs the callback. Only one request can be
 * pending at a time.
 */
#include "game/combat/TargetSelector.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "game/cards/ActiveSkillSO.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/CardSO.h"
#include "game/combat/CardController.h"
#include "game/combat/CombatSettings.h"
#include "game/combat/Field.h"
#include "game/combat/VestrelCard.h"
#include "game/combat/skills/ComputerTargetChoice.h"
#include "game/combat/targets/TargetDefinition.h"
#include "game/ui/general/InputBlocker.h"
#include "game/utilities/RandomSource.h"

namespace vestrel {

namespace {

// A skill waiting on the record takes precedence over the card's own active skill.
const ActiveSkillSO* SkillOf(const VestrelCard* source) {
  const CardBattleData* record = source ? source->cardBattleData() : nullptr;
  if (record == nullptr) return nullptr;
  if (const ActiveSkillSO* pending = record->skillToExecute()) return pending;
  return record->cardSO() ? record->cardSO()->activeSkill() : nullptr;
}

}  // namespace

void TargetSelector::RequestTarget(VestrelCard* source, CardController* cardController, bool autoSelectTarget,
                                   TargetsChosen targetsChosen) {
  RequestTarget(SkillOf(source), source, cardController, autoSelectTarget, std::move(targetsChosen));
}

void TargetSelector::RequestTarget(const ActiveSkillSO* skill, VestrelCard* source, CardController* cardController,
                                   bool autoSelectTarget, TargetsChosen targetsChosen) {
  // The earlier caller gets an empty list rather than silence. _pending is emptied before the
  // call, so the old request can't be answered twice.
  if (_pending) {
    spdlog::error("TargetSelector: a target is asked while another is awaited; the earlier request gets none");
    TargetsChosen earlier = std::move(_pending);
    _pending = nullptr;
    earlier({});
  }
  const TargetDefinition* definition = skill ? skill->targetDefinition() : nullptr;
  if (definition == nullptr) {
    spdlog::error("TargetSelector: the skill has no target rule; it acts on nothing");
    targetsChosen({});
    return;
  }
  bool choice = false;
  _candidates = definition->GetPossibleTargets(cardController, source, true, choice);
  _cardController = cardController;
  _addColumnTarget = definition->GetAddColumnTarget();
  // With no choice to make, all candidates are hit; with a choice, none or one candidate leaves
  // nothing to ask.
  if (!choice || _candidates.size() <= 1) {
    std::vector<IDamageable*> targets = _candidates;
    // A lone candidate still goes through Complete when the skill also hits the column, because
    // the second target is added there.
    if (choice && _addColumnTarget && !targets.empty()) {
      _pending = std::move(targetsChosen);
      Complete(targets.front());
      return;
    }
    // Cleared before the callback, since the callback may start a new request whose candidates
    // must survive.
    _candidates.clear();
    targetsChosen(std::move(targets));
    return;
  }
  _pending = std::move(targetsChosen);
  if (autoSelectTarget || _computerPlaysPlayer) {
    // In a duel the other device chooses; its message completes the request.
    if (CombatSettings::gameMode() == GameMode::RealtimeDuel) return;
    Complete(ComputerTargetChoice::Pick(skill->aiTargetChoice(), _candidates, source, cardController,
                                        RandomSource::Shared()));
    return;
  }
  // Input opens only for a player's own choice; SetCardSelected blocks it again after a valid tap.
  if (_inputBlocker) _inputBlocker->Disable();
  _frameHeight = definition->UseAnyCreatureWindowSize() ? ANY_CREATURE_WINDOW_HEIGHT : CREATURE_WINDOW_HEIGHT;
  _framePosition = definition->GetTargetsCenterPosition(cardController);
  _frameShown = true;
}

// Returns true only for a tap that settles the request; a rejected tap leaves it pending so the
// player can try again.
bool TargetSelector::SetCardSelected(IDamageable* target) {
  if (!_pending) {
    spdlog::error("TargetSelector: a target was tapped while none is asked; ignored");
    return false;
  }
  if (std::find(_candidates.begin(), _candidates.end(), target) == _candidates.end()) {
    spdlog::warn("TargetSelector: the tapped card is no candidate; ignored");
    return false;
  }
  if (_inputBlocker) _inputBlocker->Enable();
  // Listeners hear of the tap before the skill's callback runs.
  if (target != nullptr) TargetCardSelected.Invoke(*target);
  Complete(target);
  return true;
}

void TargetSelector::Complete(IDamageable* chosen) {
  std::vector<IDamageable*> targets{chosen};
  if (_addColumnTarget && _cardController != nullptr) {
    // The creature in the chosen one's column on the other board joins, when that slot holds one.
    auto* card = dynamic_cast<VestrelCard*>(chosen);
    CardController* side = _cardController;
    for (Field* board : {side->enemyField(), side->allyField()}) {
      // The board that yields an index is the one holding the chosen card. A creature in slot 2 of
      // the enemy field thus looks at slot 2 of the ally field, which joins only if that slot
      // exists and has a record.
      const int index = board ? board->GetCreatureIndex(card) : -1;
      if (index < 0) continue;
      Field* across = board == side->enemyField() ? side->allyField() : side->enemyField();
      if (across != nullptr && index < across->creatureFieldCardsCount() &&
          across->GetCreatureVestrelCard(index)->cardBattleData() != nullptr) {
        targets.push_back(across->GetCreatureVestrelCard(index));
      }
      break;
    }
  }
  _candidates.clear();
  _frameShown = false;
  // The callback is taken out first so that it can ask for the next target without being treated
  // as an overlapping request.
  TargetsChosen callback = std::move(_pending);
  _pending = nullptr;
  if (callback) callback(std::move(targets));
}

void TargetSelector::SetPeerCardSelected(IDamageable* target) { StartRoutine(IE_PeerCardSelected(target)); }

engine::Routine TargetSelector::IE_PeerCardSelected(IDamageable* target) {
  // The peer's choice can arrive before this device has reached its own request, so it waits for
  // one.
  co_await engine::WaitUntil([this] { return static_cast<bool>(_pending); });
  // Falling back to the first candidate keeps the battle moving instead of leaving the request
  // open.
  if (std::find(_candidates.begin(), _candidates.end(), target) == _candidates.end()) {
    spdlog::error("TargetSelector: the peer's choice is no candidate; the first candidate is taken");
    target = _candidates.empty() ? nullptr : _candidates.front();
  }
  Complete(target);
}

}  // namespace vestrel
