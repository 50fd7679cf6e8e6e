#pragma once

namespace engine {

// What a tween does with the game object it is linked to. Every kind kills the tween, without
// completing it, once the object is destroyed.
enum class LinkBehaviour {
  KillOnDestroy,
  // Stands still while the object is inactive in the hierarchy, then carries on.
  PauseWhileInactive,
  // Stands still while inactive and starts again from the beginning once active again.
  RestartWhenActivated,
};

}  // namespace engine
