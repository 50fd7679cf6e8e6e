/*
 * Installs a default spdlog logger with a console sink and a fan-out sink, and attaches further
 * sinks through the fan-out. A message must pass the logger's level first and then that of the
 * sink, so the logger is lowered when the console or a file sink asks for more detail. FanOut
 * recognises the installed logger by its name and sink layout, which is how Init tells whether it
 * has already run.
 */
#include "engine/log/Log.h"

#include <exception>
#include <mutex>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {

namespace {

constexpr const char* LOGGER_NAME = "vestrel";

// Our default logger has exactly two sinks: the console, then the fan-out for extra sinks.
std::shared_ptr<spdlog::sinks::dist_sink_mt> FanOut() {
  const auto logger = spdlog::default_logger();
  // Another default logger, or none, yields null, which Init reads as not yet installed.
  if (!logger || logger->name() != LOGGER_NAME || logger->sinks().size() < 2) return nullptr;
  return std::dynamic_pointer_cast<spdlog::sinks::dist_sink_mt>(logger->sinks()[1]);
}

}  // namespace

void Log::Init() { Init(spdlog::level::info); }

void Log::Init(spdlog::level::level_enum consoleLevel) {
  // A repeated call only adjusts levels, so sinks already attached stay.
  if (FanOut()) {
    SetConsoleLevel(consoleLevel);
    return;
  }
  auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
  console->set_level(consoleLevel);
  auto fanOut = std::make_shared<spdlog::sinks::dist_sink_mt>();
  auto logger = std::make_shared<spdlog::logger>(LOGGER_NAME, spdlog::sinks_init_list{console, fanOut});
  logger->set_level(consoleLevel);
  logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
  logger->flush_on(spdlog::level::err);
  spdlog::set_default_logger(logger);
}

void Log::SetConsoleLevel(spdlog::level::level_enum level) {
  const auto logger = spdlog::default_logger();
  if (!logger->sinks().empty()) logger->sinks()[0]->set_level(level);
  // The logger must pass at least what the console shows; captures may lower it further.
  if (level < logger->level()) logger->set_level(level);
}

void Log::AddSink(std::shared_ptr<spdlog::sinks::sink> sink) {
  // FanOut returns null until the logger is installed, so this has to come first.
  Init();
  FanOut()->add_sink(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<spdlog::sinks::sink>& sink) {
  if (auto fanOut = FanOut()) fanOut->remove_sink(sink);
}

std::shared_ptr<spdlog::sinks::sink> Log::AddFileSink(const std::filesystem::path& file) {
  return AddFileSink(file, spdlog::level::info);
}

std::shared_ptr<spdlog::sinks::sink> Log::AddFileSink(const std::filesystem::path& file,
                                                      spdlog::level::level_enum level, bool truncate) {
  try {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(file.string(), truncate);
    sink->set_level(level);
    sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    AddSink(sink);
    const auto logger = spdlog::default_logger();
    // With the logger at info, a debug file sink would receive no debug messages; this lowers the
    // logger to debug, while the console still filters by its own level.
    if (level < logger->level()) logger->set_level(level);
    return sink;
  } catch (const std::exception& e) {
    // A directory or file that cannot be created ends here: the caller gets null instead of an
    // exception.
    spdlog::error("Cannot log to \"{}\": {}", file.string(), e.what());
    return nullptr;
  }
}

}  // namespace engine
