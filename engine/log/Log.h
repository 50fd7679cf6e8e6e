#pragma once

#include <filesystem>
#include <memory>

#include <spdlog/fwd.h>

namespace engine {

// Sets up spdlog's default logger: a console sink plus a fan-out that capture sinks (LogCapture)
// and file sinks can join and leave. Everything logs through spdlog's free functions
// (spdlog::error(...)); Init only decides where the messages go.
class Log {
public:
  // Idempotent. The console shows messages from consoleLevel up (info without one).
  static void Init();
  static void Init(spdlog::level::level_enum consoleLevel);
  static void SetConsoleLevel(spdlog::level::level_enum level);
  static void AddSink(std::shared_ptr<spdlog::sinks::sink> sink);
  static void RemoveSink(const std::shared_ptr<spdlog::sinks::sink>& sink);
  // Also writes every message from level up (info without one) to a file (appended, or rewritten
  // with truncate; folders created). Returns the sink (for RemoveSink), or null, with the reason
  // logged, when the file cannot be opened.
  static std::shared_ptr<spdlog::sinks::sink> AddFileSink(const std::filesystem::path& file);
  static std::shared_ptr<spdlog::sinks::sink> AddFileSink(const std::filesystem::path& file,
                                                          spdlog::level::level_enum level, bool truncate = false);
};

}  // namespace engine
