/*
 * Hands out relay allocations and keeps them in memory until they are freed. Create seats a host,
 * JoinCode gives the allocation a short code, Join seats the second player by that code, and Find
 * looks the allocation up by its raw id bytes when a peer attaches. Three maps lead to one shared
 * allocation and change under _mutex, so Free has to clear all of them. Where both locks are
 * needed, _mutex is taken before the allocation's own mutex.
 */
#include "server/relay/RelayRegistry.h"

#include <vector>

#include <sodium.h>

#include "protocol/LobbyRoutes.h"
#include "server/core/ServerClock.h"
#include "server/core/WebSocketEndpoint.h"

namespace vestrel::server::relay {

namespace {

std::string RandomBytes(std::size_t n) {
  std::string out(n, '\0');
  randombytes_buf(out.data(), n);
  return out;
}

// sodium_bin2hex also writes a terminating NUL, hence the extra byte that pop_back drops: 16 bytes
// need a buffer of 33 and give 32 characters.
std::string Hex(const std::string& bytes) {
  std::string out(bytes.size() * 2 + 1, '\0');
  sodium_bin2hex(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  out.pop_back();
  return out;
}

}  // namespace

RelayRegistry::RelayRegistry(const ServerClock& clock) : _clock(clock) {}

// The caller must hold _mutex, which is not recursive. Counts the allocations this player hosts; a
// seat taken through Join does not count.
std::size_t RelayRegistry::HeldLocked(const std::string& player) const {
  std::size_t n = 0;
  for (const auto& [id, a] : _byId) n += a->host.player == player ? 1 : 0;
  return n;
}

RelayRegistry::Result<RelayRegistry::Issued> RelayRegistry::Create(const std::string& player, int maxConnections) {
  if (maxConnections != 2) return {std::nullopt, {400, "BAD_REQUEST", "an allocation connects exactly 2 peers"}};
  std::lock_guard lock(_mutex);
  // Counted under the same lock as the insertion below, so two requests at once cannot both take
  // the last place.
  if (HeldLocked(player) >= protocol::RELAY_MAX_PER_PLAYER)
    return {std::nullopt, {409, "TOO_MANY_ALLOCATIONS", "this player holds too many relay allocations"}};
  auto a = std::make_shared<RelayAllocation>();
  do {
    a->idBytes = RandomBytes(16);
    a->id = Hex(a->idBytes);
  } while (_byId.count(a->id) > 0);
  a->host.player = player;
  a->host.key = RandomBytes(32);
  a->host.connectionData = RandomBytes(16);
  a->idleSince = _clock.Now();
  _byId[a->id] = a;
  _byIdBytes[a->idBytes] = a;
  return {Issued{a, a->host.key, a->host.connectionData, {}}, {}};
}

RelayRegistry::Result<std::string> RelayRegistry::JoinCode(const std::string& player, const std::string& allocationId) {
  std::lock_guard lock(_mutex);
  const auto it = _byId.find(allocationId);
  if (it == _byId.end()) return {std::nullopt, {404, "NOT_FOUND", "no such allocation"}};
  auto& a = *it->second;
  if (a.host.player != player) return {std::nullopt, {403, "FORBIDDEN", "only the allocation's maker asks for its code"}};
  // The code is made once; later requests get the same one.
  if (a.joinCode.empty()) {
    const auto alphabet = protocol::RELAY_JOIN_CODE_ALPHABET;
    do {
      a.joinCode.clear();
      for (std::size_t i = 0; i < protocol::RELAY_JOIN_CODE_LENGTH; ++i)
        a.joinCode += alphabet[randombytes_uniform(static_cast<std::uint32_t>(alphabet.size()))];
    } while (_byJoinCode.count(a.joinCode) > 0);
    _byJoinCode[a.joinCode] = a.id;
  }
  return {a.joinCode, {}};
}

RelayRegistry::Result<RelayRegistry::Issued> RelayRegistry::Join(const std::string& player, const std::string& joinCode) {
  std::lock_guard lock(_mutex);
  const auto code = _byJoinCode.find(joinCode);
  if (code == _byJoinCode.end()) return {std::nullopt, {404, "NOT_FOUND", "no allocation has this join code"}};
  // at() finds it because Free removes the code and the allocation under one lock.
  auto a = _byId.at(code->second);
  std::lock_guard slots(a->mutex);
  if (a->host.player == player) return {std::nullopt, {409, "OWN_ALLOCATION", "the host cannot join its own allocation"}};
  if (a->client) {
    // The same player asking again gets its slot again (a retried request); anybody else is one too many.
    if (a->client->player != player || a->client->used)
      return {std::nullopt, {409, "ALLOCATION_FULL", "the allocation has its two peers"}};
    return {Issued{a, a->client->key, a->client->connectionData, a->host.connectionData}, {}};
  }
  RelaySlot slot;
  slot.player = player;
  slot.key = RandomBytes(32);
  slot.connectionData = RandomBytes(16);
  a->client = slot;
  return {Issued{a, slot.key, slot.connectionData, a->host.connectionData}, {}};
}

// The caller shares ownership, so the allocation may be freed while it is still held; check ended
// under its mutex before attaching.
std::shared_ptr<RelayAllocation> RelayRegistry::Find(const std::string& idBytes) const {
  std::lock_guard lock(_mutex);
  const auto it = _byIdBytes.find(idBytes);
  return it == _byIdBytes.end() ? nullptr : it->second;
}

void RelayRegistry::Free(const std::string& allocationId) {
  std::lock_guard lock(_mutex);
  const auto it = _byId.find(allocationId);
  if (it == _byId.end()) return;
  _byIdBytes.erase(it->second->idBytes);
  if (!it->second->joinCode.empty()) _byJoinCode.erase(it->second->joinCode);
  _byId.erase(it);
}

int RelayRegistry::ExpireIdle() {
  const auto now = _clock.Now();
  std::vector<std::shared_ptr<RelayAllocation>> idle;
  {
    std::lock_guard lock(_mutex);
    for (const auto& [id, a] : _byId) {
      std::lock_guard slots(a->mutex);
      const bool attached = a->host.connection || (a->client && a->client->connection);
      if (!attached && now - a->idleSince > protocol::RELAY_IDLE_SECONDS) {
        // A peer that already got this allocation from Find but has not attached yet sees the flag
        // and is refused.
        a->ended = true;
        idle.push_back(a);
      }
    }
  }
  // Free takes _mutex itself and erases from the map walked above, so it waits until the loop and
  // its lock are done.
  for (const auto& a : idle) Free(a->id);
  return static_cast<int>(idle.size());
}

std::size_t RelayRegistry::allocationCount() const {
  std::lock_guard lock(_mutex);
  return _byId.size();
}

}  // namespace vestrel::server::relay
