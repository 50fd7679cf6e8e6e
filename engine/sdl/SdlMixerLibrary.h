#pragma once

namespace engine {

// SDL_mixer, with its music decoders' trees of libraries (synthesiser, tracker, Vorbis, FLAC, MP3,
// Opus, ...), is opened at its first use instead of by the loader before main. The Mix_ functions
// the engine calls are defined here and forward to the opened library, so callers use SDL_mixer's
// own API unchanged. The desktop app opens it on a thread while SDL starts.
class SdlMixerLibrary {
public:
  // Opens SDL_mixer once; calls from other threads meanwhile wait for that one. False when it
  // cannot be opened (logged once): the audio device then does not open and the game plays silently.
  static bool Load();
};

}  // namespace engine
