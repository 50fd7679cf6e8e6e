#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/matchmaker/Ticket.h"

namespace vestrel::server::matchmaker {

// Where the ranked queue's tickets live: in this process (MemoryTicketState) or in Redis, shared
// by every instance (RedisTicketState). Each call is atomic, a removal together with the failing
// of its partner's ticket; the pairing rules stay in MatchmakerRegistry. Calls throw StoreError when the state cannot be reached.
class TicketState {
public:
  virtual ~TicketState() = default;

  // Stores the ticket (its order is given here), replacing the player's old one whatever its
  // state; not done, with the old one gone, when the queue already holds `most` tickets.
  virtual TicketChange Create(Ticket& ticket, std::size_t most) = 0;
  // The answer of the player's ticket, noting that it asked now (and, found, that it read the
  // match); none for an unknown ticket or another player's.
  virtual std::optional<TicketAnswer> Status(const std::string& player, const std::string& id, std::int64_t now) = 0;
  virtual TicketChange Delete(const std::string& player, const std::string& id) = 0;
  // The tickets whose players last asked before that moment (a hint: DropIfSilent checks again).
  virtual std::vector<std::string> Silent(std::int64_t askedBefore) = 0;
  // The tickets still waiting for a match, oldest first; answered ones are not read.
  virtual std::vector<Ticket> Waiting() = 0;
  // Drops the ticket unless its player asked at or after that moment; done when dropped.
  virtual TicketChange DropIfSilent(const std::string& id, std::int64_t askedBefore) = 0;
  // Gives a waiting ticket its final answer; false when it is gone or answered already.
  virtual bool Answer(const std::string& id, const TicketAnswer& answer) = 0;
  // Both tickets found with that match, each the other's partner, in one step; false (nothing
  // changed) unless both are still there and waiting.
  virtual bool Pair(const std::string& a, const std::string& b, const std::string& matchId) = 0;
  virtual std::size_t Count() = 0;
  // One instance pairs at a time: true when this one may sweep now (until EndSweep, or a few
  // seconds should it die meanwhile).
  virtual bool BeginSweep() = 0;
  virtual void EndSweep() = 0;
};

}  // namespace vestrel::server::matchmaker
