#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {
class GameObject;
class Scene;
class SceneManager;
}  // namespace engine

namespace vestrel {

struct AppServices;
class InputBlocker;
class LevelManager;

// What BuildSceneSystems makes: the "Scene Systems" object (KeyInputHandler, SfxPlayer,
// LevelManager) and the scene's input block and full-screen fade.
struct SceneSystems {
  engine::GameObject* systems = nullptr;
  LevelManager* levelManager = nullptr;
  InputBlocker* inputBlocker = nullptr;
};

// The four scenes of the game, built in code, each by its own builder: "Login" (LoginScene.h),
// "Home" the home hub (HomeScene.h), "Mictlan" the maze (MictlanScene.h), "Battlefield" the battle
// (BattleScene.h). A name without a builder gets the shell scene: its name, buttons on to the
// scenes it leads to and a sample popup, on top of the parts every scene has: its LevelManager with
// the full-screen FadePanel, its InputBlocker, KeyInputHandler and SfxPlayer.
inline constexpr float SHELL_REFERENCE_WIDTH = 1080.0f;
inline constexpr float SHELL_REFERENCE_HEIGHT = 1920.0f;

// Object names a script or test can find and click.
inline constexpr const char* SCENE_SYSTEMS = "Scene Systems";
inline constexpr const char* OPEN_POPUP_BUTTON = "Open Popup";
// The button leading to a scene: "Go <scene>".
std::string GoButtonName(const std::string& sceneName);

const std::vector<std::string>& ShellSceneNames();
// The parts every scene has, made first so they wake before any screen of the scene.
SceneSystems BuildSceneSystems(engine::Scene& scene, const AppServices& services);
// The same parts around an input block made before them (the battle's, whose picture is clear).
SceneSystems BuildSceneSystems(engine::Scene& scene, const AppServices& services, InputBlocker* blocker,
                               engine::Color blockColor);
void BuildShellScene(engine::Scene& scene, const AppServices& services);
// Registers the four scenes; the services must outlive them.
void RegisterShellScenes(engine::SceneManager& scenes, const AppServices& services);

}  // namespace vestrel
