#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "protocol/MatchmakerRoutes.h"
#include "server/matchmaker/Ticket.h"
#include "server/matchmaker/TicketState.h"

namespace vestrel::server {
class ServerClock;
}

namespace vestrel::server::lobby {
class LobbyRegistry;
}

namespace vestrel::server::matchmaker {

// What one sweep did, for the log.
struct SweepReport {
  int matched = 0;    // pairs made
  int timedOut = 0;
  int dropped = 0;    // tickets their players stopped asking about
};

// The ranked queue: one ticket per player, paired two by two on near points. Thread-safe; the
// routes and the sweeper call it from their own threads. A pair gets one match id, reserved in
// the lobby registry for those two players only, so nobody else can join their lobby. The tickets
// live in a TicketState: this process's memory by default, or Redis shared by several instances,
// where one instance sweeps at a time and a ticket is never paired twice.
class MatchmakerRegistry {
public:
  MatchmakerRegistry(const ServerClock& clock, lobby::LobbyRegistry& lobbies, std::unique_ptr<TicketState> state = nullptr);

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

  static constexpr std::string_view PARTNER_LEFT = PARTNER_LEFT_MESSAGE;

private:
  // Gives up the match id of a match that fell through with a removed ticket.
  void Settle(const TicketChange& change);

  const ServerClock& _clock;
  lobby::LobbyRegistry& _lobbies;
  std::unique_ptr<TicketState> _state;
};

}  // namespace vestrel::server::matchmaker
