#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "protocol/MatchmakerRoutes.h"

namespace vestrel::platform {

// One player of a matchmaker ticket: its id and the integer values the queue pairs on.
struct MatchmakerPlayer {
  std::string id;
  std::map<std::string, std::int64_t> customData;
};

struct CreateTicketOptions {
  std::string queueName;
  std::map<std::string, std::string> attributes;
};

struct CreateTicketResponse {
  std::string id;
};

// What a ticket's status says once the matchmaker works on it. The status may be absent.
struct MatchIdAssignment {
  std::optional<protocol::TicketStatus> status;
  std::string matchId;
  std::string message;
};

// A ticket's status answer: a match-id assignment, or nothing usable yet.
struct TicketStatusResponse {
  std::optional<MatchIdAssignment> value;
};

}  // namespace vestrel::platform
