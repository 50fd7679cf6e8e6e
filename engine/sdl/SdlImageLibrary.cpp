/*
 * Stands in for SDL_image: the IMG_ functions defined here forward to the real library, which is
 * opened at the first call rather than linked. Each forwarded call asks Load first, which looks
 * the entry points up once and then starts the library; without it, the call sets an SDL error and
 * returns its failure value. Quit ends the start but leaves the entry points in place, so a later
 * Load has only to start it again.
 */
#include "engine/sdl/SdlImageLibrary.h"

#include <mutex>

#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include "engine/core/LibraryStart.h"
#include "engine/core/SharedLibrary.h"

namespace {

constexpr const char* LIBRARY = "libSDL2_image-2.0.so.0";
constexpr int FORMATS = IMG_INIT_PNG | IMG_INIT_JPG;

struct Entries {
  SDL_Surface*(SDLCALL* IMG_Load)(const char*) = nullptr;
  int(SDLCALL* IMG_SavePNG)(SDL_Surface*, const char*) = nullptr;
  int(SDLCALL* IMG_Init)(int) = nullptr;
  void(SDLCALL* IMG_Quit)() = nullptr;
};

Entries s_entries;
bool s_opened = false;
std::once_flag s_openOnce;
// Started between Load and Quit.
engine::LibraryStart s_start;
bool s_startFailureLogged = false;

void Open() {
  // Bound at once: the opening thread does the binding, not the first picture.
  const engine::SharedLibrary library("Pictures", LIBRARY, true, "no picture loads");
  if (!library.isOpen()) return;
  Entries e;
  // Find stands before && so that each name is looked up even after an earlier one was missing.
  bool all = library.Find("IMG_Load", e.IMG_Load);
  all = library.Find("IMG_SavePNG", e.IMG_SavePNG) && all;
  all = library.Find("IMG_Init", e.IMG_Init) && all;
  all = library.Find("IMG_Quit", e.IMG_Quit) && all;
  // Kept open for the whole run.
  if (!all) return;
  // Published only as a full set: once s_opened is true, none of the pointers is null.
  s_entries = e;
  s_opened = true;
}

const Entries* Started() { return engine::SdlImageLibrary::Load() ? &s_entries : nullptr; }

}  // namespace

namespace engine {

bool SdlImageLibrary::Load() {
  std::call_once(s_openOnce, Open);
  if (!s_opened) return false;
  return s_start.Ensure([] {
    // IMG_Init returns the formats it has as bits. Only PNG is required; a library without JPEG
    // still counts as started.
    if ((s_entries.IMG_Init(FORMATS) & IMG_INIT_PNG) == 0) {
      if (!s_startFailureLogged) spdlog::error("SDL_image: PNG support missing ({})", SDL_GetError());
      s_startFailureLogged = true;
      return false;
    }
    return true;
  });
}

void SdlImageLibrary::Quit() {
  s_start.End([] { s_entries.IMG_Quit(); });
}

}  // namespace engine

// SDL_image's API, forwarded. Without the library each call fails as SDL_image's own do.
extern "C" {

SDL_Surface* SDLCALL IMG_Load(const char* file) {
  const Entries* e = Started();
  if (e == nullptr) {
    SDL_SetError("SDL_image could not be opened");
    return nullptr;
  }
  return e->IMG_Load(file);
}

int SDLCALL IMG_SavePNG(SDL_Surface* surface, const char* file) {
  const Entries* e = Started();
  if (e == nullptr) {
    SDL_SetError("SDL_image could not be opened");
    return -1;
  }
  return e->IMG_SavePNG(surface, file);
}

}  // extern "C"
