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
  void Reserve(const std::string& id, const std::set<std::string>& players) override;
  std::vector<std::string> StaleLobbies(std::int64_t before) override;
  std::size_t LobbyCount() override;
  void OnNotice(std::function<void(const LobbyNotice&)> deliver) override;

private:
  class MemoryTxn;

  std::mutex _mutex;
  std::map<std::string, Lobby> _lobbies;
  std::map<std::string, std::string> _byCode;
  std::map<std::string, std::set<std::string>> _reserved;
  std::uint64_t _nextOrder = 1;
  std::mutex _deliverMutex;  // held while notices go out, so they go in the order of their changes
  std::function<void(const LobbyNotice&)> _deliver;
};

}  // namespace vestrel::server::lobby
