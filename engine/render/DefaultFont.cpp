#include "engine/render/DefaultFont.h"

#include <spdlog/spdlog.h>

namespace engine {

namespace {

constexpr const char* SYSTEM_FONT_DIR = "/usr/share/fonts/truetype/dejavu";

}  // namespace

bool RegisterDefaultFont(IRenderer& renderer, const Resources& resources) {
  auto regular = resources.Resolve("Fonts/DejaVuSans.ttf");
  auto bold = resources.Resolve("Fonts/DejaVuSans-Bold.ttf");
  // A bundled file that is there but does not open is treated as missing (the renderer logs why).
  if (regular && renderer.RegisterFont("", *regular, bold.value_or(std::filesystem::path{}))) return true;

  std::filesystem::path systemDir(SYSTEM_FONT_DIR);
  spdlog::warn("DefaultFont: no usable Fonts/DejaVuSans.ttf under {}, trying {}", resources.Root().string(),
               systemDir.string());
  std::error_code ec;
  if (!std::filesystem::is_regular_file(systemDir / "DejaVuSans.ttf", ec)) {
    spdlog::error("DefaultFont: no default font found; text will not draw");
    return false;
  }
  return renderer.RegisterFont("", systemDir / "DejaVuSans.ttf", systemDir / "DejaVuSans-Bold.ttf");
}

}  // namespace engine
