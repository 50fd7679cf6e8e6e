#pragma once

#include <string_view>
#include <tuple>

#include "game/battle/kinds/effects/CombatEffectKind.h"

namespace vestrel {

// Ends the other side's turn while it is active.
class EndOtherPlayerTurn : public CombatEffectKind<EndOtherPlayerTurn> {
public:
  static constexpr std::string_view KIND = "EndOtherPlayerTurn";

  static constexpr auto Fields() {
    return std::tuple{MakeField("_waitForRemainingActions", &EndOtherPlayerTurn::_waitForRemainingActions)};
  }

  bool waitForRemainingActions() const { return _waitForRemainingActions; }

  int GetMainEffectAmount(const Source* source) const override;

private:
  bool _waitForRemainingActions = true;
};

}  // namespace vestrel
