/*
 * Tries two places for the font registered under the empty name, the asset root first and
 * systemFolder second, and stops at the first one the renderer accepts. The bold face is optional
 * under the asset root: when it does not resolve, an empty path is passed in its place.
 */
#include "engine/render/DefaultFont.h"

#include <spdlog/spdlog.h>

namespace engine {

bool RegisterDefaultFont(IRenderer& renderer, const Resources& resources, const std::filesystem::path& systemFolder) {
  auto regular = resources.Resolve("Fonts/DejaVuSans.ttf");
  auto bold = resources.Resolve("Fonts/DejaVuSans-Bold.ttf");
  // A bundled file that is there but does not open is treated as missing (the renderer logs why).
  if (regular && renderer.RegisterFont("", *regular, bold.value_or(std::filesystem::path{}))) return true;

  const std::filesystem::path& systemDir = systemFolder;
  spdlog::warn("DefaultFont: no usable Fonts/DejaVuSans.ttf under {}, trying {}", resources.Root().string(),
               systemDir.string());
  // The error_code overload does not throw, so a missing or unreadable folder simply counts as
  // having no font.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(systemDir / "DejaVuSans.ttf", ec)) {
    spdlog::error("DefaultFont: no default font found; text will not draw");
    return false;
  }
  if (!renderer.RegisterFont("", systemDir / "DejaVuSans.ttf", systemDir / "DejaVuSans-Bold.ttf")) {
    spdlog::error("DefaultFont: {} does not open either; text will not draw", (systemDir / "DejaVuSans.ttf").string());
    return false;
  }
  return true;
}

}  // namespace engine
