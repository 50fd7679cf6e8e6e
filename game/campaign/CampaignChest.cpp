/*
 * Shows one chest's progress from the campaign save and forwards taps to the shared rewards popup.
 * No open or closed state is stored here: SetUI reads it afresh each time, so it has to be called
 * again after the save changes.
 */
#include "game/campaign/CampaignChest.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/campaign/ChestRewardsDisplay.h"
#include "game/saving/data/CampaignData.h"
#include "game/saving/data/SaveMaster.h"

namespace vestrel {

void CampaignChest::Setup(engine::GameObject* chestClosed, engine::GameObject* chestOpen, engine::Text* starCounter,
                          ChestRewardsDisplay* chestRewardsDisplay, int chestNumber) {
  _chestClosed = engine::Ref<engine::GameObject>(chestClosed);
  _chestOpen = engine::Ref<engine::GameObject>(chestOpen);
  _starCounter = engine::Ref<engine::Text>(starCounter);
  _chestRewardsDisplay = engine::Ref<ChestRewardsDisplay>(chestRewardsDisplay);
  _chestNumber = chestNumber;
}

// Takes all rewards of the chest to be claimed; reaching the stars alone does not open it.
bool CampaignChest::open() const { return SaveMaster::campaignData().GetAllChestRewardsClaimed(_chestNumber); }

void CampaignChest::SetUI() {
  const CampaignData& campaign = SaveMaster::campaignData();
  if (engine::Text* counter = _starCounter.get()) {
    counter->SetText(fmt::format("{}/{}", campaign.GetAmountOfStars(_chestNumber), campaign.starsPerChest()));
  }
  const bool isOpen = open();
  if (engine::GameObject* closed = _chestClosed.get()) closed->SetActive(!isOpen);
  if (engine::GameObject* opened = _chestOpen.get()) opened->SetActive(isOpen);
}

void CampaignChest::ChestClicked() {
  ChestRewardsDisplay* display = _chestRewardsDisplay.get();
  if (display == nullptr) return;
  engine::Ref<CampaignChest> self(this);
  // The popup gets a callback that redraws this chest, so a claim made there can switch it to the
  // open picture. The handle makes the callback harmless once the chest is gone.
  display->Show(_chestNumber, [self] { if (CampaignChest* c = self.get()) c->SetUI(); });
}

}  // namespace vestrel
