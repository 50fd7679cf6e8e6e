/*
 * Extends the task row for new-player benefits with a go button and an explanation button.
 * SetupNPB stores the parts and subscribes to the buttons, and SetUI swaps the go button for the
 * reward object once the target is reached. The taps read the row's current task, so a go tap does
 * nothing while no task is set.
 */
#include "game/task_screens/TaskDisplayNPB.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/saving/data/TaskData.h"
#include "game/sfx/SfxPlayer.h"
#include "game/task_screens/ExplanationPanel.h"
#include "game/tasks/TaskSO.h"

namespace vestrel {

void TaskDisplayNPB::RemapReferences(const engine::CloneMap& map) {
  TaskDisplay::RemapReferences(map);
  map.Remap(_goButton);
  map.Remap(_explanationButton);
  map.Remap(_explanationPanel);
  // A clone copies this flag; clearing it lets a SetupNPB call on the clone subscribe the clone
  // itself.
  _npbListening = false;
}

void TaskDisplayNPB::SetupNPB(engine::Button* goButton, engine::Button* explanationButton,
                              ExplanationPanel* explanationPanel) {
  _goButton = goButton;
  _explanationButton = explanationButton;
  _explanationPanel = explanationPanel;
  // A repeated call updates the stored references but adds no second listener for the same tap.
  if (!_npbListening) {
    if (goButton != nullptr) {
      goButton->onClick.Add(this, [this] {
        if (TaskData* task = taskData()) GoClicked.Invoke(*task);
      });
    }
    if (explanationButton != nullptr) explanationButton->onClick.Add(this, [this] { ShowExplanationPanel(); });
    _npbListening = true;
  }
}

void TaskDisplayNPB::SetUI(TaskData* taskData) {
  TaskDisplay::SetUI(taskData);
  const bool reached = targetReached();
  if (_goButton.get() != nullptr) _goButton->gameObject().SetActive(!reached);
  if (_rewardObject.get() != nullptr) _rewardObject->SetActive(reached);
}

bool TaskDisplayNPB::goShown() const { return _goButton.get() != nullptr && _goButton->gameObject().activeSelf(); }
bool TaskDisplayNPB::rewardShown() const { return _rewardObject.get() != nullptr && _rewardObject->activeSelf(); }

std::string TaskDisplayNPB::ExplanationKey(const TaskData& taskData) {
  const TaskSO* definition = taskData.taskSO();
  // A key "abc" gives "abc_explanation"; a task without a definition gives an empty string.
  return definition != nullptr ? definition->descriptionKey() + "_explanation" : std::string();
}

void TaskDisplayNPB::ShowExplanationPanel() {
  if (SfxPlayer* sfx = SfxPlayer::instance()) sfx->PlaySound(SoundType::Click);
  if (_explanationPanel.get() != nullptr && taskData() != nullptr) {
    _explanationPanel->Show(ExplanationKey(*taskData()));
  }
}

}  // namespace vestrel
