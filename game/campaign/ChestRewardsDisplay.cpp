/*
 * Builds a hidden popup once and then reuses it for whichever chest is asked for. Show stores the
 * chest number, its rewards and a claim callback, then SetUI draws from these and from the
 * campaign save. A tap on a reward box goes through OnItemBoxClick to CampaignManager, and only a
 * successful claim leads to a redraw and to the callback. Closing just deactivates the root
 * object, so the stored state stays until the next Show.
 */
#include "game/campaign/ChestRewardsDisplay.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/campaign/CampaignManager.h"
#include "game/campaign/ModeViews.h"
#include "game/general/CampaignSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/localisation/LocalisedString.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/saving/data/CampaignData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/ui/ItemBox.h"

namespace vestrel {

using engine::Color;
using engine::GameObject;
using V = ModeViews;

// The order matters: Build runs while the object is still active, and the root is switched off
// only afterwards, so the caller gets a finished popup that shown() reports as closed.
ChestRewardsDisplay* ChestRewardsDisplay::Create(GameObject* parent) {
  GameObject* root = V::Stretched(parent, "Chest Rewards");
  auto* popup = root->AddComponent<ChestRewardsDisplay>();
  popup->Build();
  root->SetActive(false);
  return popup;
}

void ChestRewardsDisplay::Build() {
  GameObject* root = &gameObject();
  _root = engine::Ref<GameObject>(root);
  // The button actions hold a Ref and test it on each tap instead of capturing this, so a tap that
  // comes after the popup is gone does nothing.
  engine::Ref<ChestRewardsDisplay> self(this);
  V::MakeButton(V::Stretched(root, "Backdrop"), Color{0.0f, 0.0f, 0.0f, 0.7f}, [self] {
    if (ChestRewardsDisplay* d = self.get()) d->Close();
  });
  GameObject* body = V::Place(root, "Body", {0.5f, 0.5f}, {0.0f, 0.0f}, {920.0f, 940.0f});
  // Raycast is on for the panel because it lies over the backdrop, whose own tap closes the popup.
  V::Fill(body, V::PANEL, true);
  _titleText = engine::Ref<TextLocalizerUI>(
      V::Localised(V::Place(body, "Title", {0.5f, 1.0f}, {0.0f, -80.0f}, {860.0f, 100.0f}), LocalisedString(), 64.0f, V::INK));
  V::Localised(V::Place(body, "Explanation", {0.5f, 1.0f}, {0.0f, -200.0f}, {820.0f, 120.0f}),
               LocalisedString("id_chest_rewards_descr"), 36.0f, V::INK);
  _progressBar = engine::Ref<engine::Image>(V::MakeBar(body, "Progress", {0.0f, 140.0f}, {760.0f, 50.0f}));
  _starsAmountText = engine::Ref<engine::Text>(
      V::Label(V::Place(body, "Stars", {0.5f, 0.5f}, {0.0f, 70.0f}, {400.0f, 70.0f}), 44.0f, V::INK));
  for (int r = 0; r < 3; ++r) {
    // Centres the three boxes around the middle one: r = 0, 1, 2 gives x = -270, 0, 270, with
    // captions 10, 20 and 30. The captions are fixed here and are not read from the settings.
    const float x = (r - 1) * 270.0f;
    ItemBox* box = V::MakeItemBox(body, "Reward " + std::to_string(r + 1), {x, -130.0f}, 220.0f);
    _itemBoxes[static_cast<std::size_t>(r)] = engine::Ref<ItemBox>(box);
    V::Label(V::Place(body, "Threshold " + std::to_string(r + 1), {0.5f, 0.5f}, {x, -275.0f}, {220.0f, 50.0f}), 34.0f,
             V::INK)
        ->SetText(fmt::format("{} *", (r + 1) * 10));
  }
  V::MakeTextButton(body, "Close", LocalisedString("id_close"), {0.5f, 0.0f}, {0.0f, 90.0f}, {320.0f, 110.0f}, V::DARK,
                    [self] { if (ChestRewardsDisplay* d = self.get()) d->Close(); });
  Setup(nullptr);
}

// Replaces the chest, callback and rewards of the previous call. All three must be in place before
// SetUI, which reads the chest number and rewards. Without campaign settings the list is empty,
// and the popup still opens, with its boxes hidden.
void ChestRewardsDisplay::Show(int chestNumber, std::function<void()> onRewardClaimed) {
  _chestNumber = chestNumber;
  _OnRewardClaimed = std::move(onRewardClaimed);
  const CampaignSettingsSO* settings = SOLibrary::campaignSettings();
  _rewards = settings != nullptr ? settings->GetChestRewards(chestNumber) : std::vector<ItemData>{};
  // Too few rewards is logged but not fatal. Surplus rewards are not reported, and SetUI ignores
  // those past the last box.
  if (_rewards.size() < _itemBoxes.size()) {
    spdlog::error("ChestRewardsDisplay: chest {} has {} reward stacks, not {}; the missing boxes stay empty", chestNumber,
                  _rewards.size(), _itemBoxes.size());
  }
  if (GameObject* root = _root.get()) root->SetActive(true);
  SetUI();
}

// Can be called again at any time while a chest is chosen, since it reads the save afresh and
// keeps no copy of the star count or claim flags.
void ChestRewardsDisplay::SetUI() {
  const CampaignData& campaign = SaveMaster::campaignData();
  engine::Ref<ChestRewardsDisplay> self(this);
  for (std::size_t r = 0; r < _itemBoxes.size(); ++r) {
    ItemBox* box = _itemBoxes[r].get();
    if (box == nullptr) continue;
    const bool present = r < _rewards.size();
    // Set both ways on each pass, because a box hidden for a chest with fewer rewards has to come
    // back for the next one. With two rewards, boxes 0 and 1 are shown and box 2 is hidden.
    box->gameObject().SetActive(present);
    if (!present) continue;
    box->SetItem(_rewards[r], [self](ItemBox* clicked) { if (ChestRewardsDisplay* d = self.get()) d->OnItemBoxClick(clicked); });
    const int index = static_cast<int>(r);
    box->SetAvailability(campaign.GetChestRewardAvailable(_chestNumber, index),
                         campaign.GetChestRewardClaimed(_chestNumber, index));
  }
  const int stars = campaign.GetAmountOfStars(_chestNumber);
  if (engine::Text* text = _starsAmountText.get()) text->SetText(fmt::format("{}/{}", stars, campaign.starsPerChest()));
  if (engine::Image* bar = _progressBar.get()) bar->SetFillAmount(CampaignManager::ChestFill(_chestNumber));
  if (TextLocalizerUI* title = _titleText.get()) {
    title->SetLocalisedString(LocalisedString("id_campaign_chest", static_cast<float>(_chestNumber)));
  }
}

// The box's index doubles as the reward index, so the middle box claims reward 1. An unknown box
// or a refused claim ends here with nothing redrawn and no callback. After a claim the popup is
// redrawn first, so the callback runs when the boxes already show the new state.
void ChestRewardsDisplay::OnItemBoxClick(ItemBox* box) {
  const int index = GetItemBoxIndex(box);
  if (index < 0 || !CampaignManager::ClaimChestReward(_chestNumber, index)) return;
  SetUI();
  if (_OnRewardClaimed) _OnRewardClaimed();
}

int ChestRewardsDisplay::GetItemBoxIndex(const ItemBox* box) const {
  for (std::size_t i = 0; i < _itemBoxes.size(); ++i) {
    // The null test keeps a null argument from matching an entry whose Ref is empty.
    if (box != nullptr && _itemBoxes[i].get() == box) return static_cast<int>(i);
  }
  return -1;
}

void ChestRewardsDisplay::Close() {
  if (GameObject* root = _root.get()) root->SetActive(false);
}

bool ChestRewardsDisplay::shown() const {
  const GameObject* root = _root.get();
  return root != nullptr && root->activeSelf();
}

// An index outside 0 to 2 gives null rather than reading past the array.
ItemBox* ChestRewardsDisplay::itemBox(int index) const {
  return index >= 0 && index < 3 ? _itemBoxes[static_cast<std::size_t>(index)].get() : nullptr;
}

// Reads the fill back from the bar itself, so it tells what was last drawn, not what the save
// holds now.
float ChestRewardsDisplay::fillShown() const {
  const engine::Image* bar = _progressBar.get();
  return bar != nullptr ? bar->fillAmount() : 0.0f;
}

}  // namespace vestrel
