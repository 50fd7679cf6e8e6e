#include "server/matchmaker/MatchmakerRegistry.h"

#include <algorithm>
#include <vector>

#include "server/core/ServerClock.h"
#include "server/lobby/LobbyRegistry.h"
#include "server/security/Secrets.h"

namespace vestrel::server::matchmaker {

using protocol::TicketStatus;

MatchmakerRegistry::MatchmakerRegistry(const ServerClock& clock, lobby::LobbyRegistry& lobbies)
    : _clock(clock), _lobbies(lobbies) {}

std::int64_t MatchmakerRegistry::Window(std::int64_t waitedSeconds) {
  const std::int64_t periods = std::max<std::int64_t>(0, waitedSeconds) / protocol::MATCHMAKER_WINDOW_STEP_SECONDS;
  return protocol::MATCHMAKER_BASE_WINDOW + periods * protocol::MATCHMAKER_WINDOW_STEP;
}

std::optional<std::string> MatchmakerRegistry::Create(const std::string& player, std::int64_t points) {
  std::lock_guard lock(_mutex);
  if (auto old = _byPlayer.find(player); old != _byPlayer.end()) EraseLocked(_tickets.find(old->second));
  if (_tickets.size() >= protocol::MATCHMAKER_MAX_TICKETS) return std::nullopt;
  Ticket t;
  t.id = Secrets::NewId(16);
  t.player = player;
  t.points = points;
  t.created = t.lastAsked = _clock.Now();
  t.order = _nextOrder++;
  _byPlayer[player] = t.id;
  const std::string id = t.id;
  _tickets.emplace(id, std::move(t));
  return id;
}

std::optional<TicketAnswer> MatchmakerRegistry::Status(const std::string& player, const std::string& ticketId) {
  std::lock_guard lock(_mutex);
  const auto it = _tickets.find(ticketId);
  if (it == _tickets.end() || it->second.player != player) return std::nullopt;
  it->second.lastAsked = _clock.Now();
  if (it->second.answer.status == TicketStatus::Found) it->second.seen = true;
  return it->second.answer;
}

bool MatchmakerRegistry::Delete(const std::string& player, const std::string& ticketId) {
  std::lock_guard lock(_mutex);
  const auto it = _tickets.find(ticketId);
  if (it == _tickets.end() || it->second.player != player) return false;
  EraseLocked(it);
  return true;
}

void MatchmakerRegistry::EraseLocked(std::map<std::string, Ticket>::iterator it) {
  if (it == _tickets.end()) return;
  const Ticket& t = it->second;
  // Withdrawn (or dropped) before its player knew of the match: the other player must not go on
  // to a lobby nobody will come to, unless it is already on its way there.
  if (t.answer.status == TicketStatus::Found && !t.seen) {
    const auto partner = _tickets.find(t.partner);
    if (partner != _tickets.end() && partner->second.answer.status == TicketStatus::Found && !partner->second.seen) {
      partner->second.answer = {TicketStatus::Failed, "", std::string(PARTNER_LEFT)};
      _lobbies.Release(t.answer.matchId);
    }
  }
  if (auto p = _byPlayer.find(t.player); p != _byPlayer.end() && p->second == it->first) _byPlayer.erase(p);
  _tickets.erase(it);
}

SweepReport MatchmakerRegistry::Sweep() {
  SweepReport report;
  std::lock_guard lock(_mutex);
  const std::int64_t now = _clock.Now();
  std::vector<Ticket*> waiting;
  for (auto it = _tickets.begin(); it != _tickets.end();) {
    Ticket& t = it->second;
    if (now - t.lastAsked > protocol::MATCHMAKER_POLL_GRACE_SECONDS) {
      EraseLocked(it++);
      ++report.dropped;
      continue;
    }
    if (t.answer.status == TicketStatus::InProgress) {
      if (now - t.created >= protocol::MATCHMAKER_TICKET_TIMEOUT_SECONDS) {
        t.answer = {TicketStatus::Timeout, "", "no opponent was found in time"};
        ++report.timedOut;
      } else {
        waiting.push_back(&t);
      }
    }
    ++it;
  }
  std::sort(waiting.begin(), waiting.end(), [](const Ticket* a, const Ticket* b) { return a->order < b->order; });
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
      _lobbies.Reserve(matchId, {a->player, b->player});
      a->answer = b->answer = {TicketStatus::Found, matchId, ""};
      a->partner = b->id;
      b->partner = a->id;
      ++report.matched;
      break;
    }
  }
  return report;
}

std::size_t MatchmakerRegistry::ticketCount() const {
  std::lock_guard lock(_mutex);
  return _tickets.size();
}

}  // namespace vestrel::server::matchmaker
