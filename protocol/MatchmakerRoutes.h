#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The ranked matchmaker of the game's server: addresses, the ticket's fields, its statuses and the
// limits the server keeps, shared by the server and the game's clients.
namespace vestrel::protocol {

// Every route takes a platform access token; a ticket is its player's alone.
//   POST   MATCHMAKER_TICKETS        {"queueName":"RANKED","attributes":{},
//                                     "players":[{"id":PLAYER,"customData":{"RankedPoints":N}}]} -> {"ticketId"}
//   GET    MATCHMAKER_TICKETS/ID     -> {"value":{"status":N,"matchId","message"}}
//   DELETE MATCHMAKER_TICKETS/ID     -> 204
inline constexpr std::string_view MATCHMAKER_TICKETS = "/v1/matchmaker/tickets";

inline constexpr std::string_view RANKED_QUEUE_NAME = "RANKED";
inline constexpr std::string_view RANKED_POINTS = "RankedPoints";

// What a ticket's status says, as the game reads it.
enum class TicketStatus : int {
  Timeout = 1,
  Failed = 2,
  InProgress = 3,
  Found = 4,
};

// Ranked points a ticket may carry (the game's ranks hold 1000 to 1400).
inline constexpr std::int64_t MATCHMAKER_MIN_POINTS = 0;
inline constexpr std::int64_t MATCHMAKER_MAX_POINTS = 100000;
// Two tickets pair when their points differ by at most the base window, widened by the step for
// every whole period both have waited.
inline constexpr std::int64_t MATCHMAKER_BASE_WINDOW = 100;
inline constexpr std::int64_t MATCHMAKER_WINDOW_STEP = 50;
inline constexpr std::int64_t MATCHMAKER_WINDOW_STEP_SECONDS = 10;
// A ticket unmatched this long is timed out (the game offers its bot fight after 60 s).
inline constexpr std::int64_t MATCHMAKER_TICKET_TIMEOUT_SECONDS = 120;
// The game asks once a second; a ticket nobody asked about this long is dropped.
inline constexpr std::int64_t MATCHMAKER_POLL_GRACE_SECONDS = 10;
// Tickets the server holds at once, whoever made them.
inline constexpr std::size_t MATCHMAKER_MAX_TICKETS = 10000;
inline constexpr std::size_t MATCHMAKER_MAX_BODY_BYTES = 1024;

}  // namespace vestrel::protocol
