/*
 * Stands in for SDL_mixer: two macro lists name the functions, and they are expanded once into a
 * table of pointers, once into the lookups that fill it and once into the public Mix_ functions.
 * Each public function goes through Loaded, which opens the library at the first call, and then
 * through the table. A null pointer in the table means the library is not available, and the
 * function answers with the fallback from its list entry.
 */
#include "engine/sdl/SdlMixerLibrary.h"

#include <mutex>

#include <SDL.h>
#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

#include "engine/core/SharedLibrary.h"

namespace {

constexpr const char* LIBRARY = "libSDL2_mixer-2.0.so.0";

// Every forwarded function: result, name, parameters, arguments, the result without the library.
#define VESTREL_MIXER_FUNCTIONS(X)                                                                      \
  X(int, Mix_OpenAudio, (int frequency, Uint16 format, int channels, int chunksize),                   \
    (frequency, format, channels, chunksize), -1)                                                      \
  X(int, Mix_QuerySpec, (int* frequency, Uint16* format, int* channels), (frequency, format, channels), 0) \
  X(int, Mix_AllocateChannels, (int count), (count), 0)                                               \
  X(Mix_Chunk*, Mix_LoadWAV_RW, (SDL_RWops * source, int freeSource), (source, freeSource), nullptr)  \
  X(Mix_Music*, Mix_LoadMUS, (const char* file), (file), nullptr)                                      \
  X(Mix_Chunk*, Mix_QuickLoad_RAW, (Uint8 * memory, Uint32 length), (memory, length), nullptr)        \
  X(int, Mix_GroupAvailable, (int tag), (tag), -1)                                                     \
  X(int, Mix_GroupOldest, (int tag), (tag), -1)                                                        \
  X(int, Mix_PlayChannel, (int channel, Mix_Chunk* chunk, int loops), (channel, chunk, loops), -1)    \
  X(int, Mix_PlayMusic, (Mix_Music * music, int loops), (music, loops), -1)                           \
  X(int, Mix_Volume, (int channel, int volume), (channel, volume), 0)                                 \
  X(int, Mix_VolumeMusic, (int volume), (volume), 0)                                                   \
  X(int, Mix_HaltChannel, (int channel), (channel), 0)                                                 \
  X(int, Mix_HaltMusic, (), (), 0)                                                                     \
  X(int, Mix_PlayingMusic, (), (), 0)
// Functions without a result have a list of their own, as they have no fallback value to give. A
// new function is added to one of the two lists; the table, lookup and forwarder follow from it.
#define VESTREL_MIXER_PROCEDURES(X)                         \
  X(Mix_FreeChunk, (Mix_Chunk * chunk), (chunk))            \
  X(Mix_FreeMusic, (Mix_Music * music), (music))            \
  X(Mix_CloseAudio, (), ())

struct Entries {
// For Mix_HaltMusic this makes the member int (SDLCALL* Mix_HaltMusic)() = nullptr.
#define VESTREL_ENTRY(result, name, parameters, arguments, failed) result(SDLCALL* name) parameters = nullptr;
#define VESTREL_PROCEDURE_ENTRY(name, parameters, arguments) void(SDLCALL* name) parameters = nullptr;
  VESTREL_MIXER_FUNCTIONS(VESTREL_ENTRY)
  VESTREL_MIXER_PROCEDURES(VESTREL_PROCEDURE_ENTRY)
#undef VESTREL_ENTRY
#undef VESTREL_PROCEDURE_ENTRY
};

Entries s_entries;
bool s_loaded = false;

// Runs once, under Load's once flag, so the table needs no lock of its own.
void Open() {
  const engine::SharedLibrary library("Audio", LIBRARY, false, "playing silently");
  if (!library.isOpen()) return;
  Entries e;
  bool all = true;
// The #name text is the symbol looked up, so a list entry must be spelled exactly as the library
// exports it. Find comes before && so that a miss does not skip the remaining lookups.
#define VESTREL_FIND(result, name, parameters, arguments, failed) all = library.Find(#name, e.name) && all;
#define VESTREL_FIND_PROCEDURE(name, parameters, arguments) all = library.Find(#name, e.name) && all;
  VESTREL_MIXER_FUNCTIONS(VESTREL_FIND)
  VESTREL_MIXER_PROCEDURES(VESTREL_FIND_PROCEDURE)
#undef VESTREL_FIND
#undef VESTREL_FIND_PROCEDURE
  // Kept open for the whole run: chunks and music made through it live until the device closes.
  if (!all) return;
  // Copied only when nothing is missing: the table is either complete or wholly null, and the
  // forwarders can test just their own pointer.
  s_entries = e;
  s_loaded = true;
}

const Entries& Loaded() {
  engine::SdlMixerLibrary::Load();
  return s_entries;
}

}  // namespace

namespace engine {

bool SdlMixerLibrary::Load() {
  // A second caller blocks in call_once until Open has returned, so it sees the final s_loaded. A
  // failed open is not tried again, because Open returns normally in that case too.
  static std::once_flag once;
  std::call_once(once, Open);
  return s_loaded;
}

}  // namespace engine

// SDL_mixer's API, forwarded. Without the library nothing opens: each call answers as SDL_mixer
// does with no device.
extern "C" {

// The arguments come with their own parentheses, so e.name arguments reads as a call. Without the
// library, Mix_PlayChannel sets the SDL error and returns -1, while Mix_LoadMUS returns nullptr.
#define VESTREL_FORWARD(result, name, parameters, arguments, failed) \
  result SDLCALL name parameters {                                   \
    const Entries& e = Loaded();                                     \
    if (e.name == nullptr) {                                         \
      SDL_SetError("SDL_mixer could not be opened");                 \
      return failed;                                                 \
    }                                                                \
    return e.name arguments;                                         \
  }
// Without the library this does nothing and leaves the SDL error as it was.
#define VESTREL_FORWARD_PROCEDURE(name, parameters, arguments) \
  void SDLCALL name parameters {                               \
    const Entries& e = Loaded();                               \
    if (e.name != nullptr) e.name arguments;                   \
  }
VESTREL_MIXER_FUNCTIONS(VESTREL_FORWARD)
VESTREL_MIXER_PROCEDURES(VESTREL_FORWARD_PROCEDURE)
#undef VESTREL_FORWARD
#undef VESTREL_FORWARD_PROCEDURE

}  // extern "C"
