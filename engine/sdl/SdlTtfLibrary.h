#pragma once

namespace engine {

// SDL_ttf, with FreeType, HarfBuzz and their libraries, is opened at its first use instead of by
// the loader before main (the desktop app opens it on a thread while the window is made). The TTF_
// functions the engine calls are defined here and forward to the opened library, which is started
// (TTF_Init) when it opens, so callers use SDL_ttf's own API unchanged.
class SdlTtfLibrary {
public:
  // Opens and starts SDL_ttf once per start; calls from other threads meanwhile wait for that one.
  // False when it cannot be opened or started (logged once): no text is drawn.
  static bool Load();
  // Stops SDL_ttf when it was started (SdlPlatform's end); the next Load starts it again.
  static void Quit();
};

}  // namespace engine
