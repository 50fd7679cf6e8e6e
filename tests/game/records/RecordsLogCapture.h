/*
 * Lets a test search what was logged through spdlog's default logger: construction installs a
 * logger over a string stream, and destruction puts back the one it found.
 */
#pragma once

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <sstream>
#include <string>

namespace vestrel::test {

// Routes the default logger into a string for the lifetime of the object.
class RecordsLogCapture {
public:
  RecordsLogCapture() : _previous(spdlog::default_logger()) {
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(_stream);
    // An entry holds only level and message, so a warning about x is stored as "warning: x".
    sink->set_pattern("%l: %v");
    auto logger = std::make_shared<spdlog::logger>("records-capture", sink);
    logger->set_level(spdlog::level::trace);
    spdlog::set_default_logger(logger);
  }
  // The old logger returns before the members are destroyed, so the default logger no longer
  // writes to _stream when it goes.
  ~RecordsLogCapture() { spdlog::set_default_logger(_previous); }
  RecordsLogCapture(const RecordsLogCapture&) = delete;
  RecordsLogCapture& operator=(const RecordsLogCapture&) = delete;

  std::string text() const { return _stream.str(); }
  bool Contains(const std::string& part) const { return text().find(part) != std::string::npos; }

private:
  std::ostringstream _stream;
  std::shared_ptr<spdlog::logger> _previous;
};

}  // namespace vestrel::test
