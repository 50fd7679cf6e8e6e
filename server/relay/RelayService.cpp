/*
 * Serves the relay over HTTP and WebSocket. The POST routes authenticate the player and use the
 * registry to create an allocation, get its join code or join it; for the last two, when the
 * registry does not know it and _codes is set, the instance holding it is asked. A peer then opens
 * a WebSocket, gets a challenge, proves it holds its slot's key and from then on has its binary
 * frames passed to the other slot's connection. The two handlers meet in the shared allocation,
 * whose mutex guards the slots and is released before frames are passed on or the allocation is
 * freed.
 */
#include "server/relay/RelayService.h"

#include <chrono>

#include <nlohmann/json.hpp>
#include <sodium.h>
#include <spdlog/spdlog.h>

#include "protocol/ErrorCode.h"
#include "protocol/LobbyRoutes.h"
#include "protocol/Routes.h"
#include "server/core/Replies.h"
#include "server/core/Router.h"
#include "server/core/ServerContext.h"
#include "server/core/WebSocketEndpoint.h"
#include "server/relay/RelayCodes.h"
#include "server/store/IStore.h"

namespace vestrel::server::relay {

namespace {

using nlohmann::json;

std::string Hex(const std::string& bytes) {
  std::string out(bytes.size() * 2 + 1, '\0');
  sodium_bin2hex(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  out.pop_back();
  return out;
}

// The bytes of a hex text of exactly `bytes` bytes; none otherwise.
std::optional<std::string> FromHex(const json& value, std::size_t bytes) {
  if (!value.is_string()) return std::nullopt;
  const std::string& hex = value.get_ref<const std::string&>();
  // A 16-byte value must come as exactly 32 characters. With no ignore list and no end pointer,
  // sodium_hex2bin below fails on a character that is not hex.
  if (hex.size() != bytes * 2) return std::nullopt;
  std::string out(bytes, '\0');
  std::size_t written = 0;
  if (sodium_hex2bin(reinterpret_cast<unsigned char*>(out.data()), bytes, hex.data(), hex.size(), nullptr, &written,
                     nullptr) != 0 ||
      written != bytes)
    return std::nullopt;
  return out;
}

HttpResponse RefusalReply(const RelayRegistry::Refusal& r) { return Replies::Error(r.status, r.code, r.message); }

json AllocationJson(const RelayRegistry::Issued& issued, const std::string& relayUrl, bool join) {
  json out{{"allocationId", issued.allocation->id},
           {"allocationIdBytes", Hex(issued.allocation->idBytes)},
           {"key", Hex(issued.key)},
           {"connectionData", Hex(issued.connectionData)},
           {"relayUrl", relayUrl}};
  if (join) out["hostConnectionData"] = Hex(issued.hostConnectionData);
  return out;
}

// One peer's relay connection: unattached until its proof is checked, then a forwarder.
class RelayHandler final : public WebSocketHandler {
public:
  RelayHandler(RelayRegistry& registry, std::string player, std::shared_ptr<WebSocketConnection> connection,
               std::chrono::milliseconds peerSilence)
      : _registry(registry),
        _player(std::move(player)),
        _connection(std::move(connection)),
        _challenge(32, '\0'),
        _peerSilence(peerSilence) {
    // A fresh challenge for each connection goes into the proof, so a proof recorded on one
    // connection does not fit another.
    randombytes_buf(_challenge.data(), _challenge.size());
    _connection->Send(json{{"event", "challenge"}, {"challenge", Hex(_challenge)}}.dump());
  }

  // Text means one of three things by state: ignored after a refusal, a question for Answer once
  // _allocation is set, and otherwise the attach request. A peer gets one try per connection,
  // since each failure goes through Refuse.
  void OnMessage(const std::string& text) override {
    if (_refused) return;
    if (_allocation) return Answer(text);
    const json m = json::parse(text, nullptr, false);
    if (!m.is_object()) return Refuse("want {\"allocationId\", \"connectionData\", \"proof\"}");
    const auto idBytes = FromHex(m.value("allocationId", json()), 16);
    const auto data = FromHex(m.value("connectionData", json()), 16);
    const auto proof = FromHex(m.value("proof", json()), crypto_auth_hmacsha256_BYTES);
    if (!idBytes || !data || !proof) return Refuse("want {\"allocationId\", \"connectionData\", \"proof\"} in hex");
    auto allocation = _registry.Find(*idBytes);
    if (!allocation) return Refuse("no such allocation");
    std::shared_ptr<WebSocketConnection> other;
    bool host = false;
    {
      std::lock_guard lock(allocation->mutex);
      RelaySlot* slot = nullptr;
      RelaySlot* otherSlot = nullptr;
      // The connection data picks the side. Both operands are 16 bytes by now, as the registry
      // makes them and FromHex requires, and sodium_memcmp takes the same time wherever they
      // differ.
      if (sodium_memcmp(allocation->host.connectionData.data(), data->data(), 16) == 0) {
        slot = &allocation->host;
        otherSlot = allocation->client ? &*allocation->client : nullptr;
        host = true;
      } else if (allocation->client && sodium_memcmp(allocation->client->connectionData.data(), data->data(), 16) == 0) {
        slot = &*allocation->client;
        otherSlot = &allocation->host;
      }
      // Find may have returned the allocation just before it was freed, so ended has to be read
      // here under the mutex.
      if (slot == nullptr || allocation->ended) return Refuse("no such allocation");
      // The signed-in player must be the one the slot was issued to, and it must hold the key.
      if (slot->player != _player) return Refuse("this allocation was issued to another player");
      // The peer must put the same raw bytes in the same order: label, 32-byte challenge, 16-byte
      // id, 16-byte connection data, so 64 bytes after the label.
      std::string message(protocol::RELAY_PROOF_LABEL);
      message += _challenge;
      message += *idBytes;
      message += *data;
      unsigned char expected[crypto_auth_hmacsha256_BYTES];
      crypto_auth_hmacsha256_state state;
      crypto_auth_hmacsha256_init(&state, reinterpret_cast<const unsigned char*>(slot->key.data()), slot->key.size());
      crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(message.data()), message.size());
      crypto_auth_hmacsha256_final(&state, expected);
      if (crypto_verify_32(expected, reinterpret_cast<const unsigned char*>(proof->data())) != 0)
        return Refuse("the proof does not match the allocation's key");
      // Looked at only after the proof, so a failed attempt leaves the slot free for its owner's
      // next connection. Once set, used stays set: a dropped peer cannot come back to its slot.
      if (slot->used) return Refuse("this side of the allocation is attached already");
      slot->used = true;
      slot->connection = _connection;
      slot->lastFrame = std::chrono::steady_clock::now();
      // Both attaches run under this mutex, so the second one sees the first. If the host comes
      // first it is told peerConnected false; when the client attaches, it is told true and the
      // host gets the peerConnected event.
      if (otherSlot != nullptr) other = otherSlot->connection;
    }
    _allocation = std::move(allocation);
    _host = host;
    _connection->Send(json{{"event", "attached"}, {"role", host ? "host" : "client"}, {"peerConnected", other != nullptr}}.dump());
    if (other) other->Send(json{{"event", "peerConnected"}}.dump());
  }

  void OnBinary(std::string bytes) override {
    if (!_allocation) return Refuse("a frame before the proof");
    std::shared_ptr<WebSocketConnection> other;
    {
      // The lock covers only the stamp and a copy of the connection pointer; the copy keeps the
      // connection alive for the send after the lock.
      std::lock_guard lock(_allocation->mutex);
      RelaySlot* own = _host ? &_allocation->host : (_allocation->client ? &*_allocation->client : nullptr);
      // A side ruled silent is out of the duel: what it sends on waking goes nowhere.
      if (own == nullptr || own->cutOff) return;
      // Only binary frames count as a sign of life. A peer that just asks for peerState looks
      // silent to the other one.
      own->lastFrame = std::chrono::steady_clock::now();
      other = _host ? (_allocation->client ? _allocation->client->connection : nullptr) : _allocation->host.connection;
    }
    // Peers send only once they have heard the other is there; a frame with nobody to hear it is dropped.
    if (other) other->SendBinary(std::move(bytes));
  }

  // Tears the allocation down for both peers. Whichever side closes first sets ended and does the
  // work; the other side's OnClose then finds ended set and only lets go of its pointer. A
  // connection that never attached has nothing to undo.
  void OnClose() override {
    if (!_allocation) return;
    std::shared_ptr<WebSocketConnection> other;
    bool otherCutOff = false;
    {
      std::lock_guard lock(_allocation->mutex);
      if (_allocation->ended) {
        _allocation.reset();
        return;
      }
      _allocation->ended = true;
      auto& client = _allocation->client;
      other = _host ? (client ? client->connection : nullptr) : _allocation->host.connection;
      otherCutOff = _host ? (client && client->cutOff) : _allocation->host.cutOff;
      _allocation->host.connection.reset();
      if (client) client->connection.reset();
    }
    // The other peer's link ends with this one's, and the allocation with both. It hears first
    // that the end is its peer's doing, not a fault of its own connection.
    if (other) {
      if (!otherCutOff) other->Send(json{{"event", "peerLeft"}, {"why", "its connection ended"}}.dump());
      other->Close();
    }
    // Called with the slot mutex released: Join and ExpireIdle lock the registry first and the
    // slots second, so the reverse order here could deadlock.
    _registry.Free(_allocation->id);
    _allocation.reset();
  }

private:
  // An attached peer's question about the other one, answered from what this relay received.
  void Answer(const std::string& text) {
    const json m = json::parse(text, nullptr, false);
    if (!m.is_object() || m.value("ask", json()) != "peerState") return;
    // This stays "gone" for a side that never attached, an ended allocation and a side cut off
    // earlier; silentMs is then 0.
    std::string peer = "gone";
    std::int64_t silentMs = 0;
    std::shared_ptr<WebSocketConnection> silent;
    {
      std::lock_guard lock(_allocation->mutex);
      RelaySlot* other = _host ? (_allocation->client ? &*_allocation->client : nullptr) : &_allocation->host;
      if (!_allocation->ended && other != nullptr && other->connection && !other->cutOff) {
        silentMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - other->lastFrame)
                       .count();
        // The limit itself counts as silent: with _peerSilence at 5000 ms, 4999 gives heard and
        // 5000 gives silent.
        peer = silentMs >= _peerSilence.count() ? "silent" : "heard";
        if (peer == "silent") {
          // The verdict is final: the silent side is cut off, and if it wakes it finds its own link
          // gone, never a peer that left.
          other->cutOff = true;
          silent = other->connection;
        }
      }
    }
    if (peer != "heard")
      spdlog::info("relay: allocation {}: the {}'s peer is {} ({} ms since its last frame)", _allocation->id,
                   _host ? "host" : "client", peer, silentMs);
    // The verdict is sent before the silent side is closed, because that side's OnClose sends the
    // asker peerLeft and closes it too.
    _connection->Send(json{{"event", "peerState"}, {"peer", peer}, {"silentMs", silentMs}}.dump());
    if (silent) silent->Close();
  }

  void Refuse(const std::string& why) {
    _refused = true;
    spdlog::info("relay attach refused: {}", why);
    _connection->Send(json{{"event", "error"}, {"message", why}}.dump());
    _connection->Close();
  }

  RelayRegistry& _registry;
  std::string _player;
  std::shared_ptr<WebSocketConnection> _connection;
  std::string _challenge;
  std::shared_ptr<RelayAllocation> _allocation;
  bool _host = false;
  bool _refused = false;
  std::chrono::milliseconds _peerSilence;
};

class RelayEndpoint final : public WebSocketEndpoint {
public:
  RelayEndpoint(ServerContext& context, RelayRegistry& registry, std::chrono::milliseconds peerSilence)
      : _context(context), _registry(registry), _peerSilence(peerSilence) {}
  std::unique_ptr<WebSocketHandler> Open(const HttpRequest& upgrade,
                                         std::shared_ptr<WebSocketConnection> connection) override {
    auto player = _context.Authenticate(upgrade, TokenKind::Access);
    // Without a valid access token no handler is made. OnMessage later compares the player found
    // here with the slot's player.
    if (!player) return nullptr;
    return std::make_unique<RelayHandler>(_registry, std::move(*player), std::move(connection), _peerSilence);
  }
  std::size_t MaxMessageBytes() const override { return protocol::RELAY_MAX_FRAME_BYTES; }
  std::size_t MaxQueuedBytes() const override { return 4 * 1024 * 1024; }

private:
  ServerContext& _context;
  RelayRegistry& _registry;
  std::chrono::milliseconds _peerSilence;
};

}  // namespace

RelayService::RelayService(ServerContext& context, RelayRegistry& registry, bool sweep,
                           std::chrono::milliseconds peerSilence)
    : _context(context), _registry(registry), _peerSilence(peerSilence) {
  if (sweep)
    _sweeper = std::make_unique<Sweeper>(std::chrono::seconds(1), [this] {
      if (const int n = _registry.ExpireIdle(); n > 0) spdlog::info("{} idle relay allocations freed", n);
    });
}

// Defined here because the header only declares RelayCodes, and unique_ptr needs the full type to
// delete it.
RelayService::~RelayService() = default;

// Needs _codes set, which both callers check. The holder's reply is passed on as it is, refusals
// included; if none comes in time the client gets a 503 naming the holder.
HttpResponse RelayService::OnInstance(const std::string& holder, const std::string& op, const std::string& player,
                                      const std::string& argument) const {
  // The player reached us through the load balancer: the holder answers for its allocation.
  if (auto answer = _codes->Call(holder, op, player, argument)) return *answer;
  return Replies::Json({{"error", "ALLOCATION_ELSEWHERE"},
                        {"message", "this allocation is served by another instance, which does not answer: " + holder},
                        {"relayUrl", holder}},
                       503);
}

HttpResponse RelayService::JoinCodeAs(const std::string& player, const std::string& allocationId, bool mayCall) {
  const auto code = _registry.JoinCode(player, allocationId);
  // Only a 404 is worth asking about elsewhere; a 403 means the allocation is held here. With
  // mayCall false the 404 stands, so instances cannot pass a call around in circles.
  if (!code && code.refusal.status == 404 && _codes && mayCall) {
    if (const auto where = _codes->AllocationElsewhere(allocationId)) return OnInstance(*where, "joinCode", player, allocationId);
  }
  if (!code) return RefusalReply(code.refusal);
  // Announced before the reply, so a player given the code can use it through another instance.
  if (_codes) _codes->AnnounceCode(*code.value);
  return Replies::Json({{"joinCode", *code.value}});
}

// Say instance B gets a code made on A: the local Join gives 404, CodeElsewhere names A, and A
// runs this same method with mayCall false. A seats the player and replies with its own relayUrl,
// so the joiner attaches to A, where the host's slot is.
HttpResponse RelayService::JoinAs(const std::string& player, const std::string& joinCode, bool mayCall) {
  const auto issued = _registry.Join(player, joinCode);
  if (!issued && issued.refusal.status == 404 && _codes && mayCall) {
    // Another instance's allocation: its keys live there alone, so only it can seat the joiner.
    if (const auto where = _codes->CodeElsewhere(joinCode)) return OnInstance(*where, "join", player, joinCode);
  }
  if (!issued) return RefusalReply(issued.refusal);
  return Replies::Json(AllocationJson(*issued.value, RelayUrl(), true));
}

void RelayService::UseInstance(std::string relayUrl, redis::RedisPool* pool) {
  // Set first, since it is also passed to RelayCodes as this instance's name. Without a pool
  // _codes stays null and lookups are local only.
  _relayUrl = std::move(relayUrl);
  if (pool == nullptr) return;
  // Another instance's call for one of ours is answered as our own route would, but never sent on.
  _codes = std::make_unique<RelayCodes>(*pool, _relayUrl,
                                        [this](const std::string& op, const std::string& player, const std::string& argument) {
                                          if (op == "join") return JoinAs(player, argument, false);
                                          if (op == "joinCode") return JoinCodeAs(player, argument, false);
                                          return Replies::BadRequest("no such relay call");
                                        });
  if (!_codes->WaitListening(std::chrono::seconds(5))) spdlog::warn("the relay's calls channel is not heard yet");
}

std::string RelayService::RelayUrl() const {
  if (!_relayUrl.empty()) return _relayUrl;
  std::string url = _context.publicUrl;
  // rfind with position 0 matches only at the start. The two prefixes have 8 and 7 characters,
  // which substr skips; a URL with another scheme keeps it.
  if (url.rfind("https://", 0) == 0) url = "wss://" + url.substr(8);
  else if (url.rfind("http://", 0) == 0) url = "ws://" + url.substr(7);
  return url + std::string(protocol::RELAY_CONNECT);
}

void RelayService::Register(Router& router) {
  const auto limit = protocol::MAX_REQUEST_BODY_BYTES;
  router.Add("POST", std::string(protocol::RELAY_ALLOCATIONS), [this](const HttpRequest& r) { return Create(r); }, limit);
  router.Add("POST", std::string(protocol::RELAY_ALLOCATIONS) + "/*", [this](const HttpRequest& r) { return JoinCode(r); },
             limit);
  router.Add("POST", std::string(protocol::RELAY_JOIN), [this](const HttpRequest& r) { return Join(r); }, limit);
  router.AddWebSocket(std::string(protocol::RELAY_CONNECT), std::make_shared<RelayEndpoint>(_context, _registry, _peerSilence));
}

HttpResponse RelayService::Create(const HttpRequest& req) {
  const auto player = _context.Authenticate(req, TokenKind::Access);
  if (!player) return Replies::Unauthorized();
  const json body = json::parse(req.body.empty() ? "{}" : req.body, nullptr, false);
  if (!body.is_object()) return Replies::BadRequest("want {\"maxConnections\": 2}");
  const json max = body.value("maxConnections", json(2));
  if (!max.is_number_integer()) return Replies::BadRequest("want {\"maxConnections\": 2}");
  const auto issued = _registry.Create(*player, max.get<int>());
  if (!issued) return RefusalReply(issued.refusal);
  if (_codes) {
    try {
      _codes->AnnounceAllocation(issued.value->allocation->id);
    } catch (const StoreError&) {
      // Not acknowledged, so not kept: it would count against the player's few allocations.
      _registry.Free(issued.value->allocation->id);
      throw;
    }
  }
  return Replies::Json(AllocationJson(*issued.value, RelayUrl(), false));
}

HttpResponse RelayService::JoinCode(const HttpRequest& req) {
  const auto player = _context.Authenticate(req, TokenKind::Access);
  if (!player) return Replies::Unauthorized();
  // ALLOCATIONS/ID/joinCode
  const std::string rest = req.path.substr(protocol::RELAY_ALLOCATIONS.size() + 1);
  constexpr std::string_view TAIL = "/joinCode";
  // The tail has 9 characters, so ab12/joinCode (13) leaves the id ab12, while /joinCode alone is
  // refused for its empty id.
  if (rest.size() <= TAIL.size() || rest.substr(rest.size() - TAIL.size()) != TAIL)
    return Replies::Error(404, protocol::ErrorCode::NOT_FOUND, "no such relay route");
  return JoinCodeAs(*player, rest.substr(0, rest.size() - TAIL.size()), true);
}

HttpResponse RelayService::Join(const HttpRequest& req) {
  const auto player = _context.Authenticate(req, TokenKind::Access);
  if (!player) return Replies::Unauthorized();
  const json body = json::parse(req.body, nullptr, false);
  if (!body.is_object() || !body.contains("joinCode") || !body["joinCode"].is_string())
    return Replies::BadRequest("want {\"joinCode\"}");
  return JoinAs(*player, body["joinCode"].get<std::string>(), true);
}

}  // namespace vestrel::server::relay
