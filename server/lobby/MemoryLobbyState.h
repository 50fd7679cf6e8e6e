#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "server/lobby/LobbyState.h"

namespace vestrel::server::lobby {

// The lobbies of one instance, in its memory: a transaction is one step under a lock.
class MemoryLobbyState final : public LobbyState {
public:
  void Transact(const std::function<void(Txn&)>& step) override;
  void Reserve(const std::string& id, const std::set<std::string>& players, std::int64_t since) override;
  std::vector<std::string> StaleLobbies(std::int64_t before) override;
  std::vector<std::string> StaleReservations(std::int64_t before) override;
  std::size_t LobbyCount() override;
  std::size_t ReservationCount() override;
  void OnNotice(std::function<void(const LobbyNotice&)> deliver) override;

private:
  class MemoryTxn;
  struct Reservation {
    std::set<std::string> players;
    std::int64_t since = 0;
  };

  std::mutex _mutex;
  std::map<std::string, Lobby> _lobbies;
  std::map<std::string, std::string> _byCode;
  std::map<std::string, Reservation> _reserved;
  std::uint64_t _nextOrder = 1;
  std::mutex _deliverMutex;  // held while notices go out, so they go in the order of their changes
  std::function<void(const LobbyNotice&)> _deliver;
};

}  // namespace vestrel::server::lobby
