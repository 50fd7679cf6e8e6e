/*
 * Collects log messages in memory and hands them out as copies.
 */
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include <spdlog/sinks/base_sink.h>

#include "engine/log/LogCapture.h"

namespace engine::detail {

// Keeps every message it receives, for LogCapture.
class CaptureSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
  std::vector<LogCapture::Message> Snapshot();
  void Clear();

protected:
  void sink_it_(const spdlog::details::log_msg& msg) override;
  // Messages go straight into the list, so there is nothing to flush.
  void flush_() override {}

private:
  // Guards the list for Snapshot and Clear too, which do not take base_sink's own lock.
  std::mutex _messagesMutex;
  std::vector<LogCapture::Message> _messages;
};

}  // namespace engine::detail
