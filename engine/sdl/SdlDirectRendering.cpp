#include "engine/sdl/SdlDirectRendering.h"

#include <initializer_list>

#include <SDL.h>
#include <SDL_syswm.h>

// SDL_syswm.h brings Xlib along where SDL was built with X11; Xlib's macros stay in this file.
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace engine {

DirectRendering WindowDirectRendering(SDL_Window* window) {
  if (window == nullptr) return DirectRendering::Unknown;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) return DirectRendering::Unknown;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11 && info.info.x11.display != nullptr) {
    int opcode = 0;
    int event = 0;
    int error = 0;
    for (const char* extension : {"DRI3", "DRI2"}) {
      if (XQueryExtension(info.info.x11.display, extension, &opcode, &event, &error)) return DirectRendering::Available;
    }
    return DirectRendering::Unavailable;
  }
#endif
  return DirectRendering::Unknown;
}

}  // namespace engine
