#pragma once

#include "app/AppOptions.h"

namespace vestrel {

// One run of the desktop game: SDL window (or offscreen surface), real clock, the demo scene, until
// closed, signalled or the asked frames are done. Logging is set up by the caller.
class DesktopApp {
public:
  explicit DesktopApp(AppOptions options) : _options(std::move(options)) {}

  // The process exit code: 0 for a clean end (and a saved screenshot where one was asked), 1 when
  // the run could not start or a screenshot run ended before its frame; the reason is logged.
  int Run();

private:
  AppOptions _options;
};

}  // namespace vestrel
