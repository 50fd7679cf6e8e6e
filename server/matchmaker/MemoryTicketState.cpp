/*
 * Holds the tickets in two maps, by id and by player, which change together under one mutex. A
 * sweep holds a second mutex for its whole length but takes the first only call by call, so
 * players can ask or withdraw between its steps. What Silent and Waiting return may therefore be
 * stale, and DropIfSilent, Answer and Pair check the ticket again before they change it.
 */
#include "server/matchmaker/MemoryTicketState.h"

#include <algorithm>

namespace vestrel::server::matchmaker {

using protocol::TicketStatus;

// The caller holds _mutex, which is not recursive, so this must not lock it again. An end iterator
// is accepted and does nothing.
std::string MemoryTicketState::EraseLocked(std::map<std::string, Ticket>::iterator it) {
  if (it == _tickets.end()) return {};
  const Ticket& t = it->second;
  std::string fellThrough;
  // Gone before its player knew of the match: the other player must not go on to a lobby nobody
  // will come to, unless it is already on its way there.
  if (t.answer.status == TicketStatus::Found && !t.seen) {
    const auto partner = _tickets.find(t.partner);
    // If the partner has seen the match, it keeps it and nothing falls through. If neither has,
    // the partner turns Failed, so its own later removal skips this block and the id is given up
    // once.
    if (partner != _tickets.end() && partner->second.answer.status == TicketStatus::Found && !partner->second.seen) {
      partner->second.answer = {TicketStatus::Failed, "", std::string(PARTNER_LEFT_MESSAGE)};
      fellThrough = t.answer.matchId;
    }
  }
  if (auto p = _byPlayer.find(t.player); p != _byPlayer.end() && p->second == it->first) _byPlayer.erase(p);
  _tickets.erase(it);
  return fellThrough;
}

TicketChange MemoryTicketState::Create(Ticket& ticket, std::size_t most) {
  std::lock_guard lock(_mutex);
  TicketChange change;
  // Erasing first frees the old place: with most at 100 and 100 tickets queued, 99 remain and the
  // replacement fits.
  if (auto old = _byPlayer.find(ticket.player); old != _byPlayer.end())
    change.fellThrough = EraseLocked(_tickets.find(old->second));
  if (_tickets.size() >= most) return change;
  // Orders tickets created at the same clock reading, too.
  ticket.order = _nextOrder++;
  _byPlayer[ticket.player] = ticket.id;
  _tickets[ticket.id] = ticket;
  change.done = true;
  return change;
}

std::optional<TicketAnswer> MemoryTicketState::Status(const std::string& player, const std::string& id, std::int64_t now) {
  std::lock_guard lock(_mutex);
  const auto it = _tickets.find(id);
  if (it == _tickets.end() || it->second.player != player) return std::nullopt;
  it->second.lastAsked = now;
  // Marked under the same lock that copies the answer, so no removal can fail the match in
  // between.
  if (it->second.answer.status == TicketStatus::Found) it->second.seen = true;
  return it->second.answer;
}

TicketChange MemoryTicketState::Delete(const std::string& player, const std::string& id) {
  std::lock_guard lock(_mutex);
  const auto it = _tickets.find(id);
  if (it == _tickets.end() || it->second.player != player) return {};
  return {true, EraseLocked(it)};
}

std::vector<std::string> MemoryTicketState::Silent(std::int64_t askedBefore) {
  std::lock_guard lock(_mutex);
  std::vector<std::string> ids;
  // Strictly before: a ticket last asked about at 100 is not silent for askedBefore 100, just as
  // in DropIfSilent.
  for (const auto& [id, t] : _tickets)
    if (t.lastAsked < askedBefore) ids.push_back(id);
  return ids;
}

std::vector<Ticket> MemoryTicketState::Waiting() {
  std::lock_guard lock(_mutex);
  std::vector<Ticket> waiting;
  for (const auto& [id, t] : _tickets)
    if (t.answer.status == TicketStatus::InProgress) waiting.push_back(t);
  // The map runs by id, so creation order has to be restored for oldest-first pairing.
  std::sort(waiting.begin(), waiting.end(), [](const Ticket& a, const Ticket& b) { return a.order < b.order; });
  return waiting;
}

TicketChange MemoryTicketState::DropIfSilent(const std::string& id, std::int64_t askedBefore) {
  std::lock_guard lock(_mutex);
  const auto it = _tickets.find(id);
  if (it == _tickets.end() || it->second.lastAsked >= askedBefore) return {};
  return {true, EraseLocked(it)};
}

bool MemoryTicketState::Answer(const std::string& id, const TicketAnswer& answer) {
  std::lock_guard lock(_mutex);
  const auto it = _tickets.find(id);
  // A ticket paired or withdrawn since it was listed is left alone, so a timeout cannot overwrite
  // a match.
  if (it == _tickets.end() || it->second.answer.status != TicketStatus::InProgress) return false;
  it->second.answer = answer;
  return true;
}

bool MemoryTicketState::Pair(const std::string& a, const std::string& b, const std::string& matchId) {
  std::lock_guard lock(_mutex);
  const auto ia = _tickets.find(a);
  const auto ib = _tickets.find(b);
  // Every check precedes the first write, so either both tickets are paired or neither is.
  if (ia == _tickets.end() || ib == _tickets.end() || ia == ib) return false;
  if (ia->second.answer.status != TicketStatus::InProgress || ib->second.answer.status != TicketStatus::InProgress)
    return false;
  ia->second.answer = ib->second.answer = {TicketStatus::Found, matchId, ""};
  ia->second.partner = b;
  ib->second.partner = a;
  return true;
}

std::size_t MemoryTicketState::Count() {
  std::lock_guard lock(_mutex);
  return _tickets.size();
}

// Does not wait: a sweep already running makes this false. Only after true may EndSweep be called,
// and on the same thread, as std::mutex demands.
bool MemoryTicketState::BeginSweep() { return _sweep.try_lock(); }
void MemoryTicketState::EndSweep() { _sweep.unlock(); }

}  // namespace vestrel::server::matchmaker
