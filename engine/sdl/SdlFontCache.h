#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "engine/render/FontStyle.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Open SDL_ttf fonts by (name, bold, pixel size). Fonts open lazily on first use at a size.
// A bold style for a font registered without a bold face is drawn with synthetic bold.
class SdlFontCache {
public:
  static constexpr int MIN_PIXEL_SIZE = 1;
  static constexpr int MAX_PIXEL_SIZE = 512;

  SdlFontCache() = default;
  ~SdlFontCache();

  SdlFontCache(const SdlFontCache&) = delete;
  SdlFontCache& operator=(const SdlFontCache&) = delete;

  bool Register(const std::string& name, const std::filesystem::path& regular, const std::filesystem::path& bold);
  bool hasDefault() const { return _files.contains(""); }

  // Pixel size a style is rasterised at (its size rounded and clamped).
  static int PixelSize(const FontStyle& style);

  // None, logged once, when no font is registered or the file does not open.
  TTF_Font* Get(const FontStyle& style);

private:
  struct Files {
    std::filesystem::path regular;
    std::filesystem::path bold;
  };
  using Key = std::tuple<std::string, bool, int>;

  std::map<std::string, Files> _files;
  std::map<Key, TTF_Font*> _fonts;
  bool _warnedMissing = false;
};

}  // namespace engine
