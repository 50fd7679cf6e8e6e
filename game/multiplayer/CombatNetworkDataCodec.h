#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/cards/CombatNetworkData.h"

namespace vestrel {

class DefinitionLookup;

// The duel player record on the wire, in its field order. The decoder takes nothing the peer says
// on trust: every count and length is checked against the bytes left and against the game's own
// bounds before it is used, and a record it cannot vouch for is refused with the reason.
class CombatNetworkDataCodec {
public:
  static constexpr std::uint32_t MAX_DISPLAY_NAME_UNITS = 32;
  static constexpr std::uint32_t MAX_ASSET_NAME_UNITS = 96;

  // A decoded record, or why the bytes were refused.
  struct Decoded {
    std::optional<CombatNetworkData> data;
    std::string refusal;
    bool ok() const { return data.has_value(); }
  };

  static std::vector<std::uint8_t> Encode(const CombatNetworkData& data);
  // A record with a player needs the standard deck of 20 cards at levels from 1; the empty record
  // (no player) carries no cards. With content, every card and the hero must be known to it and
  // each card's level within its definition's. Trailing bytes are refused. A refusal is logged.
  static Decoded Decode(std::span<const std::uint8_t> bytes, const DefinitionLookup* content = nullptr);
};

}  // namespace vestrel
