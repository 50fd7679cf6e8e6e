/*
 * Fills and opens the result popup from two sources: the players' current records, passed in, and
 * the saved arena data, which holds the records from before the battle, the score changes and the
 * items won. Show sets the banner, the rank lines and the rewards before it opens the popup.
 * AddRewardsAndSetUI also pays the rewards out, so calling it is more than a redraw.
 */
#include "game/arena_screens/BattleFinishedScreen.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/arena_screens/RankChangeDisplay.h"
#include "game/items/ItemSO.h"
#include "game/saving/data/ArenaData.h"
#include "game/saving/data/ArenaUserData.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/SaveMaster.h"

namespace vestrel {

void BattleFinishedScreen::Show(const ArenaUserData& currentPlayerData, const ArenaUserData& currentEnemyData) {
  const ArenaData& arena = SaveMaster::arenaData();
  // Only a gain counts as a victory; a score change of 0 shows the defeat banner.
  const bool victory = arena.playerScoreIncrease() > 0;
  if (_parts.victoryText != nullptr) _parts.victoryText->SetActive(victory);
  if (_parts.defeatText != nullptr) _parts.defeatText->SetActive(!victory);
  SetRankChangeUI(currentPlayerData, currentEnemyData);
  AddRewardsAndSetUI();
  if (_parts.popup != nullptr) _parts.popup->SetActive(true);
}

void BattleFinishedScreen::SetRankChangeUI(const ArenaUserData& currentPlayerData,
                                           const ArenaUserData& currentEnemyData) {
  const ArenaData& arena = SaveMaster::arenaData();
  auto line = [](RankChangeDisplay* display, const ArenaUserData& now, const std::optional<ArenaUserData>& before,
                 int scoreIncrease) {
    if (display == nullptr) return;
    const int newRank = now.offlineRank();
    // A smaller rank is better, so the old rank minus the new one is positive for a climb: from 12
    // to 9 gives 3, from 9 to 12 gives -3. Without a record from before the battle the change is
    // 0.
    const int rankIncrease = before ? before->offlineRank() - newRank : 0;
    display->SetUI(now, newRank, rankIncrease, scoreIncrease);
  };
  line(_parts.playerRankChangeDisplay, currentPlayerData, arena.playerDataBeforeBattle(), arena.playerScoreIncrease());
  line(_parts.enemyRankChangeDisplay, currentEnemyData, arena.enemyDataBeforeBattle(), arena.enemyScoreIncrease());
}

void BattleFinishedScreen::AddRewardsAndSetUI() {
  ArenaData& arena = SaveMaster::arenaData();
  const std::vector<ItemData> rewards = arena.arenaRewardItems();
  for (std::size_t i = 0; i < _parts.rewardsPreview.size(); ++i) {
    RewardParts& box = _parts.rewardsPreview[i];
    // A box with no reward, or whose reward has no item definition, is hidden; with one reward the
    // second box disappears.
    const ItemSO* item = i < rewards.size() ? rewards[i].itemSO() : nullptr;
    if (box.object != nullptr) box.object->SetActive(item != nullptr);
    if (item == nullptr) continue;
    if (box.icon != nullptr) box.icon->SetTexturePath(item->icon());
    if (box.amount != nullptr) box.amount->SetText(std::to_string(rewards[i].amount()));
  }
  // The whole list is paid, including entries beyond the preview boxes. Emptying the stored
  // rewards afterwards keeps a second call from paying them again.
  SaveMaster::inventory().AddItems(rewards);
  arena.SetBattleRewards({});
}

void BattleFinishedScreen::Close() {
  if (_parts.popup != nullptr) _parts.popup->SetActive(false);
}

bool BattleFinishedScreen::shown() const { return _parts.popup != nullptr && _parts.popup->activeSelf(); }

}  // namespace vestrel
