#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/common.h>

namespace engine {

namespace detail {
class CaptureSink;
}

// Collects every message logged during its lifetime (from minLevel up), for tests:
//   engine::LogCapture log;
//   ... code that should complain ...
//   EXPECT_TRUE(log.Contains("unknown scene", spdlog::level::err));
class LogCapture {
public:
  struct Message {
    spdlog::level::level_enum level;
    std::string text;
  };

  explicit LogCapture(spdlog::level::level_enum minLevel = spdlog::level::debug);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Message> messages() const;
  // Whether a message at minLevel or above contains the fragment.
  bool Contains(std::string_view fragment, spdlog::level::level_enum minLevel = spdlog::level::trace) const;
  std::size_t Count(spdlog::level::level_enum minLevel) const;
  // Every message, one a line: for test failure output.
  std::string text() const;
  void Clear();

private:
  std::shared_ptr<detail::CaptureSink> _sink;
  spdlog::level::level_enum _previousLoggerLevel;
};

}  // namespace engine
