#pragma once

#include <string>

namespace vestrel::platform {

// Why an online call failed. An Auth error is the service's refusal with a fixed code (the
// protocol's ErrorCode, e.g. "ALREADY_LINKED"); a Request error is a request that got no usable
// answer (no connection, a time-out, a server fault, a malformed answer).
struct OnlineError {
  enum class Kind { Auth, Request };
  Kind kind = Kind::Request;
  std::string code;
  std::string message;
  int httpStatus = 0;  // 0 when there was no answer
  int reason = 0;      // a lobby refusal's numeric reason (protocol::LobbyReason); 0 otherwise

  bool Is(std::string_view c) const { return kind == Kind::Auth && code == c; }
};

}  // namespace vestrel::platform
