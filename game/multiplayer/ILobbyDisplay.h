#pragma once

#include "game/battle/rules/BackgroundType.h"

namespace vestrel {

class CombatNetworkData;

// What the duel set-up shows on the lobby screen: both players' records, the background and the
// ready marks (read back from the duel screen on UpdateUI). The lobby screen provides it.
class ILobbyDisplay {
public:
  virtual ~ILobbyDisplay() = default;
  virtual void SetLocalPlayerDisplay(const CombatNetworkData& record) = 0;
  virtual void SetEnemyPlayerDisplay(const CombatNetworkData& record) = 0;
  virtual void SetBackgroundType(BackgroundType backgroundType) = 0;
  virtual void UpdateUI() = 0;
  virtual void Hide() = 0;
};

}  // namespace vestrel
