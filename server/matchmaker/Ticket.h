#pragma once

#include <cstdint>
#include <string>

#include "protocol/MatchmakerRoutes.h"

namespace vestrel::server::matchmaker {

// What a ticket's player reads back when it asks.
struct TicketAnswer {
  protocol::TicketStatus status = protocol::TicketStatus::InProgress;
  std::string matchId;  // set once found
  std::string message;
};

struct Ticket {
  std::string id;
  std::string player;
  std::int64_t points = 0;
  std::int64_t created = 0;
  std::int64_t lastAsked = 0;
  std::uint64_t order = 0;  // creation order: the oldest pairs first
  TicketAnswer answer;
};

}  // namespace vestrel::server::matchmaker
