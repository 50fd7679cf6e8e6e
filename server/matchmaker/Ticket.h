#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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
  std::string partner;  // the matched ticket, once found
  bool seen = false;    // its player has read the found answer
};

// What the other ticket of a match reads when this one went before either player knew of it.
inline constexpr std::string_view PARTNER_LEFT_MESSAGE = "the opponent left the queue before the match began";

// What a change that may remove a ticket did. A found ticket removed before its player read it,
// while the other player has not read it either, makes the match fall through: the other ticket
// fails (PARTNER_LEFT_MESSAGE) and the match id is named here for the lobbies to give up.
struct TicketChange {
  bool done = false;        // stored, withdrawn or dropped, as the call asked
  std::string fellThrough;  // the match id given up; empty when none
};

}  // namespace vestrel::server::matchmaker
