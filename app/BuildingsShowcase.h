#pragma once

#include <string>

namespace engine {
class SceneManager;
}  // namespace engine

namespace vestrel {

struct AppServices;

inline constexpr const char* BUILDINGS_SHOWCASE_SCENE = "Buildings";

// One building or card screen on the player's save, for looking at it on a device shape: forest,
// mine, garden, market, editor or reveal, with ":upgrade" for the upgrade tab or ":work" for a
// sample state (workers at work, souls to add, the pack's first card turned), and "reveal:results"
// for the results page. Saving is off while it runs,
// so nothing done here reaches the player's save.
void RegisterBuildingsShowcase(engine::SceneManager& scenes, const AppServices& services, std::string screen);

}  // namespace vestrel
