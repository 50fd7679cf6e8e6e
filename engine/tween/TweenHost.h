#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {

class Tweens;

// Keeps an engine's tween runner alive on a root object of the persistent scene, so components
// find it through the engine (Tweens::For) and it goes away with the engine's scenes.
class TweenHost final : public Component {
public:
  TweenHost();
  // Frees the runner, which unregisters itself from the engine. Scenes are unloaded while the
  // engine is still whole, so this is safe at shutdown too.
  ~TweenHost() override;

  // Makes the runner (once) and registers it with the engine.
  Tweens& Attach(Engine& engine);
  Tweens* runner() const { return _runner.get(); }

private:
  std::unique_ptr<Tweens> _runner;
};

}  // namespace engine
