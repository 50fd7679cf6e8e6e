// The desktop game: SDL window, real clock, start-up and the game's scenes (or the engine demo).
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <spdlog/spdlog.h>

#include "app/AppOptions.h"
#include "app/DesktopApp.h"
#include "engine/log/Log.h"
#include "engine/sdl/SdlPlatform.h"

namespace {

// Logs go to the console and to <data folder>/logs/vestrel.log (rewritten each run): the player's
// data folder, or the one --data-dir names, so a run on a folder of its own logs there too.
void StartLogging(const vestrel::AppOptions& options) {
  engine::Log::Init(spdlog::level::info);
  // SDL makes the player's folder when asked for it: asked only when --data-dir names none.
  const std::filesystem::path folder = options.dataDir.empty() ? engine::SdlPlatform::UserDataFolder() : options.dataDir;
  if (folder.empty()) return;
  const std::filesystem::path file = options.LogFile(folder);
  if (!engine::Log::AddFileSink(file, spdlog::level::info, /*truncate=*/true)) return;
  // Warnings and errors reach the file at once, so a crash does not take them with it.
  spdlog::flush_on(spdlog::level::warn);
  spdlog::info("Logging to {}", file.string());
}

}  // namespace

int main(int argc, char** argv) {
  const auto mainStart = std::chrono::steady_clock::now();
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = vestrel::AppOptions::Parse(args, error);
  if (!options) {
    std::fprintf(stderr, "vestrel: %s\n%s", error.c_str(), vestrel::AppOptions::Usage());
    return 2;
  }
  if (options->help) {
    std::fputs(vestrel::AppOptions::Usage(), stdout);
    return 0;
  }
  StartLogging(*options);
  return vestrel::DesktopApp(*options, mainStart).Run();
}
