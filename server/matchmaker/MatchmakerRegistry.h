#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "protocol/MatchmakerRoutes.h"

namespace vestrel::server {
class ServerClock;
}

namespace vestrel::server::lobby {
class LobbyRegistry;
}

namespace vestrel::server::matchmaker {

// What a ticket's player reads back when it asks.
struct TicketAnswer {
  protocol::TicketStatus status = protocol::TicketStatus::InProgress;
  std::string matchId;  // set once found
  std::string message;
};

// What one sweep did, for the log.
struct SweepReport {
  int matched = 0;    // pairs made
  int timedOut = 0;
  int dropped = 0;    // tickets their players stopped asking about
};

// The ranked queue: one ticket per player, paired two by two on near points. Thread-safe; the
// routes and the sweeper call it from their own threads. A pair gets one match id, reserved in
// the lobby registry for those two players only, so nobody else can join their lobby.
class MatchmakerRegistry {
public:
  MatchmakerRegistry(const ServerClock& clock, lobby::LobbyRegistry& lobbies);

  // How far apart two tickets' points may be when the newer of them has waited this long.
  static std::int64_t Window(std::int64_t waitedSeconds);

  // A new ticket for the player, replacing the one it had; none when the queue is full.
  std::optional<std::string> Create(const std::string& player, std::int64_t points);
  // The ticket's state, and the player is still there; none for an unknown ticket or another
  // player's (the two are not told apart).
  std::optional<TicketAnswer> Status(const std::string& player, const std::string& ticketId);
  // Withdraws the player's ticket; false when it has no ticket of that id. A match whose other
  // player has not learnt of it yet falls through: that ticket fails and the match id is given up.
  bool Delete(const std::string& player, const std::string& ticketId);

  // Times out the tickets that waited too long, drops the ones nobody asks about, then pairs the
  // rest oldest first.
  SweepReport Sweep();

  std::size_t ticketCount() const;

  static constexpr std::string_view PARTNER_LEFT = "the opponent left the queue before the match began";

private:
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

  void EraseLocked(std::map<std::string, Ticket>::iterator it);

  const ServerClock& _clock;
  lobby::LobbyRegistry& _lobbies;
  mutable std::mutex _mutex;
  std::map<std::string, Ticket> _tickets;         // by ticket id
  std::map<std::string, std::string> _byPlayer;   // player -> ticket id
  std::uint64_t _nextOrder = 1;
};

}  // namespace vestrel::server::matchmaker
