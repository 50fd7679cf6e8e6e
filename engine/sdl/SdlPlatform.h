#pragma once

#include <filesystem>

namespace engine {

// Process-wide SDL set-up: video and events; SDL_image and SDL_ttf are stopped at its end. Audio is opened separately by
// SdlAudio so a machine without sound still runs. One instance, alive while anything SDL exists.
class SdlPlatform {
public:
  // headless: no video driver is needed (offscreen rendering, tests); events still work.
  explicit SdlPlatform(bool headless = false);
  ~SdlPlatform();

  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // False when SDL could not start; the reason is logged.
  bool ok() const { return _ok; }
  bool hasVideo() const { return _video; }
  // Starts the video driver of a platform made headless, later: the desktop app opens the audio
  // device first so that the sounds decode while the display starts. False (logged) when it
  // cannot start; true at once when video is already on.
  bool StartVideo();

  // SIGINT and SIGTERM only raise a flag; the event pump turns it into a quit request.
  static void InstallSignalHandlers();
  static bool terminationRequested() { return terminationSignal() != 0; }
  // The signal that asked to end the run (SIGINT, SIGTERM), 0 for none.
  static int terminationSignal();
  // Forgets a received signal (tests that send one).
  static void ResetTermination();

  // The per-user data folder (saves, logs), created if needed; empty when SDL cannot tell.
  static std::filesystem::path UserDataFolder();

  // Whether an OpenGL window goes through EGL (preferred on X, unless the player set otherwise).
  static bool GlThroughEgl();

private:
  bool _ok = false;
  bool _video = false;
};

}  // namespace engine
