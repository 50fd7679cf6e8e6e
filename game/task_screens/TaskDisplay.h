#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "game/items/ItemData.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace vestrel {

class ItemBox;
class ProgressBar;
class TaskData;
class TaskDisplayBackground;
class TextLocalizerUI;

// One row of a task list: the description with its target, the progress as digits and as a bar, and
// the reward tile, which claims the task once its target is reached. An achievement that moves on
// to its next stage burns its old row away over DISSOLVE_ANIMATION_DURATION.
class TaskDisplay : public engine::Component {
public:
  static constexpr double DISSOLVE_ANIMATION_DURATION = 0.7;
  // The reward tile's own claim animation plays first.
  static constexpr double WAIT_FOR_ITEM_BOX_ANIMATION = 0.35;

  struct Parts {
    TaskDisplayBackground* background = nullptr;
    TextLocalizerUI* description = nullptr;
    engine::Text* progressText = nullptr;
    ProgressBar* progressBar = nullptr;
    ItemBox* itemBox = nullptr;  // the reward tile
  };

  std::unique_ptr<Component> Clone() const override { return std::make_unique<TaskDisplay>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;
  void Setup(const Parts& parts);

  virtual void SetUI(TaskData* taskData);
  // The reward tile was tapped: claims the task when it can be claimed.
  void ItemBoxClicked();
  void DestroyAnimationObjects();

  TaskData* taskData() const { return _taskData; }
  engine::Text* progressText() const { return _progressText.get(); }
  ItemBox* itemBox() const { return _itemBox.get(); }
  // The reward tile takes a tap now (the target is reached and the reward not yet claimed).
  bool rewardClaimable() const;
  bool animating() const { return _animationDissolveBackground.get() != nullptr; }

  // One listener each: the screen that shows the row.
  engine::Callback<const ItemData&> RewardsClicked;
  engine::Callback<TaskDisplay*> NewAchievementCreated;

protected:
  void Update() override;
  bool targetReached() const;

  engine::Ref<engine::GameObject> _rewardObject;

private:
  void StartDissolve();

  engine::Ref<TaskDisplayBackground> _background;
  engine::Ref<TextLocalizerUI> _description;
  engine::Ref<engine::Text> _progressText;
  engine::Ref<ProgressBar> _progressBarFront;
  engine::Ref<ItemBox> _itemBox;
  TaskData* _taskData = nullptr;
  engine::Ref<engine::GameObject> _animationDissolveBackground;
  // Game time left of the pause before the dissolve, then of the dissolve; negative when idle.
  double _waitLeft = -1.0;
  double _dissolveElapsed = -1.0;
};

}  // namespace vestrel
