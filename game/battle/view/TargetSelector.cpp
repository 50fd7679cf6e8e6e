/*
 * Finds the targets of a skill and hands them to the callback given with the request.
 * RequestTarget answers at once when there is nothing to choose. Otherwise it keeps the callback
 * in _pending, which marks the request as open, until a computer's pick, a player's tap or a duel
 * peer's choice settles it. Complete then restores the boards and the input block before it calls
 * back.
 */
#include "game/battle/view/TargetSelector.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/core/Ref.h"
#include "game/battle/view/ComponentEffectBattle.h"
#include "game/cards/ActiveSkillSO.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/CardSO.h"
#include "game/battle/view/BattleActions.h"
#include "game/battle/view/CardController.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/battle/view/Field.h"
#include "game/battle/view/VestrelCard.h"
#include "game/battle/view/skills/ComputerTargetChoice.h"
#include "game/battle/kinds/targets/TargetDefinition.h"
#include "game/ui/general/InputBlocker.h"
#include "game/utilities/RandomSource.h"

namespace vestrel {

namespace {

// The record's skillToExecute goes before the card's own active skill. A missing source, record or
// card gives null, which RequestTarget answers with an empty target list.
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
  if (_pending) {
    spdlog::error("TargetSelector: a target is asked while another is awaited; the earlier request gets none");
    ClearTapRequests();
    if (_inputBlockerDisabled && _inputBlocker) _inputBlocker->Enable();
    _inputBlockerDisabled = false;
    _frameShown = false;
    _candidates.clear();
    // The earlier caller still gets an answer, an empty list, so it is not left waiting. Its
    // request is cleared away first, so the callback runs with none open.
    TargetsChosen earlier = std::move(_pending);
    _pending = nullptr;
    ChoiceChanged.Invoke();
    earlier({});
  }
  const TargetDefinition* definition = skill ? skill->targetDefinition() : nullptr;
  if (definition == nullptr) {
    spdlog::error("TargetSelector: the skill has no target rule; it acts on nothing");
    targetsChosen({});
    return;
  }
  bool choice = false;
  _candidates = ComponentEffectBattle::PossibleTargets(*definition, cardController, source, true, choice);
  _cardController = cardController;
  _addColumnTarget = definition->GetAddColumnTarget();
  _inputBlockerDisabled = false;
  // Nothing to pick: without a choice the candidates are all hit together, and a choice among one
  // or none is already settled.
  if (!choice || _candidates.size() <= 1) {
    std::vector<IDamageable*> targets = _candidates;
    if (choice && _addColumnTarget && !targets.empty()) {
      // A lone candidate under a column rule still needs the creature across from it, which
      // Complete adds. _pending is set first because Complete calls back through it.
      _pending = std::move(targetsChosen);
      Complete(targets.front());
      return;
    }
    // The answer is a separate copy, so the candidates can be emptied before the callback runs.
    _candidates.clear();
    targetsChosen(std::move(targets));
    return;
  }
  _pending = std::move(targetsChosen);
  if (autoSelectTarget || _computerPlaysPlayer) {
    const bool duel = CombatSettings::gameMode() == GameMode::RealtimeDuel;
    const bool ownSide = cardController != nullptr && cardController->isPlayer();
    // In a duel the other device chooses for its side; its message completes the request.
    if (duel && !ownSide) return;
    IDamageable* pick = ComputerTargetChoice::Pick(skill->aiTargetChoice(), _candidates, source, cardController,
                                                   RandomSource::Shared());
    int fieldIndex = -1;
    bool onEnemyField = false;
    // A choice made for this device's side of a duel goes through the actions as a player's tap
    // would, so it reaches the peer.
    if (duel && pick != nullptr && cardController->PlaceOf(pick, fieldIndex, onEnemyField) &&
        cardController->actions().Apply(BattleAction::ChooseTarget(true, fieldIndex, onEnemyField))) {
      return;
    }
    Complete(pick);
    return;
  }
  if (_inputBlocker) {
    _inputBlocker->Disable();
    // Remembers that this request lifted the block, so that Complete puts it back only in that
    // case.
    _inputBlockerDisabled = true;
  }
  MarkCandidatesTappable();
  // The frame's size and place are set before ChoiceChanged, so a listener reads the values of
  // this request.
  _frameHeight = definition->UseAnyCreatureWindowSize() ? ANY_CREATURE_WINDOW_HEIGHT : CREATURE_WINDOW_HEIGHT;
  _framePosition = definition->GetTargetsCenterPosition(ComponentEffectBattle(source, cardController));
  _frameShown = true;
  ChoiceChanged.Invoke();
}

bool TargetSelector::SetCardSelected(IDamageable* target) {
  if (!_pending) {
    spdlog::error("TargetSelector: a target was tapped while none is asked; ignored");
    return false;
  }
  // Tested before Complete, which empties the candidates.
  if (std::find(_candidates.begin(), _candidates.end(), target) == _candidates.end()) {
    spdlog::warn("TargetSelector: the tapped card is no candidate; ignored");
    return false;
  }
  Complete(target);
  // Comes after Complete, so the request's callback has already been called when listeners hear of
  // the tap.
  if (target != nullptr) TargetCardSelected.Invoke(*target);
  return true;
}

std::vector<Field*> TargetSelector::Boards() const {
  std::vector<Field*> boards;
  if (_cardController == nullptr) return boards;
  for (Field* board : {_cardController->allyField(), _cardController->enemyField()}) {
    if (board != nullptr) boards.push_back(board);
  }
  return boards;
}

void TargetSelector::MarkCandidatesTappable() {
  // The living creatures are first all made unselectable, then the candidates selectable again. In
  // the other order the candidates would be switched off too.
  for (Field* board : Boards()) {
    for (VestrelCard* creature : board->GetAllLivingCreatureVestrelCards()) creature->SetSelectable(false);
  }
  // The tap handlers stay on the cards, so they hold a reference that is looked up at tap time
  // instead of a raw this.
  const engine::Ref<TargetSelector> self(this);
  for (IDamageable* candidate : _candidates) {
    // Hero portraits are picked on their own frame, never through a card's tap.
    auto* card = dynamic_cast<VestrelCard*>(candidate);
    if (card == nullptr) continue;
    card->OnCardSelected = [self](VestrelCard& tapped) {
      if (TargetSelector* selector = self.get()) selector->SetCardSelected(&tapped);
    };
    card->SetSelectable(true);
  }
}

void TargetSelector::ClearTapRequests() {
  for (Field* board : Boards()) {
    // Goes over the slots of both boards and not just the candidates, because marking also
    // switched off creatures that were none. Selectable without a handler is the state they return
    // to.
    for (int i = 0; i < board->creatureFieldCardsCount(); ++i) {
      VestrelCard* creature = board->GetCreatureVestrelCard(i);
      if (creature == nullptr) continue;
      creature->OnCardSelected = nullptr;
      creature->SetSelectable(true);
    }
  }
}

void TargetSelector::Complete(IDamageable* chosen) {
  std::vector<IDamageable*> targets{chosen};
  if (_addColumnTarget && _cardController != nullptr) {
    // The creature in the chosen one's column on the other board joins, when that slot holds one.
    auto* card = dynamic_cast<VestrelCard*>(chosen);
    CardController* side = _cardController;
    for (Field* board : {side->enemyField(), side->allyField()}) {
      // With the chosen creature in slot 2 of the enemy board, index is 2 and the creature in slot
      // 2 of the ally board is added after it. A board that does not hold the chosen one gives a
      // negative index and is passed over.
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
  ClearTapRequests();
  if (_inputBlockerDisabled && _inputBlocker) _inputBlocker->Enable();
  _inputBlockerDisabled = false;
  _candidates.clear();
  _frameShown = false;
  // The callback is moved out and _pending emptied before the call, so a callback that asks for
  // the next target finds no request open and is not taken for a double one.
  TargetsChosen callback = std::move(_pending);
  _pending = nullptr;
  ChoiceChanged.Invoke();
  if (callback) callback(std::move(targets));
}

void TargetSelector::SetPeerCardSelected(IDamageable* target) { StartRoutine(IE_PeerCardSelected(target)); }

engine::Routine TargetSelector::IE_PeerCardSelected(IDamageable* target) {
  // The peer's choice can arrive before this device has reached its own request, so it waits here
  // until one is open.
  co_await engine::WaitUntil([this] { return static_cast<bool>(_pending); });
  if (std::find(_candidates.begin(), _candidates.end(), target) == _candidates.end()) {
    spdlog::error("TargetSelector: the peer's choice is no candidate; the first candidate is taken");
    // Taking a candidate instead of ignoring the choice, as a wrong tap is ignored, ends the
    // request; the battle would otherwise keep waiting for a target.
    target = _candidates.empty() ? nullptr : _candidates.front();
  }
  Complete(target);
}

}  // namespace vestrel
