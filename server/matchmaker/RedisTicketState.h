#pragma once

#include <chrono>
#include <string>

#include "server/matchmaker/TicketState.h"

namespace vestrel::server::redis {
class RedisPool;
struct RedisValue;
}

namespace vestrel::server::matchmaker {

// The tickets in Redis, shared by every instance: a hash per ticket, the player's current ticket
// and sorted sets of them by creation order, by their players' last ask and of the waiting ones,
// so a sweep reads the silent and the waiting tickets, not every ticket. Every change is one Lua script, so it is one
// step for Redis; the sweep runs under a lock with an expiry, one instance at a time.
class RedisTicketState final : public TicketState {
public:
  // spacing: with several instances sweeping on a timer, at most one sweep starts in each such
  // span across all of them (the lock is left to expire); zero: the lock is given back at once.
  RedisTicketState(redis::RedisPool& pool, std::string prefix = "vestrel:",
                   std::chrono::milliseconds spacing = std::chrono::milliseconds(0));

  TicketChange Create(Ticket& ticket, std::size_t most) override;
  std::optional<TicketAnswer> Status(const std::string& player, const std::string& id, std::int64_t now) override;
  TicketChange Delete(const std::string& player, const std::string& id) override;
  std::vector<std::string> Silent(std::int64_t askedBefore) override;
  std::vector<Ticket> Waiting() override;
  TicketChange DropIfSilent(const std::string& id, std::int64_t askedBefore) override;
  bool Answer(const std::string& id, const TicketAnswer& answer) override;
  bool Pair(const std::string& a, const std::string& b, const std::string& matchId) override;
  std::size_t Count() override;
  bool BeginSweep() override;
  void EndSweep() override;

private:
  redis::RedisValue Script(const std::string& script, std::vector<std::string> args);

  redis::RedisPool& _pool;
  std::string _prefix;
  std::chrono::milliseconds _spacing;
  std::string _sweepToken;  // this instance's hold on the sweep lock
  bool _adopted = false;    // the older server's tickets have their index entries
};

}  // namespace vestrel::server::matchmaker
