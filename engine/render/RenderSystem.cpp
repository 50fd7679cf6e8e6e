/*
 * Clears the renderer for each new frame and counts it.
 */
#include "engine/render/RenderSystem.h"

namespace engine {

void RenderSystem::OnRender(Engine&) {
  _renderer.BeginFrame(_clearColor);
  ++_framesRendered;
}

}  // namespace engine
