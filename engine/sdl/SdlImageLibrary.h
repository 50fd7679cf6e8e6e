#pragma once

namespace engine {

// SDL_image, with its picture decoders' libraries (PNG, JPEG, TIFF, WebP, ...), is opened at its
// first use instead of by the loader before main (the desktop app opens it on a thread while the
// window is made). The IMG_ functions the engine calls are defined here and forward to the opened
// library, which is started for PNG and JPEG when it opens, so callers use SDL_image's own API
// unchanged.
class SdlImageLibrary {
public:
  // Opens and starts SDL_image once per start; calls from other threads meanwhile wait for that
  // one. False when it cannot be opened or has no PNG support (logged once): no picture loads.
  static bool Load();
  // Stops SDL_image when it was started (SdlPlatform's end); the next Load starts it again.
  static void Quit();
};

}  // namespace engine
