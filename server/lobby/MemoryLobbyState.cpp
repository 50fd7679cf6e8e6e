/*
 * Keeps lobbies, the code index and reservations in maps, and runs each transaction directly on
 * them while one mutex is held. A step works through a view object whose writes land in the maps
 * at once, while its notices are only collected. Transact hands those to the registered callback
 * after it has let the state lock go. A second mutex, taken before the first, spans both the
 * change and its delivery. The plain queries and Reserve need only the state lock.
 */
#include "server/lobby/MemoryLobbyState.h"

#include <algorithm>

namespace vestrel::server::lobby {

class MemoryLobbyState::MemoryTxn final : public LobbyState::Txn {
public:
  explicit MemoryTxn(MemoryLobbyState& state) : _s(state) {}

  std::optional<Lobby> Find(const std::string& id) override {
    const auto it = _s._lobbies.find(id);
    if (it == _s._lobbies.end()) return std::nullopt;
    return it->second;
  }
  std::optional<std::string> IdOfCode(const std::string& code) override {
    const auto it = _s._byCode.find(code);
    if (it == _s._byCode.end()) return std::nullopt;
    return it->second;
  }
  std::size_t MembershipsOf(const std::string& player) override {
    std::size_t n = 0;
    // There is no index by player, so this walks the member list of every lobby: a player listed
    // in two lobbies gives 2.
    for (const auto& [id, lobby] : _s._lobbies)
      n += static_cast<std::size_t>(std::count(lobby.players.begin(), lobby.players.end(), player));
    return n;
  }
  std::optional<std::set<std::string>> Reserved(const std::string& id) override {
    const auto it = _s._reserved.find(id);
    if (it == _s._reserved.end()) return std::nullopt;
    return it->second.players;
  }
  void Unreserve(const std::string& id) override { _s._reserved.erase(id); }
  std::vector<std::string> OpenLobbies() override {
    std::vector<const Lobby*> open;
    for (const auto& [id, lobby] : _s._lobbies)
      if (!lobby.isPrivate && !lobby.reserved && static_cast<int>(lobby.players.size()) < lobby.maxPlayers)
        open.push_back(&lobby);
    // The map runs by id, so creation order has to come from the order numbers. The pointers stay
    // valid because the caller holds the state lock throughout.
    std::sort(open.begin(), open.end(), [](const Lobby* a, const Lobby* b) { return a->order < b->order; });
    std::vector<std::string> ids;
    for (const auto* l : open) ids.push_back(l->id);
    return ids;
  }
  std::uint64_t NextOrder() override { return _s._nextOrder++; }
  void Put(const Lobby& lobby) override {
    _s._byCode[lobby.code] = lobby.id;
    _s._lobbies[lobby.id] = lobby;
  }
  void Erase(const std::string& id) override {
    const auto it = _s._lobbies.find(id);
    if (it == _s._lobbies.end()) return;
    // The code is read through the iterator, so the lobby itself must be erased last.
    _s._byCode.erase(it->second.code);
    _s._reserved.erase(id);
    _s._lobbies.erase(it);
  }
  void Notify(LobbyNotice notice) override { notices.push_back(std::move(notice)); }

  std::vector<LobbyNotice> notices;

private:
  MemoryLobbyState& _s;
};

void MemoryLobbyState::Transact(const std::function<void(Txn&)>& step) {
  // OnNotice locks in this same order, which rules out a deadlock between the two. The mutex is
  // not recursive, so the callback must not start a transaction on this state.
  std::unique_lock deliverLock(_deliverMutex);
  std::vector<LobbyNotice> notices;
  std::function<void(const LobbyNotice&)> deliver;
  {
    std::lock_guard lock(_mutex);
    MemoryTxn txn(*this);
    step(txn);
    notices = std::move(txn.notices);
    deliver = _deliver;
  }
  if (deliver)
    for (const auto& n : notices) deliver(n);
}

void MemoryLobbyState::Reserve(const std::string& id, const std::set<std::string>& players, std::int64_t since) {
  std::lock_guard lock(_mutex);
  _reserved[id] = Reservation{players, since};
}

std::vector<std::string> MemoryLobbyState::StaleLobbies(std::int64_t before) {
  std::lock_guard lock(_mutex);
  std::vector<std::string> stale;
  for (const auto& [id, lobby] : _lobbies)
    if (lobby.lastHeartbeat < before) stale.push_back(id);
  return stale;
}

std::vector<std::string> MemoryLobbyState::StaleReservations(std::int64_t before) {
  std::lock_guard lock(_mutex);
  std::vector<std::string> stale;
  // A reservation stays in the map after its lobby is made, hence the second test.
  for (const auto& [id, reservation] : _reserved)
    if (reservation.since < before && _lobbies.count(id) == 0) stale.push_back(id);
  return stale;
}

std::size_t MemoryLobbyState::LobbyCount() {
  std::lock_guard lock(_mutex);
  return _lobbies.size();
}

std::size_t MemoryLobbyState::ReservationCount() {
  std::lock_guard lock(_mutex);
  return _reserved.size();
}

void MemoryLobbyState::OnNotice(std::function<void(const LobbyNotice&)> deliver) {
  std::lock_guard deliverLock(_deliverMutex);
  std::lock_guard lock(_mutex);
  _deliver = std::move(deliver);
}

}  // namespace vestrel::server::lobby
