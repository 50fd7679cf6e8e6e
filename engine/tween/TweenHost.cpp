/*
 * Builds the runner on the first Attach and frees it here, where Tweens is a complete type.
 */
#include "engine/tween/TweenHost.h"

#include "engine/tween/Tweens.h"

namespace engine {

TweenHost::TweenHost() = default;

TweenHost::~TweenHost() = default;

Tweens& TweenHost::Attach(Engine& engine) {
  if (!_runner) _runner = std::make_unique<Tweens>(engine);
  return *_runner;
}

}  // namespace engine
