#pragma once

#include "game/battle/view/CombatSettingsDisplay.h"

namespace engine {
class Scene;
}

namespace vestrel {

struct AppServices;

// Object names a script or test can find and press.
inline constexpr const char* BATTLE_END_TURN_BUTTON = "End Turn";
inline constexpr const char* BATTLE_MENU_BUTTON = "Menu";
inline constexpr const char* BATTLE_BOARD = "Board";
inline constexpr const char* BATTLE_SETTINGS_LANGUAGE = CombatSettingsDisplay::LANGUAGE_LIST;
inline constexpr const char* BATTLE_SETTINGS_60FPS = CombatSettingsDisplay::FPS_BOX;
inline constexpr const char* BATTLE_SETTINGS_HIGHLIGHT = CombatSettingsDisplay::HIGHLIGHT_BOX;

// The battle scene ("Battlefield") played in the window: the battle from the set-up against the
// computer, its drawn board, the heads-up texts, the battle menu, the in-battle screens and the
// result popups.
void BuildBattleScene(engine::Scene& scene, const AppServices& services);

}  // namespace vestrel
