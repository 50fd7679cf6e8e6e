#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "server/lobby/LobbyState.h"

namespace vestrel::server::redis {
class RedisPool;
class RedisSubscriber;
}  // namespace vestrel::server::redis

namespace vestrel::server::lobby {

// The lobbies in Redis, shared by every instance that names the same Redis. A lobby is a hash;
// its code, its players' memberships, the open lobbies (for quick join) and the heartbeats are
// keys and sorted sets beside it; a match id's reservation is a set of its players, and a sorted
// set holds every reservation by the moment it was made (without end once its lobby is made, so
// only unused ones ever look stale). A transaction watches every key it reads and commits its writes
// with MULTI/EXEC, running again when another instance changed one of them first, so two
// instances racing for a lobby's last place never seat three. Notices go out on a channel that
// every instance listens to; each delivers them to its own subscribers.
class RedisLobbyState final : public LobbyState {
public:
  // prefix: the start of every key and of the channel (tests use their own).
  RedisLobbyState(redis::RedisPool& pool, std::string prefix = "vestrel:");
  ~RedisLobbyState() override;

  void Transact(const std::function<void(Txn&)>& step) override;
  void Reserve(const std::string& id, const std::set<std::string>& players, std::int64_t since) override;
  std::vector<std::string> StaleLobbies(std::int64_t before) override;
  std::vector<std::string> StaleReservations(std::int64_t before) override;
  std::size_t LobbyCount() override;
  std::size_t ReservationCount() override;
  void OnNotice(std::function<void(const LobbyNotice&)> deliver) override;
  bool Hearing() override;

  // True once this instance hears the channel.
  bool WaitListening(std::chrono::milliseconds within);

private:
  class RedisTxn;
  void Heard(const std::string& message);

  redis::RedisPool& _pool;
  std::string _prefix;
  std::mutex _mutex;
  std::function<void(const LobbyNotice&)> _deliver;
  std::unique_ptr<redis::RedisSubscriber> _subscriber;
};

}  // namespace vestrel::server::lobby
