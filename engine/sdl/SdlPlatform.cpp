#include "engine/sdl/SdlPlatform.h"

#include <atomic>
#include <csignal>

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "engine/sdl/SdlImageLibrary.h"
#include "engine/sdl/SdlTtfLibrary.h"

namespace engine {

namespace {

// Written from a signal handler, so nothing but a lock-free atomic.
std::atomic<int> s_terminationSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void OnTerminationSignal(int signal) { s_terminationSignal.store(signal); }

void LogVideoDriver() {
  spdlog::info("SDL: video driver '{}'", SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?");
}

}  // namespace

SdlPlatform::SdlPlatform(bool headless) {
  // SDL installs its own SIGINT/SIGTERM handlers that post SDL_QUIT; ours are installed after
  // and also cover the time before the first event pump.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Touch is read as touch; the pump ignores the mouse events SDL would synthesise from it.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Smooth scaling of pictures where the renderer can filter.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // OpenGL on an X display through EGL rather than GLX (the same driver and picture): the window's
  // renderer started 20 to 30 ms of processor time sooner. A player's own setting of it is kept,
  // and the window falls back to GLX where EGL cannot make it (SdlWindow).
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  Uint32 systems = SDL_INIT_EVENTS | SDL_INIT_TIMER;
  if (!headless) systems |= SDL_INIT_VIDEO;
  if (SDL_Init(systems) != 0) {
    spdlog::error("SDL: cannot start ({})", SDL_GetError());
    return;
  }
  _video = !headless;
  if (_video) LogVideoDriver();
  // SDL_image and SDL_ttf open and start at their first use (SdlImageLibrary, SdlTtfLibrary).
  _ok = true;
}

bool SdlPlatform::StartVideo() {
  if (!_ok) return false;
  if (_video) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    spdlog::error("SDL: cannot start video ({})", SDL_GetError());
    return false;
  }
  _video = true;
  LogVideoDriver();
  return true;
}

SdlPlatform::~SdlPlatform() {
  SdlTtfLibrary::Quit();
  SdlImageLibrary::Quit();
  if (_ok) SDL_Quit();
}

void SdlPlatform::InstallSignalHandlers() {
  std::signal(SIGINT, OnTerminationSignal);
  std::signal(SIGTERM, OnTerminationSignal);
}

int SdlPlatform::terminationSignal() { return s_terminationSignal.load(); }

void SdlPlatform::ResetTermination() { s_terminationSignal.store(0); }

std::filesystem::path SdlPlatform::UserDataFolder() {
  char* raw = SDL_GetPrefPath("Vestrel", "Vestrel");
  if (!raw) {
    spdlog::warn("SDL: no user data folder ({})", SDL_GetError());
    return {};
  }
  std::filesystem::path folder(raw);
  SDL_free(raw);
  return folder;
}

bool SdlPlatform::GlThroughEgl() { return SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE) == SDL_TRUE; }

}  // namespace engine
