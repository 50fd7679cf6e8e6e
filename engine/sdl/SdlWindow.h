/*
 * Owns one SDL window from construction to destruction and lends out its raw handle.
 */
#pragma once

#include <string>

#include "engine/math/Vector2.h"

struct SDL_Window;

namespace engine {

// The game's one window. Portrait 540 x 960 unless told otherwise, resizable.
class SdlWindow {
public:
  static constexpr int DEFAULT_WIDTH = 540;
  static constexpr int DEFAULT_HEIGHT = 960;

  SdlWindow(const std::string& title, int width = DEFAULT_WIDTH, int height = DEFAULT_HEIGHT);
  ~SdlWindow();

  // A copy would destroy the same SDL window twice.
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // False when SDL could not open a window; size() then gives 0 x 0 and SetFullscreen does
  // nothing.
  bool ok() const { return _window != nullptr; }
  SDL_Window* handle() const { return _window; }
  Vector2 size() const;
  void SetFullscreen(bool fullscreen);
  bool fullscreen() const;

private:
  SDL_Window* _window = nullptr;
};

}  // namespace engine
