#pragma once

#include <span>
#include <string_view>

namespace engine {
class GameObject;
}  // namespace engine

namespace vestrel {

class HomeMapButton;
class LoginRewardsDisplay;

// Object names a script or test can find and press.
inline constexpr const char* TASKS_BUTTON = "Tasks Button";
inline constexpr const char* LOGIN_REWARDS_BUTTON = "Login Rewards Button";
inline constexpr const char* CARD_SALE_BUTTON = "Card Sale Button";
inline constexpr const char* CARD_PACKS_BUTTON = "Card Packs Button";
inline constexpr const char* CARD_PACKS_CLOSE_BUTTON = "Card Packs Close";
inline constexpr const char* TASKS_CLOSE_BUTTON = "Tasks Close";
inline constexpr const char* LOGIN_REWARDS_CLOSE_BUTTON = "Login Rewards Close";
inline constexpr const char* CARD_SALE_CLOSE_BUTTON = "Card Sale Close";
inline constexpr const char* BENEFITS_CLOSE_BUTTON = "Benefits Close";
inline constexpr const char* ACTION_MARK = "Action Mark";

// The map place a new-player benefit's go button leads to (an index of HOME_PLACES), or -1 when
// the task has no place of its own.
int HomePlaceOfTaskKind(std::string_view kind);

// The daily screens over the home map: a column of buttons (tasks, login rewards, card sale) with
// their marks, the screens as popups on their own canvas, and the new-player benefits opened from
// benefitsButton with its go buttons leading to the map's places (placeButtons as HOME_PLACES).
// Answers the login rewards screen, which also opens itself on a new day.
LoginRewardsDisplay* BuildHomeDailyScreens(engine::GameObject* mapTab, engine::GameObject* benefitsButton,
                                           std::span<HomeMapButton* const> placeButtons);

}  // namespace vestrel
