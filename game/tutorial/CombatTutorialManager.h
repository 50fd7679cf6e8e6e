#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "game/general/TutorialTask.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace vestrel {

class BattleFlowButtons;
class BattleResultManager;
class CardController;
class InputBlocker;
class InstructionTextMask;
class TutorialTaskList;
class VestrelCard;

// The guide of the first campaign battle (tutorial part 2): both sides draw authored cards first,
// the computer moves first, the player's cards stay locked, and the steps point at one button,
// hand card, board creature or the deck at a time, or wait for the battle. Runs only in the battle
// the home tutorial starts (parts completed exactly 1); a lost battle leaves the part at 1.
class CombatTutorialManager : public engine::Component {
public:
  struct Parts {
    engine::GameObject* tutorialCanvas = nullptr;
    InstructionTextMask* instructionTextMask = nullptr;      // buttons
    InstructionTextMask* instructionTextMaskHand = nullptr;  // hand cards
    InstructionTextMask* instructionTextMaskField = nullptr; // board creatures
    InstructionTextMask* instructionTextMaskDeck = nullptr;  // the deck pile
    CardController* playerCardController = nullptr;
    CardController* aiCardController = nullptr;
    InputBlocker* inputBlocker = nullptr;
    BattleFlowButtons* battleFlowButtons = nullptr;
    BattleResultManager* battleResultManager = nullptr;
    // The drawn face of a battle card, and of the top of the player's deck (the board's view).
    std::function<engine::GameObject*(const VestrelCard*)> faceOf;
    std::function<engine::GameObject*()> deckFace;
    // The hero portrait's tap, switched off during every step but an EnableAvatarButton one.
    std::function<void(bool)> setAvatarButtonEnabled;
    std::vector<engine::GameObject*> componentsToDisable;
  };

  void Setup(const Parts& parts);
  // The library's battle list unless set (before the scene wakes).
  void SetTaskList(const TutorialTaskList* list) { _list = list; _listSet = true; }

  void EnableDisableComponents(bool enable);
  void SetInstructionUI(int taskIndex);
  void WaitForPlayerTurn(const std::function<void()>& next);
  void StartNextTask(const std::function<void()>& next);

  bool active() const { return _active; }
  int taskIndex() const { return _taskIndex; }
  const TutorialTaskList* taskList() const { return _list; }

protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

private:
  using Special = TutorialTask::SpecialFunctionality;
  void ActivateSpecialFunctionality(const TutorialTask& task, const std::function<void()>& next);
  void NextTaskAndRemoveListeners(engine::Button* button, const std::function<void()>& next);
  void NextTaskAndRemoveListeners(VestrelCard* card, const std::function<void()>& next);
  void LockHand(const CardSO* notDisabled);
  void LockField(int fieldIndex);
  void UnlockCards();
  void HideMasks();
  void PlaceMasks();
  engine::Routine IE_ActivateNextTask(std::function<void()> next);

  Parts _parts;
  engine::Ref<engine::GameObject> _tutorialCanvas;
  engine::Ref<InstructionTextMask> _mask;
  engine::Ref<InstructionTextMask> _maskHand;
  engine::Ref<InstructionTextMask> _maskField;
  engine::Ref<InstructionTextMask> _maskDeck;
  engine::Ref<CardController> _player;
  engine::Ref<CardController> _ai;
  engine::Ref<InputBlocker> _inputBlocker;
  engine::Ref<BattleFlowButtons> _battleFlowButtons;
  engine::Ref<BattleResultManager> _battleResult;
  const TutorialTaskList* _list = nullptr;
  bool _listSet = false;
  bool _active = false;
  int _taskIndex = -1;
  // What the current step points at: followed each frame, as cards move.
  engine::Ref<engine::Button> _targetButton;
  engine::Ref<VestrelCard> _targetCard;
  bool _pointsAtDeck = false;
  // The player's turns when the last step ended: a turn that began while the next step waited for
  // the input block to lift counts as the turn that step waits for.
  int _playerTurnsAtStepEnd = 0;
};

}  // namespace vestrel
