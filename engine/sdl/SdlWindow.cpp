#include "engine/sdl/SdlWindow.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace engine {

SdlWindow::SdlWindow(const std::string& title, int width, int height) {
  // Made for OpenGL from the start: the renderer draws through it, and a window made without it is
  // destroyed and made again (and shown twice) when the renderer starts.
  _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN | SDL_WINDOW_OPENGL);
  if (!_window && SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE)) {
    spdlog::warn("SDL: no OpenGL window through EGL ({}); trying GLX", SDL_GetError());
    SDL_SetHintWithPriority(SDL_HINT_VIDEO_X11_FORCE_EGL, "0", SDL_HINT_OVERRIDE);
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN | SDL_WINDOW_OPENGL);
  }
  // Without an OpenGL library (no driver at all) the window still opens: the renderer then draws
  // in software.
  if (!_window) {
    spdlog::warn("SDL: no OpenGL window ({}); opening a plain one", SDL_GetError());
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
  }
  if (!_window) spdlog::error("SDL: cannot open a {}x{} window ({})", width, height, SDL_GetError());
}

SdlWindow::~SdlWindow() {
  if (_window) SDL_DestroyWindow(_window);
}

Vector2 SdlWindow::size() const {
  int w = 0;
  int h = 0;
  if (_window) SDL_GetWindowSize(_window, &w, &h);
  return Vector2{static_cast<float>(w), static_cast<float>(h)};
}

void SdlWindow::SetFullscreen(bool fullscreen) {
  if (!_window) return;
  if (SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    spdlog::warn("SDL: cannot switch full screen ({})", SDL_GetError());
  }
}

bool SdlWindow::fullscreen() const {
  return _window && (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

}  // namespace engine
