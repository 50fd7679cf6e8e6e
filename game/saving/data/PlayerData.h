#pragma once

#include "game/content/Field.h"

namespace vestrel {

// The saved record of the player's profile: decks, heroes, card progress, login rewards, the daily card sale and the tutorial.
class PlayerData {
public:
#define VESTREL_PLAYER_DATA_FIELDS(FIELD)
  VESTREL_RECORD_FIELDS(PlayerData, VESTREL_PLAYER_DATA_FIELDS);
};

}  // namespace vestrel
