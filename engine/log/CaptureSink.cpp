/*
 * Stores log messages in a list that is accessed only under _messagesMutex.
 */
#include "engine/log/CaptureSink.h"

namespace engine::detail {

std::vector<LogCapture::Message> CaptureSink::Snapshot() {
  std::lock_guard lock(_messagesMutex);
  return _messages;
}

void CaptureSink::Clear() {
  std::lock_guard lock(_messagesMutex);
  _messages.clear();
}

void CaptureSink::sink_it_(const spdlog::details::log_msg& msg) {
  std::lock_guard lock(_messagesMutex);
  // The payload is a view into the logger's buffer, so its text is copied to outlive the call.
  _messages.push_back({msg.level, std::string(msg.payload.begin(), msg.payload.end())});
}

}  // namespace engine::detail
