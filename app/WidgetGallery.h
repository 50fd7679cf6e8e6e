#pragma once

namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

namespace vestrel {

struct AppServices;

inline constexpr const char* WIDGET_GALLERY_SCENE = "Widget Gallery";

// One screen of the game's shared widgets on the player's save, inside the screen's safe area:
// resource counters, the offline mark, a text tab bar, sort buttons, a scroll list of task rows with stars and
// progress bars, duration options, a slider, a text field, a drop-down, a purchase button, a
// check box and the icon tab bar. For looking at them on simulated devices (--widgets --device).
void BuildWidgetGallery(engine::Scene& scene, const AppServices& services);
void RegisterWidgetGallery(engine::SceneManager& scenes, const AppServices& services);

}  // namespace vestrel
