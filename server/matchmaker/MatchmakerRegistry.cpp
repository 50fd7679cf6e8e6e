#include "server/matchmaker/MatchmakerRegistry.h"

#include <algorithm>
#include <vector>

#include <spdlog/spdlog.h>

#include "server/core/ServerClock.h"
#include "server/lobby/LobbyRegistry.h"
#include "server/matchmaker/MemoryTicketState.h"
#include "server/security/Secrets.h"
#include "server/store/IStore.h"

namespace vestrel::server::matchmaker {

using protocol::TicketStatus;

MatchmakerRegistry::MatchmakerRegistry(const ServerClock& clock, lobby::LobbyRegistry& lobbies,
                                       std::unique_ptr<TicketState> state)
    : _clock(clock), _lobbies(lobbies), _state(state ? std::move(state) : std::make_unique<MemoryTicketState>()) {}

std::int64_t MatchmakerRegistry::Window(std::int64_t waitedSeconds) {
  const std::int64_t periods = std::max<std::int64_t>(0, waitedSeconds) / protocol::MATCHMAKER_WINDOW_STEP_SECONDS;
  return protocol::MATCHMAKER_BASE_WINDOW + periods * protocol::MATCHMAKER_WINDOW_STEP;
}

std::optional<std::string> MatchmakerRegistry::Create(const std::string& player, std::int64_t points) {
  Ticket t;
  t.id = Secrets::NewId(16);
  t.player = player;
  t.points = points;
  t.created = t.lastAsked = _clock.Now();
  const TicketChange change = _state->Create(t, protocol::MATCHMAKER_MAX_TICKETS);
  Settle(change);
  if (!change.done) return std::nullopt;
  return t.id;
}

std::optional<TicketAnswer> MatchmakerRegistry::Status(const std::string& player, const std::string& ticketId) {
  return _state->Status(player, ticketId, _clock.Now());
}

bool MatchmakerRegistry::Delete(const std::string& player, const std::string& ticketId) {
  const TicketChange change = _state->Delete(player, ticketId);
  Settle(change);
  return change.done;
}

void MatchmakerRegistry::Settle(const TicketChange& change) {
  if (change.fellThrough.empty()) return;
  // After the tickets' own step, which stands whatever happens here: an id left behind (the
  // state unreachable now, or this instance stopped in between) expires unused.
  try {
    _lobbies.Release(change.fellThrough);
  } catch (const StoreError& e) {
    spdlog::warn("match {} fell through but its id stays until it expires: {}", change.fellThrough, e.what());
  }
}

SweepReport MatchmakerRegistry::Sweep() {
  SweepReport report;
  // Another instance is pairing now: its sweep covers these tickets too.
  if (!_state->BeginSweep()) return report;
  struct EndSweep {
    TicketState& state;
    ~EndSweep() { state.EndSweep(); }
  } end{*_state};
  const std::int64_t now = _clock.Now();
  // Only the tickets nobody asked about lately and the waiting ones are read, each through its
  // index: the answered tickets their players still read stay untouched however many there are.
  const std::int64_t askedBefore = now - protocol::MATCHMAKER_POLL_GRACE_SECONDS;
  for (const std::string& id : _state->Silent(askedBefore)) {
    if (const TicketChange dropped = _state->DropIfSilent(id, askedBefore); dropped.done) {
      Settle(dropped);
      ++report.dropped;
    }
  }
  std::vector<Ticket> tickets = _state->Waiting();
  std::vector<Ticket*> waiting;
  for (Ticket& t : tickets) {
    if (now - t.created >= protocol::MATCHMAKER_TICKET_TIMEOUT_SECONDS) {
      t.answer = {TicketStatus::Timeout, "", "no opponent was found in time"};
      if (_state->Answer(t.id, t.answer)) ++report.timedOut;
    } else {
      waiting.push_back(&t);
    }
  }
  // Oldest first: each ticket takes the oldest newer one in reach. Both players must accept the
  // gap, so the window is the one of the newer ticket, which has waited less.
  for (std::size_t i = 0; i < waiting.size(); ++i) {
    Ticket* a = waiting[i];
    if (a->answer.status != TicketStatus::InProgress) continue;
    for (std::size_t j = i + 1; j < waiting.size(); ++j) {
      Ticket* b = waiting[j];
      if (b->answer.status != TicketStatus::InProgress) continue;
      const std::int64_t gap = a->points > b->points ? a->points - b->points : b->points - a->points;
      if (gap > Window(now - b->created)) continue;
      const std::string matchId = Secrets::NewId(16);
      // Reserved before the tickets say found, so the lobby admits them the moment they ask.
      _lobbies.Reserve(matchId, {a->player, b->player});
      if (!_state->Pair(a->id, b->id, matchId)) {
        _lobbies.Release(matchId);  // one withdrew meanwhile: the next sweep sees
        break;
      }
      a->answer = b->answer = {TicketStatus::Found, matchId, ""};
      ++report.matched;
      break;
    }
  }
  return report;
}

std::size_t MatchmakerRegistry::ticketCount() const { return _state->Count(); }

}  // namespace vestrel::server::matchmaker
