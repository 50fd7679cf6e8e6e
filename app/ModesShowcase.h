#pragma once

#include <string>

namespace engine {
class SceneManager;
}  // namespace engine

namespace vestrel {

struct AppServices;

inline constexpr const char* MODES_SHOWCASE_SCENE = "Modes";

// One battle mode's screen on a sample state, for looking at it: the campaign map ("campaign"), a
// level's preview ("preview"), a chest's popup ("chest"), the temple tower ("temple") and the ruins
// ("ruins", "ruins:closed" after today's win, "ruins:upgrade" with stock to build). Saving is off.
void RegisterModesShowcase(engine::SceneManager& scenes, const AppServices& services, std::string screen);

}  // namespace vestrel
