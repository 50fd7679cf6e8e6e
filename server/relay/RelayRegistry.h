#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace vestrel::server {
class ServerClock;
class WebSocketConnection;
}  // namespace vestrel::server

namespace vestrel::server::relay {

// One side of an allocation: its player, its secret key and its connection data (raw bytes),
// and its WebSocket while attached.
struct RelaySlot {
  std::string player;
  std::string key;
  std::string connectionData;
  std::shared_ptr<WebSocketConnection> connection;
  bool used = false;  // attached once: a slot cannot be attached again
  // When the relay last received a frame from this side (set at the attach).
  std::chrono::steady_clock::time_point lastFrame;
  // The other side was told this one is silent: the duel is over for it, as its own link's loss.
  bool cutOff = false;
};

// A relay allocation: two slots, host and client, forwarding whole frames between them.
struct RelayAllocation {
  std::string id;               // the allocation id (hex of idBytes)
  std::string idBytes;          // 16 random bytes
  std::string joinCode;         // empty until asked for
  std::int64_t idleSince = 0;   // the last moment nobody was attached
  std::mutex mutex;             // guards the slots once attached (the forwarding path)
  RelaySlot host;
  std::optional<RelaySlot> client;
  bool ended = false;
};

// Every allocation in memory. Thread-safe. Frames are forwarded without the registry's lock:
// an attached peer holds its allocation and takes only that allocation's lock.
class RelayRegistry {
public:
  explicit RelayRegistry(const ServerClock& clock);

  struct Issued {
    std::shared_ptr<RelayAllocation> allocation;
    std::string key;
    std::string connectionData;
    std::string hostConnectionData;  // join only
  };
  struct Refusal {
    unsigned status = 400;
    std::string code;
    std::string message;
  };
  template <class T>
  struct Result {
    std::optional<T> value;
    Refusal refusal;
    explicit operator bool() const { return value.has_value(); }
  };

  Result<Issued> Create(const std::string& player, int maxConnections);
  Result<std::string> JoinCode(const std::string& player, const std::string& allocationId);
  Result<Issued> Join(const std::string& player, const std::string& joinCode);

  // Attaching: the allocation of these id bytes, and whether the connection data is its host's;
  // none when nothing matches.
  std::shared_ptr<RelayAllocation> Find(const std::string& idBytes) const;
  void Free(const std::string& allocationId);
  // Frees allocations nobody has been attached to for the idle time; returns how many.
  int ExpireIdle();
  std::size_t allocationCount() const;

private:
  std::size_t HeldLocked(const std::string& player) const;

  const ServerClock& _clock;
  mutable std::mutex _mutex;
  std::map<std::string, std::shared_ptr<RelayAllocation>> _byId;
  std::map<std::string, std::shared_ptr<RelayAllocation>> _byIdBytes;
  std::map<std::string, std::string> _byJoinCode;
};

}  // namespace vestrel::server::relay
