#pragma once

#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"

namespace engine {

// Registers the default font (empty name) from "Fonts/DejaVuSans.ttf" and its bold face under the
// asset root, falling back to the system's DejaVu fonts. False, logged, when neither is there.
bool RegisterDefaultFont(IRenderer& renderer, const Resources& resources);

}  // namespace engine
