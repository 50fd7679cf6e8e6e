/*
 * Talks to a game server about lobbies and relay allocations: HTTP requests whose JSON answers
 * become records or errors, plus an events socket for each subscribed lobby. The HTTP callbacks do
 * not touch the services themselves. Socket handlers post their work to the main-thread queue,
 * where it is skipped once the subscription has ended or the service is gone. Leaving or deleting
 * a lobby ends its subscription after the server agrees. An allocation, created or joined, is what
 * a relay transport is then opened with.
 */
#include "platform/online/ServerLobbyService.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "platform/online/HttpTransport.h"
#include "platform/online/IPlatformAuth.h"
#include "platform/online/MainThreadQueue.h"
#include "platform/online/RelayPeerTransport.h"
#include "platform/online/WebSocketLink.h"
#include "protocol/LobbyRoutes.h"

namespace vestrel::platform {

namespace {

using nlohmann::json;
namespace Reason = protocol::LobbyReason;

// Percent-encodes an id for use as one path segment, so a slash within it cannot split the path:
// '/' is 0x2F and becomes %2F. Everything but ASCII letters, digits, '-' and '_' is escaped byte
// by byte.
std::string Encode(const std::string& segment) {
  std::string out;
  // unsigned char matters: with a signed char, a byte above 127 would be negative and c >> 4 would
  // index before DIGITS.
  for (const unsigned char c : segment) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_') {
      out += static_cast<char>(c);
    } else {
      static constexpr char DIGITS[] = "0123456789ABCDEF";
      out += '%';
      out += DIGITS[c >> 4];
      out += DIGITS[c & 15];
    }
  }
  return out;
}

json OptionsJson(const std::string& name, int maxPlayers, const CreateLobbyOptions& options) {
  // Starts as an object so that a lobby without data entries sends {} and not null.
  json data = json::object();
  for (const auto& [key, entry] : options.data) data[key] = {{"value", entry.value}, {"visibility", entry.visibility}};
  return {{"name", name}, {"maxPlayers", maxPlayers}, {"isPrivate", options.isPrivate}, {"data", std::move(data)}};
}

// Every field but visibility is required: at() throws on a missing key and get on an unconvertible
// type, and the catch turns either into no record, dropping what was filled in so far. A body that
// was not JSON stops at the object check.
std::optional<LobbyRecord> LobbyOf(const json& j) {
  if (!j.is_object()) return std::nullopt;
  LobbyRecord r;
  try {
    r.id = j.at("id").get<std::string>();
    r.lobbyCode = j.at("lobbyCode").get<std::string>();
    r.name = j.at("name").get<std::string>();
    r.hostId = j.at("hostId").get<std::string>();
    r.isPrivate = j.at("isPrivate").get<bool>();
    r.maxPlayers = j.at("maxPlayers").get<int>();
    for (const auto& p : j.at("players")) r.players.push_back(p.at("id").get<std::string>());
    for (auto it = j.at("data").begin(); it != j.at("data").end(); ++it)
      r.data[it.key()] = {it.value().at("value").get<std::string>(), it.value().value("visibility", "public")};
  } catch (const json::exception&) {
    return std::nullopt;
  }
  return r;
}

OnlineError BadAnswer(std::string what) { return OnlineError{OnlineError::Kind::Request, "BAD_ANSWER", std::move(what), 200}; }

}  // namespace

// Adds the numeric reason that a refusal's body can carry to the usual error. If the body is not a
// JSON object, or its reason is not an integer, the field stays as ToError set it.
OnlineError LobbyErrorOf(long status, const std::string& body, const std::string& transportError) {
  HttpAnswer answer{status, body, transportError};
  OnlineError e = answer.ToError();
  const json j = json::parse(body, nullptr, false);
  if (j.is_object() && j.contains("reason") && j["reason"].is_number_integer()) e.reason = j["reason"].get<int>();
  return e;
}

// One lobby's events socket, filled on its io thread, delivered through the main-thread queue.
struct ServerLobbyService::Subscription {
  std::string lobbyId;
  LobbyEventCallbacks callbacks;
  std::shared_ptr<OnlineCompletion> call;
  std::unique_ptr<WebSocketLink> link;
  bool subscribed = false;  // main thread
  bool ended = false;       // main thread: left on purpose or gone
};

// transport, queue and auth are kept by reference and must outlive the service. Trailing slashes
// are stripped because routes are appended with no separator.
ServerLobbyService::ServerLobbyService(std::string serverUrl, HttpTransport& transport, MainThreadQueue& queue,
                                       const IPlatformAuth& auth)
    : _url(std::move(serverUrl)), _transport(transport), _queue(queue), _auth(auth) {
  while (!_url.empty() && _url.back() == '/') _url.pop_back();
}

// Clearing the flag makes work already posted to the queue return without acting. The links are
// then dropped explicitly, since work in progress may hold a subscription beyond the life of the
// map.
ServerLobbyService::~ServerLobbyService() {
  *_alive = false;
  for (auto& [id, s] : _subscriptions) s->link.reset();
}

// Shared by the requests answered with a lobby. The callback holds the call but not this, so it
// can complete the call after the service is gone; using a member in it would need an _alive
// check.
std::shared_ptr<OnlineCall<LobbyRecord>> ServerLobbyService::LobbyCall(std::string method, std::string route,
                                                                       std::string body) {
  auto call = std::make_shared<OnlineCall<LobbyRecord>>();
  HttpCallSpec callSpec;
  callSpec.method = std::move(method);
  callSpec.url = _url + route;
  callSpec.bearer = _auth.bearer();
  callSpec.body = std::move(body);
  _transport.Send(callSpec, [call](HttpAnswer answer) {
    if (!answer.ok()) return call->Fail(LobbyErrorOf(answer.status, answer.body, answer.transportError));
    auto lobby = LobbyOf(json::parse(answer.body, nullptr, false));
    if (!lobby) return call->Fail(BadAnswer("malformed lobby answer"));
    call->Succeed(std::move(*lobby));
  });
  return call;
}

std::shared_ptr<OnlineCompletion> ServerLobbyService::PlainCall(std::string method, std::string route) {
  auto call = std::make_shared<OnlineCompletion>();
  HttpCallSpec callSpec;
  callSpec.method = std::move(method);
  callSpec.url = _url + route;
  callSpec.bearer = _auth.bearer();
  _transport.Send(callSpec, [call](HttpAnswer answer) {
    if (!answer.ok()) return call->Fail(LobbyErrorOf(answer.status, answer.body, answer.transportError));
    call->Succeed(Done{});
  });
  return call;
}

std::shared_ptr<OnlineCall<LobbyRecord>> ServerLobbyService::QuickJoinLobby() {
  return LobbyCall("POST", std::string(protocol::LOBBY_QUICK_JOIN), "{}");
}

std::shared_ptr<OnlineCall<LobbyRecord>> ServerLobbyService::JoinLobbyByCode(const std::string& lobbyCode) {
  return LobbyCall("POST", std::string(protocol::LOBBY_JOIN_BY_CODE), json{{"lobbyCode", lobbyCode}}.dump());
}

std::shared_ptr<OnlineCall<LobbyRecord>> ServerLobbyService::CreateLobby(const std::string& name, int maxPlayers,
                                                                         const CreateLobbyOptions& options) {
  return LobbyCall("POST", std::string(protocol::LOBBY_CREATE), OptionsJson(name, maxPlayers, options).dump());
}

std::shared_ptr<OnlineCall<LobbyRecord>> ServerLobbyService::CreateOrJoinLobby(const std::string& lobbyId,
                                                                               const std::string& name, int maxPlayers,
                                                                               const CreateLobbyOptions& options) {
  json body = OptionsJson(name, maxPlayers, options);
  body["lobbyId"] = lobbyId;
  return LobbyCall("POST", std::string(protocol::LOBBY_CREATE_OR_JOIN), body.dump());
}

std::shared_ptr<OnlineCompletion> ServerLobbyService::RemovePlayer(const std::string& lobbyId, const std::string& playerId) {
  auto call = PlainCall("DELETE", std::string(protocol::LOBBY_PREFIX) + Encode(lobbyId) + "/players/" + Encode(playerId));
  // Once out of the lobby its events are no longer this device's.
  if (playerId == _auth.playerId()) EndSubscriptionOn(call, lobbyId);
  return call;
}

// Ties the end of the events to the call's success, so a refused leave or delete keeps them
// coming. The captured flag is read before this is used, as the call may complete after the
// service is gone.
void ServerLobbyService::EndSubscriptionOn(const std::shared_ptr<OnlineCompletion>& call, const std::string& lobbyId) {
  call->completed.Add([this, alive = _alive, lobbyId](OnlineCompletion& done) {
    if (*alive && done.succeeded()) EndSubscription(lobbyId);
  });
}

// Fire and forget: no call is returned, and a failed ping is just logged at debug level.
void ServerLobbyService::SendHeartbeatPing(const std::string& lobbyId) {
  HttpCallSpec callSpec;
  callSpec.method = "POST";
  callSpec.url = _url + std::string(protocol::LOBBY_PREFIX) + Encode(lobbyId) + "/heartbeat";
  callSpec.bearer = _auth.bearer();
  callSpec.timeoutMs = 10000;
  _transport.Send(callSpec, [lobbyId](HttpAnswer answer) {
    if (!answer.ok()) spdlog::debug("Lobby heartbeat for {} answered {}", lobbyId, answer.status);
  });
}

std::shared_ptr<OnlineCompletion> ServerLobbyService::DeleteLobby(const std::string& lobbyId) {
  auto call = PlainCall("DELETE", std::string(protocol::LOBBY_PREFIX) + Encode(lobbyId));
  EndSubscriptionOn(call, lobbyId);
  return call;
}

// ended is set before the link goes, so events already queued are skipped even if something still
// holds the subscription. An unknown lobby is ignored, so a second call does nothing.
void ServerLobbyService::EndSubscription(const std::string& lobbyId) {
  const auto it = _subscriptions.find(lobbyId);
  if (it == _subscriptions.end()) return;
  it->second->ended = true;
  it->second->link.reset();
  _subscriptions.erase(it);
}

std::shared_ptr<OnlineCompletion> ServerLobbyService::SubscribeToLobbyEvents(const std::string& lobbyId,
                                                                             LobbyEventCallbacks callbacks) {
  auto call = std::make_shared<OnlineCompletion>();
  // An ended subscription may still sit in the map after a kick, a deletion or a closed socket; it
  // does not block a new one, which replaces it below.
  if (auto it = _subscriptions.find(lobbyId); it != _subscriptions.end() && !it->second->ended) {
    OnlineError e{OnlineError::Kind::Auth, "LOBBY_REFUSED", "already subscribed to this lobby", 0, Reason::ALREADY_SUBSCRIBED};
    _queue.Post([call, e] { call->Fail(e); });
    return call;
  }
  const auto address = WebSocketLink::ParseUrl(_url + std::string(protocol::LOBBY_EVENTS));
  if (!address) {
    OnlineError e{OnlineError::Kind::Request, "BAD_URL", "the lobby events need a ws:// server address", 0,
                  Reason::EVENTS_UNREACHABLE};
    _queue.Post([call, e] { call->Fail(e); });
    return call;
  }
  auto sub = std::make_shared<Subscription>();
  sub->lobbyId = lobbyId;
  sub->callbacks = std::move(callbacks);
  sub->call = call;
  // The map holds the lasting strong pointer; without it the subscription would die when the
  // caller's work here is done, and its events would be skipped.
  _subscriptions[lobbyId] = sub;
  // The handlers go into the link and the link into the subscription, so a strong pointer in them
  // would form a cycle and keep both alive.
  std::weak_ptr<Subscription> weak = sub;
  auto& queue = _queue;
  // Everything reaches the subscription on the main thread, and only while it is still wanted.
  auto onMain = [weak, &queue, alive = _alive](std::function<void(Subscription&)> work) {
    queue.Post([weak, alive, work = std::move(work)] {
      if (!*alive) return;
      // The lock keeps the subscription alive through the work, even if a callback leads to its
      // removal from the map.
      auto s = weak.lock();
      if (s && !s->ended) work(*s);
    });
  };
  WebSocketLink::Handlers handlers;
  handlers.opened = [onMain]() {
    onMain([](Subscription& s) {
      if (s.callbacks.connectionStateChanged) s.callbacks.connectionStateChanged(protocol::LobbyConnectionState::Subscribing);
    });
  };
  handlers.text = [onMain](std::string text) {
    onMain([text = std::move(text)](Subscription& s) {
      const json m = json::parse(text, nullptr, false);
      if (!m.is_object()) return;
      const std::string event = m.value("event", "");
      if (event == "subscribed" && !s.subscribed) {
        s.subscribed = true;
        s.call->Succeed(Done{});
        if (s.callbacks.connectionStateChanged) s.callbacks.connectionStateChanged(protocol::LobbyConnectionState::Subscribed);
      } else if (event == "error" && !s.subscribed) {
        OnlineError e{OnlineError::Kind::Auth, "LOBBY_REFUSED", m.value("message", "refused"), 0, m.value("reason", 0)};
        // Marking it ended lets a later subscribe for this lobby try again, and mutes a closed
        // event that may follow.
        s.ended = true;
        s.call->Fail(e);
      } else if (event == "lobbyChanged") {
        LobbyChanges changes;
        if (m.contains("playerLeft") && m["playerLeft"].is_array()) {
          // An array, even an empty one, gives playerLeft a value; without the field it stays
          // unset. For [1, "x", 2] the list holds 1 and 2, as non-integers are passed over.
          changes.playerLeft.emplace();
          for (const auto& i : m["playerLeft"])
            if (i.is_number_integer()) changes.playerLeft->push_back(i.get<int>());
        }
        changes.lobbyDeleted = m.value("lobbyDeleted", false);
        if (changes.lobbyDeleted) {
          // Set before Close, so a closed event that follows is dropped and the listener does not
          // get an Error state for an expected end.
          s.ended = true;
          if (s.link) s.link->Close();
        }
        if (s.callbacks.lobbyChanged) s.callbacks.lobbyChanged(changes);
      } else if (event == "kicked") {
        s.ended = true;
        if (s.link) s.link->Close();
        if (s.callbacks.kickedFromLobby) s.callbacks.kickedFromLobby();
      }
    });
  };
  handlers.closed = [onMain](std::string reason) {
    onMain([reason](Subscription& s) {
      // From here the lobby can be subscribed to again. A close before the subscribed event fails
      // the pending call; afterwards the call is already complete, so the loss shows as an Error
      // state.
      s.ended = true;
      if (!s.subscribed) {
        OnlineError e{OnlineError::Kind::Request, "EVENTS_UNREACHABLE", "cannot reach the lobby events: " + reason, 0,
                      Reason::EVENTS_UNREACHABLE};
        s.call->Fail(e);
        return;
      }
      spdlog::warn("Lobby events of {}: {}", s.lobbyId, reason);
      if (s.callbacks.connectionStateChanged) s.callbacks.connectionStateChanged(protocol::LobbyConnectionState::Error);
    });
  };
  sub->link = std::make_unique<WebSocketLink>(*address, _auth.bearer(), 64 * 1024, std::move(handlers));
  // The reply to this, a subscribed or error event, decides the call, which is returned without
  // waiting for it.
  sub->link->SendText(json{{"op", "subscribe"}, {"lobbyId", lobbyId}}.dump());
  return call;
}

// ---- relay ----

ServerRelayService::ServerRelayService(std::string serverUrl, HttpTransport& transport, const IPlatformAuth& auth)
    : _url(std::move(serverUrl)), _transport(transport), _auth(auth) {
  while (!_url.empty() && _url.back() == '/') _url.pop_back();
}

// Serves both creating and joining. With join set, hostConnectionData must be in the answer;
// otherwise it is not read. Errors come from ToError alone, without the lobby reason.
std::shared_ptr<OnlineCall<RelayAllocation>> ServerRelayService::AllocationCall(std::string route, std::string body,
                                                                                bool join) {
  auto call = std::make_shared<OnlineCall<RelayAllocation>>();
  HttpCallSpec callSpec;
  callSpec.method = "POST";
  callSpec.url = _url + route;
  callSpec.bearer = _auth.bearer();
  callSpec.body = std::move(body);
  _transport.Send(callSpec, [call, join](HttpAnswer answer) {
    if (!answer.ok()) return call->Fail(answer.ToError());
    const json j = json::parse(answer.body, nullptr, false);
    RelayAllocation a;
    // at() also throws when the body was not JSON or not an object, so no separate check is
    // needed.
    try {
      a.allocationId = j.at("allocationId").get<std::string>();
      a.relayUrl = j.at("relayUrl").get<std::string>();
      a.allocationIdBytes = j.at("allocationIdBytes").get<std::string>();
      a.key = j.at("key").get<std::string>();
      a.connectionData = j.at("connectionData").get<std::string>();
      if (join) a.hostConnectionData = j.at("hostConnectionData").get<std::string>();
    } catch (const json::exception&) {
      return call->Fail(BadAnswer("malformed relay allocation"));
    }
    call->Succeed(std::move(a));
  });
  return call;
}

std::shared_ptr<OnlineCall<RelayAllocation>> ServerRelayService::CreateAllocation(int maxConnections) {
  return AllocationCall(std::string(protocol::RELAY_ALLOCATIONS), json{{"maxConnections", maxConnections}}.dump(), false);
}

std::shared_ptr<OnlineCall<std::string>> ServerRelayService::GetJoinCode(const std::string& allocationId) {
  auto call = std::make_shared<OnlineCall<std::string>>();
  HttpCallSpec callSpec;
  callSpec.method = "POST";
  callSpec.url = _url + std::string(protocol::RELAY_ALLOCATIONS) + "/" + Encode(allocationId) + "/joinCode";
  callSpec.bearer = _auth.bearer();
  callSpec.body = "{}";
  _transport.Send(callSpec, [call](HttpAnswer answer) {
    if (!answer.ok()) return call->Fail(answer.ToError());
    const json j = json::parse(answer.body, nullptr, false);
    // The type is checked before reading, so an answer without a string code fails the call
    // instead of throwing inside the callback.
    if (!j.is_object() || !j.contains("joinCode") || !j["joinCode"].is_string())
      return call->Fail(BadAnswer("malformed join code answer"));
    call->Succeed(j["joinCode"].get<std::string>());
  });
  return call;
}

std::shared_ptr<OnlineCall<RelayAllocation>> ServerRelayService::JoinAllocation(const std::string& joinCode) {
  return AllocationCall(std::string(protocol::RELAY_JOIN), json{{"joinCode", joinCode}}.dump(), true);
}

std::unique_ptr<IPeerTransport> ServerRelayService::OpenHostTransport(const RelayAllocation& allocation) {
  auto t = std::make_unique<RelayPeerTransport>(allocation, _auth.bearer());
  // Unusable allocation data, such as a bad relay address, gives a null transport, so callers must
  // check the result before use.
  if (!t->valid()) return nullptr;
  return t;
}

std::unique_ptr<IPeerTransport> ServerRelayService::OpenClientTransport(const RelayAllocation& allocation) {
  return OpenHostTransport(allocation);  // the relay tells the sides apart by their connection data
}

}  // namespace vestrel::platform
