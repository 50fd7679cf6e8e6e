#pragma once

#include <chrono>

#include "app/AppOptions.h"

namespace vestrel {

// One run of the desktop game: SDL window (or offscreen surface), real clock, start-up and the
// game's scenes (or the engine demo), until closed, signalled or the asked frames are done.
// Logging is set up by the caller.
class DesktopApp {
public:
  // mainStart: when main() began, the fallback for the start-up time the run logs.
  explicit DesktopApp(AppOptions options,
                      std::chrono::steady_clock::time_point mainStart = std::chrono::steady_clock::now())
      : _options(std::move(options)), _mainStart(mainStart) {}

  // The process exit code: 0 for a clean end (and a saved screenshot where one was asked), 1 when
  // the run could not start or a screenshot run ended before its frame; the reason is logged.
  int Run();

private:
  AppOptions _options;
  std::chrono::steady_clock::time_point _mainStart;
};

}  // namespace vestrel
