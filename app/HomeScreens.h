#pragma once

#include <string_view>

namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

namespace vestrel {

struct AppServices;

inline constexpr const char* HOME_SCREEN_SCENE = "Home Screen";

// One home-hub screen, open, on the player's save: for looking at it (--screen NAME) before the home
// scene holds it. "tasks", "tasks-weekly" and "tasks-achievements" open the tasks screen on that
// tab; "login" the login rewards.
bool IsHomeScreenName(std::string_view name);
void BuildHomeScreen(engine::Scene& scene, const AppServices& services, std::string_view name);
void RegisterHomeScreen(engine::SceneManager& scenes, const AppServices& services, std::string name);
// For "arena-battle": a battle scene leaves by itself a moment after its result, as the player's
// Continue would.
void AddBattleLeaver(engine::Scene& scene);

}  // namespace vestrel
