#pragma once

#include <chrono>
#include <filesystem>

#include "engine/render/DefaultFont.h"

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
  // the run could not start (no asset folder, no usable font), a screenshot run ended before its
  // frame or the save on quit failed; the reason is logged.
  int Run();

  // Where the fonts are looked for when the assets have none (the system's DejaVu folder).
  void SetSystemFontFolder(std::filesystem::path folder) { _systemFontFolder = std::move(folder); }

private:
  // True, logged, when the data folder cannot take a file (the run then shows a notice once).
  static bool ReportUnwritableDataFolder();

  AppOptions _options;
  std::filesystem::path _systemFontFolder = engine::SYSTEM_FONT_FOLDER;
  std::chrono::steady_clock::time_point _mainStart;
};

}  // namespace vestrel
