#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "game/task_screens/TaskDisplay.h"

namespace vestrel {

class ExplanationPanel;

// A row of the new-player benefits: below its target it shows a button that leads to the task,
// at its target the reward tile; an explanation button opens the task's explanation.
class TaskDisplayNPB : public TaskDisplay {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<TaskDisplayNPB>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;
  void SetupNPB(engine::Button* goButton, engine::Button* explanationButton, ExplanationPanel* explanationPanel);

  void SetUI(TaskData* taskData) override;
  void ShowExplanationPanel();
  // The explanation of a benefit: its description key with "_explanation".
  static std::string ExplanationKey(const TaskData& taskData);

  bool goShown() const;
  bool rewardShown() const;

  // Where the go button leads; assigned by the scene that holds the screen.
  engine::Callback<const TaskData&> GoClicked;

private:
  engine::Ref<engine::Button> _goButton;
  engine::Ref<engine::Button> _explanationButton;
  engine::Ref<ExplanationPanel> _explanationPanel;
  bool _npbListening = false;
};

}  // namespace vestrel
