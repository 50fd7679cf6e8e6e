/*
 * Runs the guide of one battle as a chain of steps read from a TutorialTaskList. Awake decides
 * whether the guide applies, gives both sides their authored cards, locks the controls and opens
 * step 0. SetInstructionUI sets up one step: its mask, its target and the callback that ends it.
 * Most of those callbacks go through StartNextTask, which clears the pointers and waits for the
 * input block to lift before the next index is opened. While the guide is active, LateUpdate keeps
 * the cut-outs on their targets. Past the last step the controls return and progress is saved.
 */
#include "game/tutorial/CombatTutorialManager.h"

#include <utility>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/cards/CardSO.h"
#include "game/battle/view/BattleFlowButtons.h"
#include "game/battle/view/BattleResultManager.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/CardStack.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/battle/view/DraggableCard.h"
#include "game/battle/view/Field.h"
#include "game/battle/view/Hand.h"
#include "game/battle/view/VestrelCard.h"
#include "game/battle/view/VestrelCardFace.h"
#include "game/general/SOLibrary.h"
#include "game/general/TutorialTaskList.h"
#include "game/localisation/LocalisationSystem.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/tutorial/InstructionTextMask.h"
#include "game/ui/general/InputBlocker.h"

namespace vestrel {

namespace {

using TaskType = TutorialTask::TaskType;
using Target = TutorialTask::ClickTargetType;

constexpr const char* HIGHLIGHT_MATERIAL = "Materials/HighlightYellow";

void Show(engine::GameObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

void ShowMask(InstructionTextMask* mask, bool shown) {
  if (mask != nullptr) mask->gameObject().SetActive(shown);
}

// An empty key gives an empty text. A key without a translation is shown as the key itself, so a
// gap in the language data still leaves something on the mask.
std::string Text(const TutorialTask& task) {
  const std::string& key = task.localisedString().key();
  if (key.empty()) return {};
  return LocalisationSystem::GetLocalisedValue(key).value_or(key);
}

// Null passes through, so the result of faceOf or deckFace can be handed in unchecked.
VestrelCardFace* FaceComponent(engine::GameObject* object) {
  return object != nullptr ? object->GetComponent<VestrelCardFace>() : nullptr;
}

}  // namespace

// Must run before Awake, which already uses the canvas, both sides and the masks. Later code
// reaches the scene objects through the Refs, testing for null before use; from _parts it takes
// only the callbacks and componentsToDisable.
void CombatTutorialManager::Setup(const Parts& parts) {
  _parts = parts;
  _tutorialCanvas = engine::Ref<engine::GameObject>(parts.tutorialCanvas);
  _mask = engine::Ref<InstructionTextMask>(parts.instructionTextMask);
  _maskHand = engine::Ref<InstructionTextMask>(parts.instructionTextMaskHand);
  _maskField = engine::Ref<InstructionTextMask>(parts.instructionTextMaskField);
  _maskDeck = engine::Ref<InstructionTextMask>(parts.instructionTextMaskDeck);
  _player = engine::Ref<CardController>(parts.playerCardController);
  _ai = engine::Ref<CardController>(parts.aiCardController);
  _inputBlocker = engine::Ref<InputBlocker>(parts.inputBlocker);
  _battleFlowButtons = engine::Ref<BattleFlowButtons>(parts.battleFlowButtons);
  _battleResult = engine::Ref<BattleResultManager>(parts.battleResultManager);
}

void CombatTutorialManager::Awake() {
  // A list given through SetTaskList wins even when it is null; the guide then stays off instead
  // of falling back to the library.
  if (!_listSet) _list = SOLibrary::tutorialBattle();
  const PlayerData& player = SaveMaster::playerData();
  // With 0 parts done the home guide comes first, and with 2 this one is over, so only a count of
  // exactly 1 lets it run. In the other cases _active stays false, which turns SetInstructionUI
  // and LateUpdate into no-ops.
  if (player.tutorialCompleted() || player.tutorialPartsCompleted() != 1 || _list == nullptr) {
    if (_list == nullptr && !player.tutorialCompleted()) spdlog::error("CombatTutorialManager: the content has no battle list");
    Show(_tutorialCanvas.get(), false);
    return;
  }
  // Before the sides start: they build their piles and draw on the first frame.
  _active = true;
  Show(_tutorialCanvas.get(), true);
  CombatSettings::SetPlayerStartsTurn(false);
  if (CardController* side = _player.get()) side->SetTutorialCards(_list->deckCards());
  if (CardController* side = _ai.get()) side->SetTutorialCards(_list->enemyDeckCards());
  HideMasks();
  // Locking comes before the first step. With an empty task list SetInstructionUI(0) ends the
  // guide at once and unlocks everything; in the reverse order the lock would land after that and
  // stay.
  EnableDisableComponents(false);
  SetInstructionUI(0);
}

void CombatTutorialManager::OnDestroy() {
  // A battle left before the guide ended (quit, lost) takes its suspension of saving with it.
  if (_active) SaveMaster::DisableSaving(false);
}

// Switches the listed objects, the player's hand slots and saving together. The flags run in
// opposite directions: enable = false hides the objects but passes true to DisableForTutorial and
// DisableSaving.
void CombatTutorialManager::EnableDisableComponents(bool enable) {
  for (engine::GameObject* object : _parts.componentsToDisable) Show(object, enable);
  if (CardController* side = _player.get()) {
    if (Hand* hand = side->hand()) {
      for (DraggableCard* slot : hand->draggableCards()) slot->DisableForTutorial(!enable);
    }
  }
  SaveMaster::DisableSaving(!enable);
}

void CombatTutorialManager::HideMasks() {
  for (InstructionTextMask* mask : {_mask.get(), _maskHand.get(), _maskField.get(), _maskDeck.get()}) ShowMask(mask, false);
}

// Opens step taskIndex, or ends the guide when the index is past the list. Only the direct
// successor of the current step is accepted: _taskIndex starts at -1, so 0 opens first, and if two
// callbacks of step 3 both ask for 4, the second finds _taskIndex at 4, where only 5 would pass.
void CombatTutorialManager::SetInstructionUI(int taskIndex) {
  if (!_active || _list == nullptr) return;
  // Each step goes on once, whatever raised it.
  if (taskIndex != _taskIndex + 1) return;
  const auto& tasks = _list->tutorialTasks();
  _taskIndex = taskIndex;
  // The previous step's targets are dropped first, so PlaceMasks cannot follow an old button or
  // card with the new step's mask.
  _targetButton = {};
  _targetCard = {};
  _pointsAtDeck = false;
  if (taskIndex >= static_cast<int>(tasks.size())) {
    HideMasks();
    // The order matters here: the part number goes into the player data first, then
    // EnableDisableComponents(true) lifts the suspension of saving, and only then is SaveData
    // called, so that the write includes the new number.
    SaveMaster::playerData().SetTutorialPartsCompleted(_list->tutorialPartNumber());
    _active = false;
    Show(_tutorialCanvas.get(), false);
    EnableDisableComponents(true);
    // The won battle is in the records by now (its result ran first): keep it, or leaving the
    // game before the home part ends would throw the victory away and replay the battle.
    if (!SaveMaster::SaveData()) spdlog::error("CombatTutorialManager: the end of the battle guide could not be saved");
    return;
  }
  const TutorialTask& task = tasks[static_cast<std::size_t>(taskIndex)];
  // Carries the index of the step it was made for, not the current one, so a late call asks for a
  // step that has already been opened and is ignored. The Ref makes it do nothing once the manager
  // is gone.
  auto next = [self = engine::Ref<CombatTutorialManager>(this), taskIndex] {
    if (CombatTutorialManager* manager = self.get()) manager->SetInstructionUI(taskIndex + 1);
  };
  const bool clicks = task.taskType() == TaskType::AwaitClick;
  // At most one of the first three masks is on, chosen by the click target. The deck mask depends
  // on the special functionality instead, because a DrawCard step ends with the draw and not with
  // a click callback.
  ShowMask(_mask.get(), clicks && task.clickTargetType() == Target::Button);
  ShowMask(_maskHand.get(), clicks && task.clickTargetType() == Target::VestrelCardHand);
  ShowMask(_maskField.get(), clicks && task.clickTargetType() == Target::VestrelCardField);
  ShowMask(_maskDeck.get(), task.specialFunctionality() == Special::DrawCard);

  CardController* player = _player.get();
  if (clicks && task.clickTargetType() == Target::VestrelCardField && player != nullptr) {
    // The step names a board slot by index. A slot without a creature, or a creature without
    // battle data, cannot be clicked through, so the step is logged and passed over instead of
    // holding up the battle.
    VestrelCard* card = player->allyField()->GetCreatureVestrelCard(task.fieldIndex());
    if (card != nullptr && card->cardBattleData() != nullptr) {
      LockField(task.fieldIndex());
      _targetCard = engine::Ref<VestrelCard>(card);
      card->ClickedForTutorialTask = [this, card, next] { NextTaskAndRemoveListeners(card, next); };
      if (InstructionTextMask* mask = _maskField.get()) mask->SetInstructionText(Text(task), task.textPosition());
    } else {
      spdlog::error("CombatTutorialManager: step {} points at board slot {}, which holds no creature; skipped", taskIndex,
                    task.fieldIndex());
      ShowMask(_maskField.get(), false);
      StartNextTask(next);
    }
  } else if (clicks && task.clickTargetType() == Target::VestrelCardHand && player != nullptr) {
    // The card is looked up by its CardSO and not by its place in the hand, so the order of the
    // hand does not matter.
    VestrelCard* card = player->hand()->GetVestrelCard(task.cardSO());
    if (card != nullptr) {
      _targetCard = engine::Ref<VestrelCard>(card);
      card->ClickedForTutorialTask = [this, card, next] { NextTaskAndRemoveListeners(card, next); };
      if (InstructionTextMask* mask = _maskHand.get()) mask->SetInstructionText(Text(task), task.textPosition());
    } else {
      spdlog::error("CombatTutorialManager: step {} points at {}, which is not in the hand; skipped", taskIndex,
                    task.cardSOName());
      ShowMask(_maskHand.get(), false);
      StartNextTask(next);
    }
  } else if (clicks && task.clickTargetType() == Target::Button) {
    engine::GameObject* object = gameObject().scene().Find(task.clickTarget());
    engine::Button* button = object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
    if (button != nullptr) {
      _targetButton = engine::Ref<engine::Button>(button);
      // Registered with this as the owner, the same key that NextTaskAndRemoveListeners passes to
      // Remove.
      button->onClick.Add(this, [self = engine::Ref<CombatTutorialManager>(this), ref = _targetButton, next] {
        if (CombatTutorialManager* manager = self.get()) manager->NextTaskAndRemoveListeners(ref.get(), next);
      });
      if (InstructionTextMask* mask = _mask.get()) mask->SetInstructionText(Text(task), task.textPosition());
    } else {
      spdlog::error("CombatTutorialManager: step {} points at \"{}\", which is no button here; skipped", taskIndex,
                    task.clickTarget());
      ShowMask(_mask.get(), false);
      StartNextTask(next);
    }
  }
  if (task.specialFunctionality() == Special::DrawCard) {
    _pointsAtDeck = true;
    if (InstructionTextMask* mask = _maskDeck.get()) mask->SetInstructionText(Text(task), task.textPosition());
  }
  // Placed now and not only in LateUpdate, so the mask starts on its target. This also moves the
  // instruction set above, since placing a cut-out places its text again.
  PlaceMasks();
  // Comes last because it may end the step immediately: when the awaited turn is already running,
  // WaitForPlayerTurn calls StartNextTask, which hides the masks and clears the targets set up
  // above.
  ActivateSpecialFunctionality(task, next);
}

// Measures the current targets again and moves their masks. With no target set it does nothing,
// which is the state between two steps.
void CombatTutorialManager::PlaceMasks() {
  const auto follow = [](InstructionTextMask* mask, engine::GameObject* target) {
    if (mask == nullptr || target == nullptr || target->rectTransform() == nullptr) return;
    const engine::RectTransform& rect = *target->rectTransform();
    mask->SetInstructionSizePosition(mask->GetSize(rect), mask->GetTargetPosition(rect));
  };
  if (engine::Button* button = _targetButton.get()) follow(_mask.get(), &button->gameObject());
  if (VestrelCard* card = _targetCard.get(); card != nullptr && _parts.faceOf) {
    // _targetCard serves both hand and board steps, so the active mask tells which kind it is:
    // hand mask on means a hand card, otherwise the board mask is moved.
    InstructionTextMask* mask = _maskHand.get() != nullptr && _maskHand->gameObject().activeSelf() ? _maskHand.get()
                                                                                                   : _maskField.get();
    follow(mask, _parts.faceOf(card));
  }
  if (_pointsAtDeck && _parts.deckFace) follow(_maskDeck.get(), _parts.deckFace());
}

void CombatTutorialManager::LateUpdate() {
  // Hand cards fan out and rise, popups scale in: the cut-out follows its target.
  if (_active) PlaceMasks();
}

// Locks the hand except for one kind of card, first in the hand itself and then on the drawn
// faces. The comparison is by CardSO, so two copies of the chosen card both stay open.
void CombatTutorialManager::LockHand(const CardSO* notDisabled) {
  CardController* player = _player.get();
  if (player == nullptr) return;
  player->hand()->DisableForTutorial(notDisabled);
  if (!_parts.faceOf) return;
  for (DraggableCard* slot : player->hand()->draggableCards()) {
    VestrelCard* card = slot->vestrelCard();
    if (card == nullptr || card->cardBattleData() == nullptr) continue;
    const bool locked = card->cardSO() != notDisabled;
    if (VestrelCardFace* face = FaceComponent(_parts.faceOf(card))) face->DisableForTutorial(locked, HIGHLIGHT_MATERIAL);
  }
}

// Goes through the creature slots and leaves only fieldIndex unlocked: with fieldIndex 1, the
// faces in slots 0, 2 and up are locked. Empty slots are skipped.
void CombatTutorialManager::LockField(int fieldIndex) {
  CardController* player = _player.get();
  if (player == nullptr || !_parts.faceOf) return;
  Field* field = player->allyField();
  for (int i = 0; i < field->creatureFieldCardsCount(); ++i) {
    VestrelCard* card = field->GetCreatureVestrelCard(i);
    if (card == nullptr || card->cardBattleData() == nullptr) continue;
    if (VestrelCardFace* face = FaceComponent(_parts.faceOf(card))) face->DisableForTutorial(i != fieldIndex, HIGHLIGHT_MATERIAL);
  }
}

// Lifts the locks on hand and board alike, as nothing records whether LockHand or LockField set
// them. Slots may hold no card, hence the null test in the last loop.
void CombatTutorialManager::UnlockCards() {
  CardController* player = _player.get();
  if (player == nullptr) return;
  player->hand()->EnableAllForTutorial();
  if (!_parts.faceOf) return;
  std::vector<VestrelCard*> cards;
  for (DraggableCard* slot : player->hand()->draggableCards()) cards.push_back(slot->vestrelCard());
  Field* field = player->allyField();
  for (int i = 0; i < field->creatureFieldCardsCount(); ++i) cards.push_back(field->GetCreatureVestrelCard(i));
  for (VestrelCard* card : cards) {
    if (VestrelCardFace* face = FaceComponent(card != nullptr ? _parts.faceOf(card) : nullptr)) {
      face->DisableForTutorial(false, std::string());
    }
  }
}

void CombatTutorialManager::ActivateSpecialFunctionality(const TutorialTask& task, const std::function<void()>& next) {
  // Switched off before the switch, so that the EnableAvatarButton case can turn it on again for
  // its own step.
  if (_parts.setAvatarButtonEnabled) _parts.setAvatarButtonEnabled(false);
  switch (task.specialFunctionality()) {
    case Special::WaitForPlayerTurn:
      WaitForPlayerTurn(next);
      break;
    case Special::DisableHandCards:
      LockHand(task.cardSO());
      break;
    case Special::EnableAvatarButton:
      if (_parts.setAvatarButtonEnabled) _parts.setAvatarButtonEnabled(true);
      break;
    case Special::WaitUntilBattleFlowButtonsOpen:
      if (BattleFlowButtons* flow = _battleFlowButtons.get()) {
        flow->ButtonsOpened = [self = engine::Ref<CombatTutorialManager>(this), next] {
          if (CombatTutorialManager* manager = self.get()) manager->StartNextTask(next);
        };
      }
      break;
    case Special::DrawCard:
      if (CardController* player = _player.get()) {
        if (_parts.deckFace) {
          if (VestrelCardFace* face = FaceComponent(_parts.deckFace())) face->DisableForTutorial(false, HIGHLIGHT_MATERIAL);
        }
        // The draw itself ends the step, reported by the side's CardDrawn callback.
        player->CardDrawn = [self = engine::Ref<CombatTutorialManager>(this), next] {
          if (CombatTutorialManager* manager = self.get()) manager->StartNextTask(next);
        };
      }
      break;
    case Special::WaitUntilBattleFinished:
      // Goes straight to the next step, without StartNextTask and its wait for the input block.
      if (BattleResultManager* result = _battleResult.get()) result->BattleFinished = next;
      break;
    default:
      break;
  }
}

void CombatTutorialManager::WaitForPlayerTurn(const std::function<void()>& next) {
  CardController* player = _player.get();
  if (player == nullptr) return;
  // A turn that is already running counts only if it began after the last step ended. If that step
  // ended at counter 2 and the player's turn 3 started while input was blocked, 3 > 2 moves on at
  // once. If turn 2 is still running, 2 > 2 fails and the callback below waits for the next start.
  if (player->turnActive() && player->turnCounter() > _playerTurnsAtStepEnd) {
    StartNextTask(next);
    return;
  }
  player->TurnStartedTutorial = [self = engine::Ref<CombatTutorialManager>(this), next] {
    CombatTutorialManager* manager = self.get();
    if (manager == nullptr) return;
    if (CardController* side = manager->_player.get()) side->TurnStartedTutorial = nullptr;
    manager->StartNextTask(next);
  };
}

// Closes the current step and schedules the next. The turn counter is read here, before the wait,
// because WaitForPlayerTurn compares against the moment the step ended and not the moment the next
// one opens.
void CombatTutorialManager::StartNextTask(const std::function<void()>& next) {
  if (const CardController* player = _player.get()) _playerTurnsAtStepEnd = player->turnCounter();
  HideMasks();
  _targetButton = {};
  _targetCard = {};
  _pointsAtDeck = false;
  StartRoutine(IE_ActivateNextTask(next));
}

// Takes next by value: the coroutine outlives the call that started it, and a reference parameter
// could dangle by the time the wait is over. Without a blocker the wait ends at its first check.
engine::Routine CombatTutorialManager::IE_ActivateNextTask(std::function<void()> next) {
  // A step never begins while a battle action still holds the input block.
  co_await engine::WaitUntil([this] {
    const InputBlocker* blocker = _inputBlocker.get();
    return blocker == nullptr || !blocker->blockingActive();
  });
  next();
}

// A listener left on the button would run StartNextTask at a later press and hide the masks of
// whatever step is then showing.
void CombatTutorialManager::NextTaskAndRemoveListeners(engine::Button* button, const std::function<void()>& next) {
  if (button != nullptr) button->onClick.Remove(this);
  StartNextTask(next);
}

void CombatTutorialManager::NextTaskAndRemoveListeners(VestrelCard* card, const std::function<void()>& next) {
  // Locks are lifted before the next step is scheduled, so that step can set its own without this
  // call undoing them.
  UnlockCards();
  if (card != nullptr) card->ClickedForTutorialTask = nullptr;
  StartNextTask(next);
}

}  // namespace vestrel
