#pragma once

namespace vestrel {

// The mode of a battle.
enum class GameMode { Campaign = 0, Mictlan = 1, Arena = 2, Temple = 3, Ruins = 4, RealtimeDuel = 5, BotFight = 6 };

}  // namespace vestrel
