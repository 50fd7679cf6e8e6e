#pragma once

namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

namespace vestrel {

inline constexpr const char* MOTION_SCENE_NAME = "Motion";

// A look at the battle's card motions and effects at phone size: two boards of card faces, a
// hand and a deck, going round lunges with the melee effect, a ranged volley, a bolt, a turn-over,
// a draw into the hand with its new fan, and the playable marks. It uses the loaded content and
// changes no save.
void BuildMotionScene(engine::Scene& scene);
void RegisterMotionScene(engine::SceneManager& scenes);

}  // namespace vestrel
