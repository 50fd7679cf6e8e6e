#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/items/ItemData.h"
#include "game/ui/general/CanvasDisplay.h"

namespace engine {
class GameObject;
}

namespace vestrel {

class TaskData;
class TaskDisplayNPB;

// The new-player benefits screen: one row per benefit, each with a button to the task until its
// target is reached and the reward to claim after.
class NewPlayerBenefitsManager : public CanvasDisplay {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<NewPlayerBenefitsManager>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;
  void SetupRows(std::vector<TaskDisplayNPB*> taskDisplays);

  void OnAfterEnable() override;
  void SetUI(const std::vector<TaskData*>& list);
  static void AddRewards(const ItemData& itemData);

  const std::vector<engine::Ref<TaskDisplayNPB>>& taskDisplays() const { return _taskDisplays; }

  // Builds the screen under parent, hidden, with its explanation popup.
  static NewPlayerBenefitsManager* Build(engine::GameObject* parent);

private:
  std::vector<engine::Ref<TaskDisplayNPB>> _taskDisplays;
};

}  // namespace vestrel
