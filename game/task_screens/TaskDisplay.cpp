/*
 * Draws one task row and runs its claim, from the tap to the change to the next stage. SetUI fills
 * the row and gives the tile its action; a tap reaches ItemBoxClicked, which claims the reward
 * and, if a next stage was created, starts a wait. Update counts the wait down, StartDissolve has
 * the row redrawn beneath a copy of the old one, and Update then fades the copy out. Both timers
 * are idle while negative.
 */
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
#include "game/ui/ItemBox.h"
#include "game/ui/general/ProgressBar.h"
#include "game/ui/general/TaskDisplayBackground.h"

namespace vestrel {
void TaskDisplay::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_background);
  map.Remap(_description);
  map.Remap(_progressText);
  map.Remap(_progressBarFront);
  map.Remap(_itemBox);
  map.Remap(_rewardObject);
  // A cloned row starts without a task or a dissolving copy, so it cannot act on those of the row
  // it came from; SetUI has to give it a task.
  _animationDissolveBackground = nullptr;
  _taskData = nullptr;
}

void TaskDisplay::Setup(const Parts& parts) {
  _background = parts.background;
  _description = parts.description;
  _progressText = parts.progressText;
  _progressBarFront = parts.progressBar;
  _itemBox = parts.itemBox;
  _rewardObject = parts.itemBox != nullptr ? &parts.itemBox->gameObject() : nullptr;
}

// Reads the state the tile shows, not the task data, so it is false without a tile.
bool TaskDisplay::rewardClaimable() const {
  const ItemBox* box = _itemBox.get();
  return box != nullptr && box->displayMode() == ItemBox::DisplayMode::Available;
}

bool TaskDisplay::targetReached() const { return _taskData != nullptr && _taskData->targetReached(); }

void TaskDisplay::SetUI(TaskData* taskData) {
  _taskData = taskData;
  // Null only forgets the task; the texts and the tile keep their last look.
  if (taskData == nullptr) {
    return;
  }
  const TaskSO* definition = taskData->taskSO();
  if (_description.get() != nullptr && definition != nullptr) {
    _description->SetLocalisedString(
        LocalisedString(definition->descriptionKey(), static_cast<float>(taskData->targetAmount())));
  }
  // Where lower is better, NO_RANK_REACHED marks a missing result and is shown as a dash, so a
  // target of 10 reads "-/10".
  const bool noRank = definition != nullptr && definition->lowerIsBetter() &&
                      taskData->progressAmount() == TaskSO::NO_RANK_REACHED;
  const std::string progress = noRank ? std::string("-") : std::to_string(taskData->progressAmount());
  const std::string text = progress + "/" + std::to_string(taskData->targetAmount());
  if (_progressText.get() != nullptr) _progressText->SetText(text);
  if (_progressBarFront.get() != nullptr) _progressBarFront->SetUI(taskData->progressFill(), "");

  if (ItemBox* box = _itemBox.get()) {
    // The tile's action is set afresh with each stack; the copy a dissolve leaves has none.
    box->SetItem(taskData->itemReward(), [this](ItemBox*) { ItemBoxClicked(); });
    box->SetAvailability(targetReached(), taskData->rewardClaimed());
  }
  // A redraw ends a dissolve that is still running, as its copy shows outdated content.
  DestroyAnimationObjects();
}

void TaskDisplay::ItemBoxClicked() {
  if (_taskData == nullptr || !_taskData->rewardClaimable() || animating()) {
    return;
  }
  const AchievementsData::Claim claim = SaveMaster::achievementsData().ClaimTask(*_taskData);
  // The reward is announced only after the claim has succeeded, so a refused one pays nothing.
  if (!claim.claimed) {
    return;
  }
  // A tap on the tile has switched it to the claimed look already; a claim from elsewhere does here.
  if (ItemBox* box = _itemBox.get(); box != nullptr && box->displayMode() != ItemBox::DisplayMode::Claimed) box->SetClaimedUI();
  RewardsClicked.Invoke(claim.reward);
  // Without a next stage the row simply stays in its claimed look.
  if (claim.nextStageCreated) {
    _waitLeft = WAIT_FOR_ITEM_BOX_ANIMATION;
  }
}

void TaskDisplay::StartDissolve() {
  engine::GameObject* source = _background.get() != nullptr ? &_background->gameObject() : nullptr;
  if (source == nullptr) {
    // With no background there is nothing to copy, so the redraw is asked for at once.
    NewAchievementCreated.Invoke(this);
    return;
  }
  // A copy of the old row on top; the row underneath is redrawn with the next stage.
  engine::GameObject* copy = engine::GameObject::Instantiate(*source, &gameObject());
  copy->SetName("Dissolving Row");
  auto* group = copy->GetComponent<engine::CanvasGroup>();
  // One group on the copy's root lets a single alpha value fade the whole copy.
  if (group == nullptr) group = copy->AddComponent<engine::CanvasGroup>();
  group->SetBlocksRaycasts(true);  // the row takes no taps meanwhile
  // The screen redraws this row with the next stage under the copy; the redraw clears old
  // animations, so the copy is kept only afterwards.
  NewAchievementCreated.Invoke(this);
  _animationDissolveBackground = copy;
  if (SfxPlayer* sfx = SfxPlayer::instance()) sfx->PlaySound(SoundType::TaskDissolve);
  // Zero starts the dissolve clock, which Update advances from the next frame on.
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
  // Halfway through, t is 0.5 and so is the alpha. The clamp keeps a long last frame from pushing
  // the alpha below 0.
  const double t = std::clamp(_dissolveElapsed / DISSOLVE_ANIMATION_DURATION, 0.0, 1.0);
  // The reference is checked each frame, since the copy may be gone before the time is up.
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
  // Back to idle, so Update returns early. Calling this with no copy is harmless, which SetUI
  // relies on.
  _dissolveElapsed = -1.0;
}

}  // namespace vestrel
