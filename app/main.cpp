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

// Logs go to the console and to <user data>/logs/vestrel.log (rewritten each run).
void StartLogging() {
  engine::Log::Init(spdlog::level::info);
  std::filesystem::path folder = engine::SdlPlatform::UserDataFolder();
  if (folder.empty()) return;
  std::filesystem::path file = folder / "logs" / "vestrel.log";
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
  StartLogging();
  return vestrel::DesktopApp(*options, mainStart).Run();
}
