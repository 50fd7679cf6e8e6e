/*
 * Walks a new player through a list of home map steps. Start picks the list from the parts already
 * completed, turns off saving and the listed home objects, and shows step 0. SetInstructionUI then
 * sets up a step and hands out a callback that asks for the following one. A tap on the fade
 * panel, a click on the pointed button, a timer or a finished wait calls it, while _allowNextTask
 * and the index check drop calls that come too early or twice. Past the last step FinishList
 * records the part, allows saving again, saves and raises PartCompleted.
 */
#include "game/tutorial/TutorialManager.h"

#include <algorithm>
#include <utility>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/campaign/BattlePreview.h"
#include "game/campaign/CampaignManager.h"
#include "game/campaign/CampaignMapTab.h"
#include "game/establishments/MarketplaceStock.h"
#include "game/general/SOLibrary.h"
#include "game/general/TutorialTaskList.h"
#include "game/localisation/LocalisationSystem.h"
#include "game/saving/data/CampaignData.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/SettingsData.h"
#include "game/tutorial/InstructionTextMask.h"
#include "game/tutorial/TutorialTextBox.h"
#include "game/ui/DeckSelector.h"
#include "game/ui/EventButtons.h"
#include "game/ui/GameModeSelector.h"
#include "game/ui/RewardsDisplayer.h"
#include "game/ui/establishments/CardPackAnimator.h"
#include "game/ui/general/FadePanel.h"

namespace vestrel {

namespace {

using TaskType = TutorialTask::TaskType;

void Show(engine::GameObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

}  // namespace

// Has to run before Start. The level manager, campaign tab, mode selector and event buttons are
// used later through the plain pointers in _parts, so they must outlive their use here; the other
// parts are reached through Refs.
void TutorialManager::Setup(const Parts& parts) {
  _parts = parts;
  _tutorialCanvas = engine::Ref<engine::GameObject>(parts.tutorialCanvas);
  _mask = engine::Ref<InstructionTextMask>(parts.instructionTextMask);
  _textBox = engine::Ref<TutorialTextBox>(parts.tutorialTextBox);
  _character = engine::Ref<engine::GameObject>(parts.characterExplanationParent);
  _fadePanel = engine::Ref<FadePanel>(parts.fadePanel);
  _homeMap = engine::Ref<engine::ScrollView>(parts.homeMap);
  _rewards = engine::Ref<RewardsDisplayer>(parts.rewardsDisplayer);
  _componentsToDisable.clear();
  for (engine::GameObject* object : parts.componentsToDisable) _componentsToDisable.emplace_back(object);
  if (FadePanel* fade = _fadePanel.get()) {
    // Removed first so that a second Setup with the same panel does not leave two listeners, which
    // would handle one tap twice.
    fade->_OnClick.Remove(this);
    fade->_OnClick.Add(this, [this] { OnFadePanelClick(); });
  }
}

void TutorialManager::SetTaskLists(const TutorialTaskList* first, const TutorialTaskList* last) {
  _firstList = first;
  _lastList = last;
  _listsSet = true;
}

void TutorialManager::Start() {
  // The flag, not a null check, decides here: a list set to null on purpose stays null and is not
  // replaced by the library's.
  if (!_listsSet) SetTaskLists(SOLibrary::tutorialFirstPart(), SOLibrary::tutorialLastPart());
  PlayerData& player = SaveMaster::playerData();
  if (player.tutorialCompleted()) {
    Show(_tutorialCanvas.get(), false);
    return;
  }
  // 0 runs the first list, 1 goes straight to the battle and 2 runs the last list. Any other count
  // finds no list, so the canvas is hidden without an error.
  const int parts = player.tutorialPartsCompleted();
  if (parts == 1) {
    StartCampaignBattle();
    return;
  }
  if (parts == 0) {
    _currentTaskList = _firstList;
  } else if (parts == 2) {
    _currentTaskList = _lastList;
    if (GameModeSelector* selector = _parts.gameModeSelector) selector->ShowCampaignGameMode();
  }
  if (_currentTaskList == nullptr) {
    if (parts == 0 || parts == 2) spdlog::error("TutorialManager: the content has no list for part {}", parts + 1);
    Show(_tutorialCanvas.get(), false);
    return;
  }
  player.SetLocalisedDeckNames(
      LocalisationSystem::GetLocalisedValue(PlayerData::DECK_NAME_KEY).value_or(std::string(PlayerData::DECK_NAME_KEY)));
  // Saving stops before EnableDisableComponents changes the settings, so leaving in the middle of
  // a part does not store them switched off. FinishList is where saving is allowed again.
  SaveMaster::DisableSaving(true);
  _running = true;
  EnableDisableComponents(false);
  SetInstructionUI(0);
}

void TutorialManager::StartCampaignBattle() {
  Show(_tutorialCanvas.get(), false);
  // The battle the home tutorial leads into: level 1 with the first deck, whatever was picked.
  CampaignManager campaign(_parts.levelManager);
  // StartBattle is tried only if the combat data was accepted. The completed parts are not touched
  // here, so after a failure the next Start comes back to this battle.
  if (!campaign.SetCombatData(1, CampaignMapTab::LevelBackground(1)) || !campaign.StartBattle(1, 0.0f)) {
    spdlog::error("TutorialManager: the first campaign battle could not start");
  }
}

// Switches the home objects and the two play hints in the settings together. The settings are
// changed in memory here; nothing in this method saves them.
void TutorialManager::EnableDisableComponents(bool enable) {
  for (const auto& object : _componentsToDisable) Show(object.get(), enable);
  SettingsData& settings = SaveMaster::settingsData();
  settings.EnableActionAvailableMark(enable);
  settings.EnableHighlightPlayableActions(enable);
}

// A step without a key gives an empty text, which the text box ignores; a key with no translation
// is shown as the key itself.
std::string TutorialManager::Text(const TutorialTask& task) const {
  const std::string& key = task.localisedString().key();
  if (key.empty()) return {};
  return LocalisationSystem::GetLocalisedValue(key).value_or(key);
}

// Sets up one step, and accepts just the one after the current: with _taskIndex at 3, a request
// for 4 passes while 3 or 5 is dropped. The start value of -1 is what lets step 0 in.
void TutorialManager::SetInstructionUI(int taskIndex) {
  if (!_allowNextTask || _currentTaskList == nullptr) return;
  // A step's action may come twice (a tap and a timer): only the first moves on.
  if (taskIndex != _taskIndex + 1) return;
  const auto& tasks = _currentTaskList->tutorialTasks();
  _taskIndex = taskIndex;
  // With five steps the callback of step 4 asks for 5, which ends the list. An empty list ends at
  // once.
  if (taskIndex >= static_cast<int>(tasks.size())) {
    FinishList();
    return;
  }
  const TutorialTask& task = tasks[static_cast<std::size_t>(taskIndex)];
  // Bound to this step's index, so a callback left over from an earlier step is refused by the
  // index check. The Ref covers a callback that outlives the manager.
  auto next = [self = engine::Ref<TutorialManager>(this), taskIndex] {
    if (TutorialManager* manager = self.get()) manager->SetInstructionUI(taskIndex + 1);
  };
  Show(_character.get(), task.taskType() == TaskType::CharacterTalks);
  // The fade panel and the pointer mask take turns: a click step shows the mask, the other kinds
  // show the panel.
  if (FadePanel* fade = _fadePanel.get()) Show(&fade->gameObject(), task.taskType() != TaskType::AwaitClick);
  if (InstructionTextMask* mask = _mask.get()) Show(&mask->gameObject(), task.taskType() == TaskType::AwaitClick);
  _clickTarget = {};

  switch (task.taskType()) {
    case TaskType::CharacterTalks:
      _fadePanelClicked = next;
      if (TutorialTextBox* box = _textBox.get()) box->ShowText(Text(task));
      break;
    case TaskType::AwaitClick: {
      engine::GameObject* object = gameObject().scene().Find(task.clickTarget());
      engine::Button* button = object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
      if (button == nullptr) {
        // The content check refuses such a list; a broken one must not strand the player.
        spdlog::error("TutorialManager: step {} points at \"{}\", which is no button here; skipped", taskIndex,
                      task.clickTarget());
        // The skipped step's special still runs, as later steps may rely on it. If that special
        // starts a wait, the direct call below is dropped and the wait moves the list on instead.
        ActivateSpecialFunctionality(task, next);
        next();
        return;
      }
      _clickTarget = engine::Ref<engine::Button>(button);
      button->onClick.Add(this, [self = engine::Ref<TutorialManager>(this), buttonRef = _clickTarget, next] {
        TutorialManager* manager = self.get();
        // The conversion to std::function makes a temporary copy of the callback, so it stays
        // valid while the listener that held it is being removed.
        if (manager != nullptr) manager->NextTaskAndRemoveListeners(buttonRef.get(), next);
      });
      if (InstructionTextMask* mask = _mask.get()) {
        mask->SetInstructionText(Text(task), task.textPosition());
        PlaceMask();
      }
      break;
    }
    case TaskType::AwaitSpecial:
      break;
  }
  // Comes last because a special may call next at once: the following step is then set up inside
  // this call, and lines run after it would overwrite that step's panels and target.
  ActivateSpecialFunctionality(task, next);
}

// Fits the cut-out to the target's current rectangle and sets the text again with it. It does
// nothing once the target is gone or the index has passed the list.
void TutorialManager::PlaceMask() {
  InstructionTextMask* mask = _mask.get();
  engine::Button* button = _clickTarget.get();
  if (mask == nullptr || button == nullptr || _currentTaskList == nullptr) return;
  const auto& tasks = _currentTaskList->tutorialTasks();
  if (_taskIndex < 0 || _taskIndex >= static_cast<int>(tasks.size())) return;
  const engine::RectTransform* rect = button->gameObject().rectTransform();
  if (rect == nullptr) return;
  mask->SetInstructionSizePosition(mask->GetSize(*rect), mask->GetTargetPosition(*rect));
  mask->SetInstructionText(Text(tasks[static_cast<std::size_t>(_taskIndex)]),
                           tasks[static_cast<std::size_t>(_taskIndex)].textPosition());
}

void TutorialManager::LateUpdate() {
  // The target may scroll or scale in with its popup: the cut-out follows it.
  if (_clickTarget.get() != nullptr) PlaceMask();
}

// The first tap during typing completes the text and a further tap moves on, so a quick tap does
// not skip an unread step.
void TutorialManager::OnFadePanelClick() {
  TutorialTextBox* box = _textBox.get();
  if (box != nullptr && !box->animationCompleted()) {
    box->SkipTextAnimation();
    return;
  }
  if (_fadePanelClicked) {
    // Called through a copy, because the action may assign _fadePanelClicked for the next talking
    // step or clear it in FinishList while it is still running.
    const std::function<void()> action = _fadePanelClicked;
    action();
  }
}

void TutorialManager::NextTaskAndRemoveListeners(engine::Button* button, const std::function<void()>& next) {
  if (button != nullptr) button->onClick.Remove(this);
  _clickTarget = {};
  next();
}

void TutorialManager::DoNextTask(const std::function<void()>& next) {
  // Must be set before the call, since SetInstructionUI refuses a step while it is false.
  _allowNextTask = true;
  if (next) next();
}

void TutorialManager::ActivateSpecialFunctionality(const TutorialTask& task, const std::function<void()>& next) {
  // Steps may advance by default; the specials that wait set this to false again below, and their
  // routine gives it back.
  _allowNextTask = true;
  engine::Time& clock = time();
  switch (task.specialFunctionality()) {
    case Special::None:
      break;
    case Special::FreezeTime:
      // The text box and the map move count unscaled time, so both carry on while the scale is 0.
      clock.SetTimeScale(0.0f);
      break;
    case Special::UnfreezeTime:
      clock.SetTimeScale(1.0f);
      StartRoutine(IE_AutoComplete(next));
      break;
    case Special::AutoComplete:
      StartRoutine(IE_AutoComplete(next));
      break;
    case Special::SetTutorialCompleted:
      SaveMaster::playerData().SetTutorialCompleted();
      break;
    case Special::MoveHomeMapMover:
      MoveHomeMap(task.moveDistance(), task.moveTime(), next);
      break;
    case Special::MoveHomeMapMoverToMaxPos: {
      const engine::ScrollView* map = _homeMap.get();
      MoveHomeMap(map != nullptr ? map->motion().max() : 0.0f, task.moveTime(), next);
      break;
    }
    case Special::ResetCampaignDragControllerPos:
      if (CampaignMapTab* campaign = _parts.campaignMap) {
        if (BattlePreview* preview = campaign->battlePreview()) {
          if (DeckSelector* deck = preview->deckSelector()) deck->ForceToOne();
        }
      }
      SaveMaster::campaignData().SetDragControllerYpos(0.0f);
      break;
    case Special::WaitForBattlePreviewOpen: {
      // If the step is a click that opens the preview, the click's own request is refused here and
      // the list moves on once the preview reports it is shown.
      _allowNextTask = false;
      CampaignMapTab* campaign = _parts.campaignMap;
      engine::Ref<BattlePreview> preview(campaign != nullptr ? campaign->battlePreview() : nullptr);
      StartRoutine(IE_WaitThen([preview] { return preview.get() != nullptr && preview->shown(); }, next));
      break;
    }
    case Special::SetMarketPlaceItems:
      MarketplaceStock::SetTutorialItems();
      break;
    case Special::SetCardToObtain:
      if (auto* packs = gameObject().scene().FindObjectOfType<CardPackAnimator>(true)) packs->SetObtainTutorialCard();
      break;
    case Special::ShowCompletionRewards:
      if (RewardsDisplayer* rewards = _rewards.get(); rewards != nullptr && _currentTaskList != nullptr) {
        rewards->Show(std::span<const ItemReward>(_currentTaskList->completionRewards()));
      }
      // Moves on without waiting for the popup to close; a following
      // WaitUntilRewardsDisplayerClosed step does the waiting.
      next();
      break;
    case Special::WaitUntilRewardsDisplayerClosed: {
      _allowNextTask = false;
      // SetInstructionUI has just shown the panel for a step that is not a click, so it is hidden
      // again while the popup is open.
      if (FadePanel* fade = _fadePanel.get()) Show(&fade->gameObject(), false);
      engine::Ref<RewardsDisplayer> rewards = _rewards;
      // A missing popup counts as closed, so the list still goes on.
      StartRoutine(IE_WaitThen([rewards] { return rewards.get() == nullptr || !rewards->isOpen(); }, next));
      break;
    }
    default:
      // The content check keeps the battle's specials and those the map has no event for out of
      // the home lists.
      spdlog::warn("TutorialManager: special {} does nothing on the home map",
                   static_cast<int>(task.specialFunctionality()));
      break;
  }
}

void TutorialManager::MoveHomeMap(float target, float seconds, const std::function<void()>& next) {
  (void)next;  // the player taps on once the map stands
  engine::ScrollView* map = _homeMap.get();
  if (map == nullptr) return;
  const engine::RectTransform* canvas = gameObject().rectTransform();
  const engine::Vector2 size = canvas != nullptr ? canvas->size() : engine::Vector2{1080.0f, 1920.0f};
  // A screen that shows the whole map has nothing to scroll to.
  if (size.x > 0.0f && size.y / size.x < MIN_ASPECT_RATIO) target = 0.0f;
  // Clamped after the aspect check, so the start position is also kept in range. A 1080 by 1920
  // canvas gives 1.78 and keeps its target; 1536 by 2048 gives 1.33 and goes to 0.
  target = std::clamp(target, map->motion().min(), map->motion().max());
  // Taps are dropped until the routine ends, so the next step cannot point at a map that is still
  // moving.
  _allowNextTask = false;
  StartRoutine(IE_MoveHomeMap(map->scrollPosition(), target, seconds));
}

engine::Routine TutorialManager::IE_MoveHomeMap(float from, float to, float seconds) {
  float elapsed = 0.0f;
  while (elapsed < seconds) {
    co_await engine::NextFrame{};
    elapsed += time().unscaledDeltaTime();
    const float t = std::min(elapsed / seconds, 1.0f);
    // Eases in and out: at t = 0.25 this gives 0.156, so a move from 0 to 400 stands at 62.5 after
    // a quarter of the time.
    const float eased = t * t * (3.0f - 2.0f * t);
    if (engine::ScrollView* map = _homeMap.get()) map->SetScrollPosition(from + (to - from) * eased);
  }
  // Lands exactly on the target, and is the whole move when seconds is 0, as the loop and its
  // division are then skipped.
  if (engine::ScrollView* map = _homeMap.get()) map->SetScrollPosition(to);
  _allowNextTask = true;
}

// The callback is taken by value, as in IE_WaitThen: the routine is still suspended after the
// caller's reference has ended.
engine::Routine TutorialManager::IE_AutoComplete(std::function<void()> next) {
  co_await engine::WaitForSeconds(AUTO_COMPLETE_SECONDS);
  DoNextTask(next);
}

engine::Routine TutorialManager::IE_WaitThen(std::function<bool()> ready, std::function<void()> next) {
  co_await engine::WaitUntil(std::move(ready));
  DoNextTask(next);
}

void TutorialManager::FinishList() {
  const int part = _currentTaskList->tutorialPartNumber();
  PlayerData& player = SaveMaster::playerData();
  // Only the final part switches the home objects and hints back on; after an earlier part they
  // stay off.
  if (part == TutorialTaskList::FINAL_TUTORIAL_PART) {
    player.SetTutorialCompleted();
    EnableDisableComponents(true);
    if (EventButtons* events = _parts.eventButtons) events->UpdateUI();
  }
  // The larger number is kept, so finishing a lower part again never takes progress back.
  player.SetTutorialPartsCompleted(std::max(part, player.tutorialPartsCompleted()));
  _running = false;
  _clickTarget = {};
  _fadePanelClicked = nullptr;
  // Must come before SaveData, and after the changes above so that one save holds them all.
  SaveMaster::DisableSaving(false);
  if (!SaveMaster::SaveData()) spdlog::error("TutorialManager: the end of tutorial part {} could not be saved", part);
  PartCompleted.Invoke(part);
  Show(_tutorialCanvas.get(), false);
}

}  // namespace vestrel
