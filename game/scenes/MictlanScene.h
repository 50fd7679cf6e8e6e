#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace vestrel {

struct AppServices;

// Object names a script or test can find and click in the maze scene.
inline constexpr const char* MICTLAN_LEAVE_BUTTON = "Leave Mictlan";
inline constexpr const char* MICTLAN_TORCH_BUTTON = "Use Torch";
inline constexpr const char* MICTLAN_DEFEAT_HOME_BUTTON = "Defeat Home";

// The maze scene "Mictlan": the floor around the pawn with its light, the run's controller, the
// pawn's controls (drag, joystick, desktop keys), the floor transition, the pick-up pop-ups, the
// hero's values and torch steps, the rewards of a won battle and the defeat screen.
void BuildMictlanScene(engine::Scene& scene, const AppServices& services);

}  // namespace vestrel
