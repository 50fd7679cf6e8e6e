#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "server/lobby/Lobby.h"

namespace vestrel::server::lobby {

// Where the lobbies, their codes and the match reservations live: in this process
// (MemoryLobbyState) or in Redis, shared by every instance (RedisLobbyState). The rules stay in
// LobbyRegistry, which runs each call as one transaction here.
class LobbyState {
public:
  // One transaction's view. Reads see the transaction's own writes.
  class Txn {
  public:
    virtual ~Txn() = default;
    virtual std::optional<Lobby> Find(const std::string& id) = 0;
    virtual std::optional<std::string> IdOfCode(const std::string& code) = 0;
    // How many lobbies the player is in.
    virtual std::size_t MembershipsOf(const std::string& player) = 0;
    virtual std::optional<std::set<std::string>> Reserved(const std::string& id) = 0;
    // Gives a reserved id up: it admits nobody from then on.
    virtual void Unreserve(const std::string& id) = 0;
    // Public lobbies with a free place, oldest first. A hint: read each with Find before use.
    virtual std::vector<std::string> OpenLobbies() = 0;
    virtual std::uint64_t NextOrder() = 0;
    virtual void Put(const Lobby& lobby) = 0;
    virtual void Erase(const std::string& id) = 0;
    // Heard by the members once the transaction is in.
    virtual void Notify(LobbyNotice notice) = 0;
  };

  virtual ~LobbyState() = default;

  // Runs step as one atomic change; step may be run again (another instance changed what it
  // read), so it keeps its results in variables it sets afresh each time. Throws StoreError
  // when the state cannot be reached; nothing changed then.
  virtual void Transact(const std::function<void(Txn&)>& step) = 0;
  // Makes an id usable with create-or-join for those players, from that moment on.
  virtual void Reserve(const std::string& id, const std::set<std::string>& players, std::int64_t since) = 0;
  // Lobbies whose last heartbeat is before that moment.
  virtual std::vector<std::string> StaleLobbies(std::int64_t before) = 0;
  // Reserved ids whose lobby was not made, reserved before that moment. A hint: each is checked
  // again in a transaction before it is given up.
  virtual std::vector<std::string> StaleReservations(std::int64_t before) = 0;
  virtual std::size_t LobbyCount() = 0;
  // Reserved ids, whether their lobby was made or not.
  virtual std::size_t ReservationCount() = 0;
  // Where the notices of every change go (on this instance, for its own subscribers), set once
  // before use. May run on another thread.
  virtual void OnNotice(std::function<void(const LobbyNotice&)> deliver) = 0;
  // Whether this instance hears every notice now (a member subscribing while it does not would
  // wait for changes it never hears).
  virtual bool Hearing() { return true; }
};

}  // namespace vestrel::server::lobby
