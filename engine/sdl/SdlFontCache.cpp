/*
 * Opens fonts on demand and caches them by name, boldness and pixel size. Register checks the
 * files and drops what was cached for the name; Get then finds the files, falls back where needed
 * and remembers the outcome, null included. File contents are read once and shared by all sizes.
 * Open fonts read straight from those buffers, so a buffer must outlive the fonts made from it.
 */
#include "engine/sdl/SdlFontCache.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>

#include <SDL_ttf.h>
#include <spdlog/spdlog.h>

namespace engine {

// Fonts are closed in the body, while the buffers they read from still exist as members.
SdlFontCache::~SdlFontCache() {
  for (auto& [key, font] : _fonts) {
    if (font) TTF_CloseFont(font);
  }
}

namespace {

// Whether SDL_ttf can read the file at all; the reason is in TTF_GetError when not.
bool Opens(const std::filesystem::path& file) {
  TTF_Font* font = TTF_OpenFont(file.c_str(), 12);
  if (!font) return false;
  TTF_CloseFont(font);
  return true;
}

}  // namespace

bool SdlFontCache::Register(const std::string& name, const std::filesystem::path& regular,
                            const std::filesystem::path& bold) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(regular, ec)) {
    spdlog::error("Fonts: '{}' not found for font '{}'", regular.string(), name);
    return false;
  }
  if (!Opens(regular)) {
    spdlog::error("Fonts: '{}' does not open for font '{}' ({})", regular.string(), name, TTF_GetError());
    return false;
  }
  Files files{regular, {}};
  if (!bold.empty()) {
    // A bad bold face only warns: files.bold stays empty and OpenFace emboldens the regular one.
    if (!std::filesystem::is_regular_file(bold, ec)) {
      spdlog::warn("Fonts: bold face '{}' not found, font '{}' uses synthetic bold", bold.string(), name);
    } else if (!Opens(bold)) {
      spdlog::warn("Fonts: bold face '{}' does not open ({}), font '{}' uses synthetic bold", bold.string(),
                   TTF_GetError(), name);
    } else {
      files.bold = bold;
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
  // Both files have just been checked, so an earlier failure no longer counts against them.
  _unopenable.erase(files.regular);
  _unopenable.erase(files.bold);
  for (const auto& file : {files.regular, files.bold}) {
    if (auto it = _bytes.find(file); it != _bytes.end()) {
      // Fonts of another name may share this file and still read the old buffer, so it is set
      // aside rather than freed.
      _replacedBytes.push_back(std::move(it->second));
      _bytes.erase(it);
    }
  }
  _files[name] = std::move(files);
  return true;
}

// Rounding lets near sizes share one font: 15.6 and 16.4 both round to 16 before the clamp. NaN
// and infinity count as 0 and end at the minimum.
int SdlFontCache::PixelSize(const FontStyle& style) {
  float size = std::isfinite(style.size) ? style.size : 0.0f;
  return std::clamp(static_cast<int>(std::lround(size)), MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
}

TTF_Font* SdlFontCache::Get(const FontStyle& style) {
  int pixels = PixelSize(style);
  Key key{style.font, style.bold, pixels};
  // A null found here is a remembered failure, returned without another attempt.
  if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;

  auto files = _files.find(style.font);
  if (files == _files.end()) files = _files.find("");
  if (files == _files.end()) {
    if (!_warnedMissing) spdlog::error("Fonts: no font registered; text is not drawn");
    _warnedMissing = true;
    _fonts.emplace(key, nullptr);
    return nullptr;
  }
  TTF_Font* font = OpenFace(files->second, style.bold, pixels);
  // Tries the fallback entry when the named font does not open, unless that entry was the one just
  // tried.
  if (!font && files->first != "") {
    if (auto fallback = _files.find(""); fallback != _files.end()) font = OpenFace(fallback->second, style.bold, pixels);
  }
  // Stored under the requested name even when the fallback supplied it, so registering that name
  // later drops it.
  _fonts.emplace(key, font);
  return font;
}

const std::vector<char>* SdlFontCache::Bytes(const std::filesystem::path& file) {
  if (auto it = _bytes.find(file); it != _bytes.end()) return it->second.get();
  // One read of the whole file: a character at a time through the stream took milliseconds of the
  // first frame for a face.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  // The stream was opened at its end, so its position is the file size. The upper limit exists
  // because SDL takes the length as an int.
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (size <= 0 || size > std::numeric_limits<int>::max()) return nullptr;
  auto bytes = std::make_unique<std::vector<char>>(static_cast<std::size_t>(size));
  in.seekg(0);
  if (!in.read(bytes->data(), size)) return nullptr;
  return _bytes.emplace(file, std::move(bytes)).first->second.get();
}

TTF_Font* SdlFontCache::Open(const std::filesystem::path& file, int pixels) {
  if (_unopenable.contains(file)) return nullptr;
  const std::vector<char>* bytes = Bytes(file);
  if (!bytes) {
    spdlog::error("Fonts: cannot read '{}'; using a fallback from now on", file.string());
    _unopenable.insert(file);
    return nullptr;
  }
  // The stream points at the cached bytes without copying them, and SDL_ttf closes it even when
  // the open fails.
  SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  TTF_Font* font = stream ? TTF_OpenFontRW(stream, /*freesrc=*/1, pixels) : nullptr;
  if (!font) {
    spdlog::error("Fonts: cannot open '{}' ({}); using a fallback from now on", file.string(), TTF_GetError());
    _unopenable.insert(file);
  }
  return font;
}

TTF_Font* SdlFontCache::OpenFace(const Files& files, bool bold, int pixels) {
  // If the bold file fails, control falls through to the regular face with synthetic bold.
  if (bold && !files.bold.empty()) {
    if (TTF_Font* font = Open(files.bold, pixels)) return font;
  }
  TTF_Font* font = Open(files.regular, pixels);
  // The style stays on the font object, which is harmless to regular text because boldness is part
  // of the cache key.
  if (font && bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  return font;
}

}  // namespace engine
