#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "platform/http/HeadResult.h"

namespace vestrel::platform {

// Sends one HTTP HEAD request at a time without blocking; the caller polls it from its frame loop.
// Every started request gets exactly one answer, success or failure, and ends within its time-out.
class IHttpHeadClient {
public:
  virtual ~IHttpHeadClient() = default;

  // Starts a request; false (nothing started) while another is under way. A request that cannot
  // even be set up still counts as started: its failure is the answer of the next Poll.
  virtual bool StartHead(const std::string& url, std::chrono::milliseconds timeout) = 0;
  // Moves the request on; gives its answer once, in the call where it ended, and none otherwise.
  virtual std::optional<HeadResult> Poll() = 0;
  // A request was started and its answer has not been handed out yet.
  virtual bool busy() const = 0;
};

}  // namespace vestrel::platform
