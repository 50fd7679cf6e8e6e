#pragma once

#include "app/DemoServices.h"

namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

namespace vestrel {

inline constexpr const char* DEMO_SCENE_NAME = "Demo";
// The authored size of the demo's canvas: portrait, scaled to whatever the window is.
inline constexpr float DEMO_REFERENCE_WIDTH = 1080.0f;
inline constexpr float DEMO_REFERENCE_HEIGHT = 1920.0f;

// The engine demo: rich text, a picture that spins and pulses, a button that counts its clicks.
// The services must outlive the scene.
void BuildDemoScene(engine::Scene& scene, const DemoServices& services);
// Registers it under DEMO_SCENE_NAME.
void RegisterDemoScene(engine::SceneManager& scenes, const DemoServices& services);

}  // namespace vestrel
