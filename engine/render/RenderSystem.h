#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

// Starts each frame's picture in the engine's render phase: the renderer is cleared to the clear
// colour, and systems added after this one draw on it in their own OnRender. Whoever runs the loop
// shows the frame (IRenderer::EndFrame) after Tick, so a screenshot can be read just before.
class RenderSystem : public EngineSystem {
public:
  explicit RenderSystem(IRenderer& renderer) : _renderer(renderer) {}

  void OnRender(Engine& engine) override;

  IRenderer& renderer() const { return _renderer; }
  const Color& clearColor() const { return _clearColor; }
  void SetClearColor(const Color& color) { _clearColor = color; }
  int framesRendered() const { return _framesRendered; }

private:
  IRenderer& _renderer;
  Color _clearColor{0.08f, 0.09f, 0.12f, 1.0f};
  int _framesRendered = 0;
};

}  // namespace engine
