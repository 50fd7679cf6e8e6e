/*
 * Does the home scene's start-up work once, as the handler wakes. It clears a finished maze run,
 * stores the player ID, calls the daily hooks, sets the merchant ship's visibility, and then
 * either opens the tutorial or pays a one-time arena compensation. The received flag in the arena
 * data links those last two branches, so their order matters.
 */
#include "game/ui/DailyChangesHandler.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "game/general/EstablishmentType.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/items/ItemData.h"
#include "game/localisation/LocalisedString.h"
#include "game/saving/data/AppAndDeviceData.h"
#include "game/saving/data/ArenaData.h"
#include "game/saving/data/EstablishmentData.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/MictlanData.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/ui/RewardsDisplayer.h"
#include "game/ui/general/MessageDisplay.h"

namespace vestrel {

void DailyChangesHandler::Setup(MessageDisplay* messageDisplay, RewardsDisplayer* rewardsDisplayer,
                                engine::GameObject* tutorialCanvas, engine::GameObject* merchantShipButton,
                                engine::GameObject* merchantShipImage) {
  _messageDisplay = messageDisplay;
  _rewardsDisplayer = rewardsDisplayer;
  _tutorialCanvas = tutorialCanvas;
  _merchantShipButton = merchantShipButton;
  _merchantShipImage = merchantShipImage;
}

void DailyChangesHandler::Awake() { RunDailyChanges(); }

void DailyChangesHandler::RunDailyChanges() {
  // Later calls on the same handler do nothing; a new handler runs the changes again, and the
  // hooks themselves judge whether a day has passed.
  if (_ran) return;
  _ran = true;
  // The app ended during a maze battle (a lost or abandoned run is cleared where it ends).
  if (SaveMaster::mictlanData().gameOver()) SaveMaster::ClearMictlanData();
  // An unset ID hook is replaced by one that gives an empty string; the other hooks are simply
  // skipped when unset.
  SaveMaster::appAndDeviceData().SavePlayerID(hooks.getPlayerID ? hooks.getPlayerID : [] { return std::string(); });
  if (hooks.addAndShowLoginRewardIfNextDay) hooks.addAndShowLoginRewardIfNextDay();
  if (hooks.refreshSaleIfNextDay) hooks.refreshSaleIfNextDay();
  if (hooks.refreshTasksIfNextDay) hooks.refreshTasksIfNextDay();
  ShowOrHideMerchantShip();
  ArenaData& arena = SaveMaster::arenaData();
  if (!SaveMaster::playerData().tutorialCompleted()) {
    // A player still in the tutorial never had the arena the compensation makes up for.
    arena.SetArenaBugCompensationReceived();
    if (engine::GameObject* tutorial = _tutorialCanvas.get()) tutorial->SetActive(true);
  }
  // Read after the tutorial branch, which has already set the flag for new players. It is set
  // before the payout, so a later run does not pay again.
  if (!arena.arenaBugCompensationReceived()) {
    arena.SetArenaBugCompensationReceived();
    ShowArenaBugCompensation();
  }
}

void DailyChangesHandler::ShowOrHideMerchantShip() {
  const GlobalSettingsSO* settings = SOLibrary::globalSettings();
  // Without settings the requirement is 0, so the day alone decides. With a requirement of 10, a
  // player with 9 cleared levels sees no ship even on its day.
  const int requirement = settings != nullptr ? settings->GetCampaignLevelRequirement(EstablishmentType::MerchantShip) : 0;
  const bool visible = SaveMaster::statisticsData().campaignLevelsCleared() >= requirement &&
                       SaveMaster::establishmentData().IsMerchantShipDay();
  if (engine::GameObject* button = _merchantShipButton.get()) button->SetActive(visible);
  if (engine::GameObject* image = _merchantShipImage.get()) image->SetActive(visible);
}

void DailyChangesHandler::ShowArenaBugCompensation() {
  SaveMaster::arenaData().ResetLastServerDateTime();
  if (MessageDisplay* message = _messageDisplay.get()) {
    message->Show(LocalisedString("id_NY_arena_bug").value().value_or(""),
                  LocalisedString("id_NY_arena_bug_descr").value().value_or(""), true);
  }
  std::vector<ItemData> rewards;
  // An item the library lacks is left out, and the other is still given.
  if (const ItemSO* jade = SOLibrary::jade()) rewards.emplace_back(*jade, COMPENSATION_JADE);
  if (const ItemSO* tokens = SOLibrary::arenaToken()) rewards.emplace_back(*tokens, COMPENSATION_ARENA_TOKENS);
  if (RewardsDisplayer* displayer = _rewardsDisplayer.get()) {
    displayer->ShowAndAdd(rewards);
  } else {
    // No popup in this scene: the rewards still wait in the save for the next one.
    SaveMaster::inventory().SetUnclaimedRewards(rewards);
  }
}

}  // namespace vestrel
