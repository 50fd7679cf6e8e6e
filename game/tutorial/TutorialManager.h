#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "game/general/TutorialTask.h"

namespace engine {
class Button;
class GameObject;
class ScrollView;
}  // namespace engine

namespace vestrel {

class CampaignMapTab;
class EventButtons;
class FadePanel;
class GameModeSelector;
class InstructionTextMask;
class LevelManager;
class RewardsDisplayer;
class TutorialTaskList;
class TutorialTextBox;

// Leads a new player through the home map: part 1 before the first battle, part 3 after it (part
// 2 is the battle's own guide). Sits on the tutorial canvas, which the daily changes switch on
// while the tutorial is unfinished; it decides from the parts completed alone. While a part runs
// the rest of the home map is switched off and nothing is saved; the end of a part saves at once,
// so a player who leaves in the middle starts that part again from its first step.
class TutorialManager : public engine::Component {
public:
  struct Parts {
    engine::GameObject* tutorialCanvas = nullptr;
    InstructionTextMask* instructionTextMask = nullptr;
    TutorialTextBox* tutorialTextBox = nullptr;
    engine::GameObject* characterExplanationParent = nullptr;
    FadePanel* fadePanel = nullptr;
    LevelManager* levelManager = nullptr;
    CampaignMapTab* campaignMap = nullptr;
    GameModeSelector* gameModeSelector = nullptr;
    engine::ScrollView* homeMap = nullptr;
    RewardsDisplayer* rewardsDisplayer = nullptr;
    EventButtons* eventButtons = nullptr;
    // Home objects switched off while a part runs.
    std::vector<engine::GameObject*> componentsToDisable;
  };
  // Below this height over width the whole map fits: a move goes to the map's start instead.
  static constexpr float MIN_ASPECT_RATIO = 1.5f;
  static constexpr float AUTO_COMPLETE_SECONDS = 4.0f;

  void Setup(const Parts& parts);
  // The two home lists (first and last part); the library's unless set.
  void SetTaskLists(const TutorialTaskList* first, const TutorialTaskList* last);

  void StartCampaignBattle();
  void EnableDisableComponents(bool enable);
  void SetInstructionUI(int taskIndex);
  void OnFadePanelClick();
  // Lets the waiting list go on with its next step (what a special's event does).
  void DoNextTask(const std::function<void()>& next);

  const TutorialTaskList* currentTaskList() const { return _currentTaskList; }
  // The step shown last; -1 before the first.
  int taskIndex() const { return _taskIndex; }
  bool allowNextTask() const { return _allowNextTask; }
  bool running() const { return _running; }

  // Raised when a part's list ends (after its save), with the part number.
  engine::Event<int> PartCompleted;

protected:
  void Start() override;
  void LateUpdate() override;

private:
  using Special = TutorialTask::SpecialFunctionality;
  void ActivateSpecialFunctionality(const TutorialTask& task, const std::function<void()>& next);
  void NextTaskAndRemoveListeners(engine::Button* button, const std::function<void()>& next);
  void FinishList();
  void PlaceMask();
  void MoveHomeMap(float target, float seconds, const std::function<void()>& next);
  engine::Routine IE_MoveHomeMap(float from, float to, float seconds);
  engine::Routine IE_AutoComplete(std::function<void()> next);
  engine::Routine IE_WaitThen(std::function<bool()> ready, std::function<void()> next);
  std::string Text(const TutorialTask& task) const;

  Parts _parts;
  engine::Ref<engine::GameObject> _tutorialCanvas;
  engine::Ref<InstructionTextMask> _mask;
  engine::Ref<TutorialTextBox> _textBox;
  engine::Ref<engine::GameObject> _character;
  engine::Ref<FadePanel> _fadePanel;
  engine::Ref<engine::ScrollView> _homeMap;
  engine::Ref<RewardsDisplayer> _rewards;
  std::vector<engine::Ref<engine::GameObject>> _componentsToDisable;
  const TutorialTaskList* _firstList = nullptr;
  const TutorialTaskList* _lastList = nullptr;
  bool _listsSet = false;

  std::function<void()> _fadePanelClicked;
  const TutorialTaskList* _currentTaskList = nullptr;
  bool _allowNextTask = true;
  bool _running = false;
  int _taskIndex = -1;
  // The button a click step points at (its listener is owned by this manager).
  engine::Ref<engine::Button> _clickTarget;
};

}  // namespace vestrel
