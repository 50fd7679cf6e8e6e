#include "game/general/MultiplayerSettingsSO.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "game/content/DefinitionReader.h"
#include "game/content/FieldListFwd.h"
#include "game/content/LibraryReferences.h"
#include "game/content/LiveContent.h"
#include "game/items/ItemSO.h"

namespace vestrel {

// No field yet: every key in the file is reported as unknown, so nothing is silently dropped.
void MultiplayerSettingsSO::Read(DefinitionReader& reader) { FieldList::Read(reader, *this); }

int MultiplayerSettingsSO::currentRank(int savedRank) { return std::clamp(savedRank, 0, MAX_PVP_RANK); }

int MultiplayerSettingsSO::GetConsecutiveWinsNeededToNextRank(int savedRank) {
  return CONSECUTIVE_WINS_NEEDED[static_cast<std::size_t>(currentRank(savedRank))];
}

std::vector<ItemData> MultiplayerSettingsSO::GetRankUpReward(int savedRank) {
  const ItemSO* obsidian = LiveContent::references().obsidian;
  if (obsidian == nullptr) {
    spdlog::error("Rank-up reward: the asset library has no obsidian item");
    return {};
  }
  return {ItemData(*obsidian, RANK_UP_OBSIDIAN[static_cast<std::size_t>(currentRank(savedRank))])};
}

}  // namespace vestrel
