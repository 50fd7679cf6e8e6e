#include "engine/sdl/SdlImageLibrary.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>

#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/spdlog.h>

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
// Started between Load and Quit; the lock keeps a start and a stop from crossing.
std::atomic<bool> s_started{false};
std::mutex s_startLock;
bool s_startFailureLogged = false;

template <class F>
bool Find(void* library, const char* name, F& entry) {
  entry = reinterpret_cast<F>(dlsym(library, name));
  if (entry == nullptr) spdlog::error("Pictures: {} has no {}", LIBRARY, name);
  return entry != nullptr;
}

void Open() {
  // Bound at once: the opening thread does the binding, not the first picture.
  void* library = dlopen(LIBRARY, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* why = dlerror();
    spdlog::error("Pictures: cannot open {} ({}): no picture loads", LIBRARY, why ? why : "unknown");
    return;
  }
  Entries e;
  bool all = Find(library, "IMG_Load", e.IMG_Load);
  all = Find(library, "IMG_SavePNG", e.IMG_SavePNG) && all;
  all = Find(library, "IMG_Init", e.IMG_Init) && all;
  all = Find(library, "IMG_Quit", e.IMG_Quit) && all;
  // Kept open for the whole run.
  if (!all) return;
  s_entries = e;
  s_opened = true;
}

const Entries* Started() { return engine::SdlImageLibrary::Load() ? &s_entries : nullptr; }

}  // namespace

namespace engine {

bool SdlImageLibrary::Load() {
  std::call_once(s_openOnce, Open);
  if (!s_opened) return false;
  if (s_started.load(std::memory_order_acquire)) return true;
  const std::lock_guard lock(s_startLock);
  if (s_started.load(std::memory_order_relaxed)) return true;
  if ((s_entries.IMG_Init(FORMATS) & IMG_INIT_PNG) == 0) {
    if (!s_startFailureLogged) spdlog::error("SDL_image: PNG support missing ({})", SDL_GetError());
    s_startFailureLogged = true;
    return false;
  }
  s_started.store(true, std::memory_order_release);
  return true;
}

void SdlImageLibrary::Quit() {
  const std::lock_guard lock(s_startLock);
  if (!s_started.load(std::memory_order_relaxed)) return;
  s_entries.IMG_Quit();
  s_started.store(false, std::memory_order_release);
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
