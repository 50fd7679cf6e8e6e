#pragma once

#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace vestrel {

// A root canvas for a built screen: scaled with the screen from a reference resolution and
// expanded, so the whole authored area stays visible however the window is shaped.
engine::GameObject* MakeScreenCanvas(engine::Scene& scene, const char* name, engine::Vector2 referenceResolution,
                                     int sortingOrder = 0);

}  // namespace vestrel
