/*
 * Hooks a sink into spdlog's default logger for as long as the object lives. The queries each work
 * on a snapshot taken from that sink, so messages logged while one runs do not disturb its loop.
 */
#include "engine/log/LogCapture.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/log/CaptureSink.h"
#include "engine/log/Log.h"

namespace engine {

LogCapture::LogCapture(spdlog::level::level_enum minLevel)
    : _sink(std::make_shared<detail::CaptureSink>()), _previousLoggerLevel(spdlog::level::info) {
  Log::Init();
  _sink->set_level(minLevel);
  const auto logger = spdlog::default_logger();
  _previousLoggerLevel = logger->level();
  // The logger filters before its sinks do, so its level has to drop to minLevel or lower messages
  // would not reach the sink. It is never raised here, which keeps other sinks supplied.
  if (minLevel < _previousLoggerLevel) logger->set_level(minLevel);
  Log::AddSink(_sink);
}

LogCapture::~LogCapture() {
  Log::RemoveSink(_sink);
  // Puts back the level found at construction, so overlapping captures should end in reverse order
  // of creation.
  spdlog::default_logger()->set_level(_previousLoggerLevel);
}

std::vector<LogCapture::Message> LogCapture::messages() const { return _sink->Snapshot(); }

bool LogCapture::Contains(std::string_view fragment, spdlog::level::level_enum minLevel) const {
  const auto all = messages();
  return std::any_of(all.begin(), all.end(), [&](const Message& m) {
    return m.level >= minLevel && m.text.find(fragment) != std::string::npos;
  });
}

std::size_t LogCapture::Count(spdlog::level::level_enum minLevel) const {
  const auto all = messages();
  return static_cast<std::size_t>(
      std::count_if(all.begin(), all.end(), [&](const Message& m) { return m.level >= minLevel; }));
}

std::string LogCapture::text() const {
  std::string out;
  for (const Message& m : messages()) out.append(m.text).push_back('\n');
  return out;
}

void LogCapture::Clear() { _sink->Clear(); }

}  // namespace engine
