#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/FontStyle.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Open SDL_ttf fonts by (name, bold, pixel size). Fonts open lazily on first use at a size.
// A bold style for a font registered without a bold face is drawn with synthetic bold. A file that
// is there but does not open (corrupt, unreadable) counts as missing: a regular face is refused at
// registration; a bold face falls back to synthetic bold; a face that stops opening later falls back
// to the regular face, then to the default font. Each such file is logged once.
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

  // Logs a file that does not open the first time only.
  TTF_Font* Open(const std::filesystem::path& file, int pixels);
  // The file's bytes, read at its first use; none when it cannot be read.
  const std::vector<char>* Bytes(const std::filesystem::path& file);
  // The asked face, else the regular one with synthetic bold.
  TTF_Font* OpenFace(const Files& files, bool bold, int pixels);

  std::map<std::string, Files> _files;
  std::map<Key, TTF_Font*> _fonts;
  std::set<std::filesystem::path> _unopenable;
  // Every size of a face opens from one copy of its file in memory: FreeType then reads glyphs
  // from there, not through a read and a seek on the file for each. A copy lives as long as the
  // cache (fonts opened from it may still be open); a file registered again is read again.
  std::map<std::filesystem::path, std::unique_ptr<const std::vector<char>>> _bytes;
  std::vector<std::unique_ptr<const std::vector<char>>> _replacedBytes;
  bool _warnedMissing = false;
};

}  // namespace engine
