#pragma once

#include <map>
#include <mutex>
#include <string>

#include "server/matchmaker/TicketState.h"

namespace vestrel::server::matchmaker {

// The tickets of one instance, in its memory, under one lock.
class MemoryTicketState final : public TicketState {
public:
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
  // Returns the match id that fell through with it; empty when none did.
  std::string EraseLocked(std::map<std::string, Ticket>::iterator it);

  std::mutex _mutex;
  std::mutex _sweep;
  std::map<std::string, Ticket> _tickets;        // by ticket id
  std::map<std::string, std::string> _byPlayer;  // player -> ticket id
  std::uint64_t _nextOrder = 1;
};

}  // namespace vestrel::server::matchmaker
