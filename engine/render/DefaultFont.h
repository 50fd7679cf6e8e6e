#pragma once

#include <filesystem>

#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"

namespace engine {

inline constexpr const char* SYSTEM_FONT_FOLDER = "/usr/share/fonts/truetype/dejavu";

// Registers the default font (empty name) from "Fonts/DejaVuSans.ttf" and its bold face under the
// asset root, falling back to the DejaVu fonts in systemFolder. False, logged, when neither opens.
bool RegisterDefaultFont(IRenderer& renderer, const Resources& resources,
                         const std::filesystem::path& systemFolder = SYSTEM_FONT_FOLDER);

}  // namespace engine
