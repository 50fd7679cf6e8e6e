#include "game/task_screens/TaskDisplay.h"

#include <algorithm>
#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/items/ItemSO.h"
#include "game/localisation/LocalisedString.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/saving/data/AchievementsData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/TaskData.h"
#include "game/sfx/SfxPlayer.h"
#include "game/tasks/TaskSO.h"
#include "game/ui/general/HexColor.h"
#include "game/ui/general/ProgressBar.h"
#include "game/ui/general/TaskDisplayBackground.h"

namespace vestrel {
namespace {

const engine::Color& ClaimableColor() {
  static const engine::Color color = HexColor("#F5B041");
  return color;
}
const engine::Color& LockedColor() {
  static const engine::Color color = HexColor("#566573");
  return color;
}
const engine::Color& ClaimedColor() {
  static const engine::Color color = HexColor("#1E8449");
  return color;
}

}  // namespace

void TaskDisplay::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_background);
  map.Remap(_description);
  map.Remap(_progressText);
  map.Remap(_progressBarFront);
  map.Remap(_rewardButton);
  map.Remap(_rewardImage);
  map.Remap(_rewardText);
  map.Remap(_rewardObject);
  _animationDissolveBackground = nullptr;
  _taskData = nullptr;
  _listening = false;
}

void TaskDisplay::Setup(const Parts& parts) {
  _background = parts.background;
  _description = parts.description;
  _progressText = parts.progressText;
  _progressBarFront = parts.progressBar;
  _rewardButton = parts.rewardButton;
  _rewardImage = parts.rewardImage;
  _rewardText = parts.rewardText;
  _rewardObject = parts.rewardButton != nullptr ? &parts.rewardButton->gameObject() : nullptr;
  if (!_listening && _rewardButton.get() != nullptr) {
    _rewardButton->onClick.Add(this, [this] { ItemBoxClicked(); });
    _listening = true;
  }
}

void TaskDisplay::Awake() {
  if (!_listening && _rewardButton.get() != nullptr) {
    _rewardButton->onClick.Add(this, [this] { ItemBoxClicked(); });
    _listening = true;
  }
}

bool TaskDisplay::targetReached() const { return _taskData != nullptr && _taskData->targetReached(); }

void TaskDisplay::SetUI(TaskData* taskData) {
  _taskData = taskData;
  if (taskData == nullptr) {
    return;
  }
  const TaskSO* definition = taskData->taskSO();
  if (_description.get() != nullptr && definition != nullptr) {
    _description->SetLocalisedString(
        LocalisedString(definition->descriptionKey(), static_cast<float>(taskData->targetAmount())));
  }
  const bool noRank = definition != nullptr && definition->lowerIsBetter() &&
                      taskData->progressAmount() == TaskSO::NO_RANK_REACHED;
  const std::string progress = noRank ? std::string("-") : std::to_string(taskData->progressAmount());
  const std::string text = progress + "/" + std::to_string(taskData->targetAmount());
  if (_progressText.get() != nullptr) _progressText->SetText(text);
  if (_progressBarFront.get() != nullptr) _progressBarFront->SetUI(taskData->progressFill(), "");

  const ItemData& reward = taskData->itemReward();
  if (_rewardText.get() != nullptr) {
    const ItemSO* item = reward.itemSO();
    const std::string name = item != nullptr ? item->itemName().value().value_or(reward.objectName()) : reward.objectName();
    _rewardText->SetText(reward.isValid() ? std::to_string(reward.amount()) + " " + name : std::string());
  }
  const bool available = targetReached();
  const bool claimed = taskData->rewardClaimed();
  if (_rewardImage.get() != nullptr) {
    _rewardImage->SetColor(claimed ? ClaimedColor() : available ? ClaimableColor() : LockedColor());
  }
  if (_rewardButton.get() != nullptr) _rewardButton->SetInteractable(available && !claimed);
  DestroyAnimationObjects();
}

void TaskDisplay::ItemBoxClicked() {
  if (_taskData == nullptr || !_taskData->rewardClaimable() || animating()) {
    return;
  }
  const AchievementsData::Claim claim = SaveMaster::achievementsData().ClaimTask(*_taskData);
  if (!claim.claimed) {
    return;
  }
  if (_rewardImage.get() != nullptr) _rewardImage->SetColor(ClaimedColor());
  if (_rewardButton.get() != nullptr) _rewardButton->SetInteractable(false);
  RewardsClicked.Invoke(claim.reward);
  if (claim.nextStageCreated) {
    _waitLeft = WAIT_FOR_ITEM_BOX_ANIMATION;
  }
}

void TaskDisplay::StartDissolve() {
  engine::GameObject* source = _background.get() != nullptr ? &_background->gameObject() : nullptr;
  if (source == nullptr) {
    NewAchievementCreated.Invoke(this);
    return;
  }
  // A copy of the old row on top; the row underneath is redrawn with the next stage.
  engine::GameObject* copy = engine::GameObject::Instantiate(*source, &gameObject());
  copy->SetName("Dissolving Row");
  auto* group = copy->GetComponent<engine::CanvasGroup>();
  if (group == nullptr) group = copy->AddComponent<engine::CanvasGroup>();
  group->SetBlocksRaycasts(true);  // the row takes no taps meanwhile
  // The screen redraws this row with the next stage under the copy; the redraw clears old
  // animations, so the copy is kept only afterwards.
  NewAchievementCreated.Invoke(this);
  _animationDissolveBackground = copy;
  if (SfxPlayer* sfx = SfxPlayer::instance()) sfx->PlaySound(SoundType::TaskDissolve);
  _dissolveElapsed = 0.0;
}

void TaskDisplay::Update() {
  const double dt = time().deltaTime();
  if (_waitLeft >= 0.0) {
    _waitLeft -= dt;
    if (_waitLeft < 0.0) {
      StartDissolve();
    }
    return;
  }
  if (_dissolveElapsed < 0.0) {
    return;
  }
  _dissolveElapsed += dt;
  const double t = std::clamp(_dissolveElapsed / DISSOLVE_ANIMATION_DURATION, 0.0, 1.0);
  if (engine::GameObject* copy = _animationDissolveBackground.get()) {
    if (auto* group = copy->GetComponent<engine::CanvasGroup>()) {
      group->SetAlpha(static_cast<float>(1.0 - t));
    }
  }
  if (_dissolveElapsed >= DISSOLVE_ANIMATION_DURATION) {
    DestroyAnimationObjects();
  }
}

void TaskDisplay::DestroyAnimationObjects() {
  if (engine::GameObject* copy = _animationDissolveBackground.get()) {
    engine::GameObject::Destroy(copy);
  }
  _animationDissolveBackground = nullptr;
  _dissolveElapsed = -1.0;
}

}  // namespace vestrel
