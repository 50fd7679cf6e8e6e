/*
 * Plays the tutorial by acting on the live scene at intervals. AfterFrame counts frames and, when
 * an action is due, calls HomeStep or BattleStep by the name of the active scene; each reads the
 * current task from that scene's tutorial manager and does what the task waits for. Scene objects
 * are looked up anew at each action, so no pointer is held across a scene change. What carries
 * over is the target part and step, the last pressed step and whether the victory was given.
 */
#include "app/TutorialShowcase.h"

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "game/battle/rules/BattleAction.h"
#include "game/battle/view/BattleResultManager.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/Field.h"
#include "game/battle/view/Hand.h"
#include "game/battle/view/VestrelCard.h"
#include "game/general/TutorialTaskList.h"
#include "game/tutorial/CombatTutorialManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/RewardsDisplayer.h"

namespace vestrel {

namespace {

using TaskType = TutorialTask::TaskType;
using Target = TutorialTask::ClickTargetType;
using Special = TutorialTask::SpecialFunctionality;

// Submits the button directly, without a screen position. A path that finds no object and an
// object without a Button end the same way: a warning, and nothing pressed.
void Press(engine::Scene& scene, const std::string& path) {
  engine::GameObject* object = scene.Find(path);
  engine::Button* button = object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
  if (button == nullptr) {
    spdlog::warn("TutorialShowcase: no button {}", path);
    return;
  }
  engine::PointerEventData tap;
  button->OnSubmit(tap);
}

}  // namespace

// The first character is the part, a single digit, and the step starts at the third: "2:13" gives
// part 2, step 13. std::stoi throws when no number stands there.
TutorialShowcase::TutorialShowcase(const std::string& partAndStep) {
  _part = partAndStep[0] - '0';
  _step = std::stoi(partAndStep.substr(2));
}

void TutorialShowcase::AfterFrame(engine::Engine& engine) {
  // The count is raised before the test, so the first action comes on frame 40 and the next on
  // frame 80.
  if (++_frames % FRAMES_PER_ACTION != 0) return;
  const std::string scene = engine.scenes().activeSceneName();
  if (scene == "Home") HomeStep(engine);
  if (scene == "Battlefield") BattleStep(engine);
}

void TutorialShowcase::HomeStep(engine::Engine& engine) {
  engine::Scene& scene = engine.scenes().activeScene();
  auto* manager = scene.FindObjectOfType<TutorialManager>(true);
  if (manager == nullptr || !manager->running()) return;
  const TutorialTaskList* list = manager->currentTaskList();
  const int index = manager->taskIndex();
  if (list == nullptr || index < 0 || index >= static_cast<int>(list->tutorialTasks().size())) return;
  // From the target step on, tasks are left alone. The part must match too, so the same index in
  // another part's list does not stop the run.
  if (list->tutorialPartNumber() == _part && index >= _step) return;
  const TutorialTask& task = list->tutorialTasks()[static_cast<std::size_t>(index)];
  switch (task.taskType()) {
    case TaskType::CharacterTalks:
      if (!manager->allowNextTask()) break;  // a map move: taps wait for it
      manager->OnFadePanelClick();  // the typing
      manager->OnFadePanelClick();  // read
      break;
    case TaskType::AwaitClick:
      // Pressed once: a step that also waits for its popup stays on it until the popup is up.
      if (_pressedStep != index) Press(scene, task.clickTarget());
      _pressedStep = index;
      break;
    case TaskType::AwaitSpecial:
      if (task.specialFunctionality() == Special::WaitUntilRewardsDisplayerClosed) {
        if (auto* rewards = scene.FindObjectOfType<RewardsDisplayer>(true)) rewards->ClaimRewards();
      }
      break;
  }
}

void TutorialShowcase::BattleStep(engine::Engine& engine) {
  engine::Scene& scene = engine.scenes().activeScene();
  auto* guide = scene.FindObjectOfType<CombatTutorialManager>(true);
  CardController* player = nullptr;
  for (CardController* side : scene.FindObjectsOfType<CardController>(true)) {
    if (side->isPlayer()) player = side;
  }
  if (guide == nullptr || player == nullptr) return;
  if (!guide->active()) {
    // The guide is done: win for part 3, as the player would in the end.
    if (_part == 3 && !_victoryGiven) {
      // The flag is set along with the victory, so the next action takes the branch below and
      // leaves the battle.
      if (auto* result = scene.FindObjectOfType<BattleResultManager>(true)) {
        _victoryGiven = true;
        result->ProcessVictory();
      }
    } else if (_victoryGiven) {
      if (auto* result = scene.FindObjectOfType<BattleResultManager>(true)) result->LeaveBattle();
    }
    return;
  }
  const TutorialTaskList* list = guide->taskList();
  const int index = guide->taskIndex();
  if (list == nullptr || index < 0 || index >= static_cast<int>(list->tutorialTasks().size())) return;
  // Part 3 is not held here: its battle goes on to the victory, and the step is compared in
  // HomeStep.
  if (_part == 2 && index >= _step) return;
  const TutorialTask& task = list->tutorialTasks()[static_cast<std::size_t>(index)];
  if (task.taskType() == TaskType::AwaitClick) {
    if (task.clickTargetType() == Target::Button) {
      Press(scene, task.clickTarget());
    } else if (task.clickTargetType() == Target::VestrelCardHand) {
      // A hand card is found by the card the task names, a field card by its slot index. When none
      // is found nothing is recorded, so the next action tries again.
      if (VestrelCard* card = player->hand()->GetVestrelCard(task.cardSO())) card->Click();
    } else if (task.clickTargetType() == Target::VestrelCardField) {
      if (VestrelCard* card = player->allyField()->GetCreatureVestrelCard(task.fieldIndex())) card->Click();
    }
  } else if (task.specialFunctionality() == Special::DrawCard) {
    player->actions().Apply(BattleAction::Draw(true));
  } else if (task.specialFunctionality() == Special::WaitUntilBattleFinished && _part == 3 && !_victoryGiven) {
    if (auto* result = scene.FindObjectOfType<BattleResultManager>(true)) {
      _victoryGiven = true;
      result->ProcessVictory();
    }
  }
}

}  // namespace vestrel
