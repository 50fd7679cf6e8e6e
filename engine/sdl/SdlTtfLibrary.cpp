#include "engine/sdl/SdlTtfLibrary.h"

#include <mutex>

#include <SDL.h>
#include <SDL_ttf.h>
#include <spdlog/spdlog.h>

#include "engine/core/LibraryStart.h"
#include "engine/core/SharedLibrary.h"

namespace {

constexpr const char* LIBRARY = "libSDL2_ttf-2.0.so.0";

// Every forwarded function: result, name, parameters, arguments, the result without the library.
#define VESTREL_TTF_FUNCTIONS(X)                                                                          \
  X(TTF_Font*, TTF_OpenFont, (const char* file, int size), (file, size), nullptr)                        \
  X(int, TTF_FontHeight, (const TTF_Font* font), (font), 0)                                              \
  X(int, TTF_FontAscent, (const TTF_Font* font), (font), 0)                                              \
  X(int, TTF_FontDescent, (const TTF_Font* font), (font), 0)                                             \
  X(int, TTF_SizeUTF8, (TTF_Font * font, const char* text, int* w, int* h), (font, text, w, h), -1)     \
  X(SDL_Surface*, TTF_RenderUTF8_Blended, (TTF_Font * font, const char* text, SDL_Color colour),        \
    (font, text, colour), nullptr)
#define VESTREL_TTF_PROCEDURES(X)                                                \
  X(TTF_SetFontStyle, (TTF_Font * font, int style), (font, style))                \
  X(TTF_CloseFont, (TTF_Font * font), (font))

struct Entries {
#define VESTREL_ENTRY(result, name, parameters, arguments, failed) result(SDLCALL* name) parameters = nullptr;
#define VESTREL_PROCEDURE_ENTRY(name, parameters, arguments) void(SDLCALL* name) parameters = nullptr;
  VESTREL_TTF_FUNCTIONS(VESTREL_ENTRY)
  VESTREL_TTF_PROCEDURES(VESTREL_PROCEDURE_ENTRY)
#undef VESTREL_ENTRY
#undef VESTREL_PROCEDURE_ENTRY
  TTF_Font*(SDLCALL* TTF_OpenFontRW)(SDL_RWops*, int, int) = nullptr;
  int(SDLCALL* TTF_Init)() = nullptr;
  void(SDLCALL* TTF_Quit)() = nullptr;
};

Entries s_entries;
bool s_opened = false;
// Started between Load and Quit.
engine::LibraryStart s_start;
bool s_startFailureLogged = false;

void Open() {
  // Bound at once: the opening thread does the binding, not the first drawing of each function.
  const engine::SharedLibrary library("Fonts", LIBRARY, true, "no text is drawn");
  if (!library.isOpen()) return;
  Entries e;
  bool all = library.Find("TTF_OpenFontRW", e.TTF_OpenFontRW);
  all = library.Find("TTF_Init", e.TTF_Init) && all;
  all = library.Find("TTF_Quit", e.TTF_Quit) && all;
#define VESTREL_FIND(result, name, parameters, arguments, failed) all = library.Find(#name, e.name) && all;
#define VESTREL_FIND_PROCEDURE(name, parameters, arguments) all = library.Find(#name, e.name) && all;
  VESTREL_TTF_FUNCTIONS(VESTREL_FIND)
  VESTREL_TTF_PROCEDURES(VESTREL_FIND_PROCEDURE)
#undef VESTREL_FIND
#undef VESTREL_FIND_PROCEDURE
  // Kept open for the whole run: fonts opened through it may outlive any one user.
  if (!all) return;
  s_entries = e;
  s_opened = true;
}

const Entries* Started() { return engine::SdlTtfLibrary::Load() ? &s_entries : nullptr; }

// For calls on a font already open: they need the library, not a start (a font closed after the
// last stop must not start SDL_ttf again).
std::once_flag s_openOnce;
const Entries* Opened() {
  std::call_once(s_openOnce, Open);
  return s_opened ? &s_entries : nullptr;
}

}  // namespace

namespace engine {

bool SdlTtfLibrary::Load() {
  std::call_once(s_openOnce, Open);
  if (!s_opened) return false;
  return s_start.Ensure([] {
    if (s_entries.TTF_Init() != 0) {
      if (!s_startFailureLogged) spdlog::error("SDL_ttf: cannot start ({}): no text is drawn", SDL_GetError());
      s_startFailureLogged = true;
      return false;
    }
    return true;
  });
}

void SdlTtfLibrary::Quit() {
  s_start.End([] { s_entries.TTF_Quit(); });
}

}  // namespace engine

// SDL_ttf's API, forwarded. Without the library no font opens: each call answers as SDL_ttf does
// for a font that failed.
extern "C" {

#define VESTREL_FORWARD(result, name, parameters, arguments, failed) \
  result SDLCALL name parameters {                                   \
    const Entries* e = Started();                                    \
    if (e == nullptr) {                                              \
      SDL_SetError("SDL_ttf could not be opened");                   \
      return failed;                                                 \
    }                                                                \
    return e->name arguments;                                        \
  }
#define VESTREL_FORWARD_PROCEDURE(name, parameters, arguments) \
  void SDLCALL name parameters {                               \
    if (const Entries* e = Opened()) e->name arguments;        \
  }
VESTREL_TTF_FUNCTIONS(VESTREL_FORWARD)
VESTREL_TTF_PROCEDURES(VESTREL_FORWARD_PROCEDURE)
#undef VESTREL_FORWARD
#undef VESTREL_FORWARD_PROCEDURE

// As SDL_ttf does on a failure, a source handed over is closed.
TTF_Font* SDLCALL TTF_OpenFontRW(SDL_RWops* source, int freeSource, int size) {
  const Entries* e = Started();
  if (e == nullptr) {
    if (source != nullptr && freeSource != 0) SDL_RWclose(source);
    SDL_SetError("SDL_ttf could not be opened");
    return nullptr;
  }
  return e->TTF_OpenFontRW(source, freeSource, size);
}

}  // extern "C"
