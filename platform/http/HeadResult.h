#pragma once

#include <chrono>
#include <string>

namespace vestrel::platform {

// The answer to one HEAD request. A success is a completed exchange with a status below 400 and a
// readable Date header; everything else (no connection, time-out, an error status, no or a
// malformed Date) is a failure with a reason for the log.
struct HeadResult {
  bool success = false;
  // The response's Date, UTC; meaningful only on success.
  std::chrono::sys_seconds date{};
  // The HTTP status when a response arrived, otherwise 0.
  long httpStatus = 0;
  std::string error;
};

}  // namespace vestrel::platform
