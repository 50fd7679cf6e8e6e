#include "engine/sdl/SdlFontCache.h"

#include <algorithm>
#include <cmath>

#include <SDL_ttf.h>
#include <spdlog/spdlog.h>

namespace engine {

SdlFontCache::~SdlFontCache() {
  for (auto& [key, font] : _fonts) {
    if (font) TTF_CloseFont(font);
  }
}

bool SdlFontCache::Register(const std::string& name, const std::filesystem::path& regular,
                            const std::filesystem::path& bold) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(regular, ec)) {
    spdlog::error("Fonts: '{}' not found for font '{}'", regular.string(), name);
    return false;
  }
  Files files{regular, {}};
  if (!bold.empty()) {
    if (std::filesystem::is_regular_file(bold, ec)) {
      files.bold = bold;
    } else {
      spdlog::warn("Fonts: bold face '{}' not found, font '{}' uses synthetic bold", bold.string(), name);
    }
  }
  // Fonts already open at some size belong to the old files.
  for (auto it = _fonts.begin(); it != _fonts.end();) {
    if (std::get<0>(it->first) == name) {
      if (it->second) TTF_CloseFont(it->second);
      it = _fonts.erase(it);
    } else {
      ++it;
    }
  }
  _files[name] = std::move(files);
  return true;
}

int SdlFontCache::PixelSize(const FontStyle& style) {
  float size = std::isfinite(style.size) ? style.size : 0.0f;
  return std::clamp(static_cast<int>(std::lround(size)), MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
}

TTF_Font* SdlFontCache::Get(const FontStyle& style) {
  int pixels = PixelSize(style);
  Key key{style.font, style.bold, pixels};
  if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;

  auto files = _files.find(style.font);
  if (files == _files.end()) files = _files.find("");
  if (files == _files.end()) {
    if (!_warnedMissing) spdlog::error("Fonts: no font registered; text is not drawn");
    _warnedMissing = true;
    _fonts.emplace(key, nullptr);
    return nullptr;
  }
  bool synthetic = style.bold && files->second.bold.empty();
  const std::filesystem::path& file = style.bold && !synthetic ? files->second.bold : files->second.regular;
  TTF_Font* font = TTF_OpenFont(file.c_str(), pixels);
  if (!font) {
    spdlog::error("Fonts: cannot open '{}' at {} px ({})", file.string(), pixels, TTF_GetError());
  } else if (synthetic) {
    TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  }
  _fonts.emplace(key, font);
  return font;
}

}  // namespace engine
