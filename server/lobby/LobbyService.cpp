/*
 * Puts the lobby registry on the network: HTTP routes for the lobby calls and a WebSocket for
 * their events. A route handler authenticates the player, checks the shape of the request, calls
 * one registry method and turns the result into a reply; bounds and membership rules are left to
 * the registry. On the WebSocket, each connection gets an EventsHandler that subscribes to lobbies
 * by message and drops its subscriptions on closing. When asked to, the service also runs the
 * periodic sweep that expires silent lobbies.
 */
#include "server/lobby/LobbyService.h"

#include <chrono>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "protocol/ErrorCode.h"
#include "protocol/LobbyRoutes.h"
#include "protocol/Routes.h"
#include "server/core/Replies.h"
#include "server/core/Router.h"
#include "server/core/ServerContext.h"
#include "server/core/WebSocketEndpoint.h"
#include "server/store/IStore.h"

namespace vestrel::server::lobby {

namespace {

using nlohmann::json;

// The numeric reason goes in the body and the HTTP status on the reply itself, so a client can
// tell apart refusals that share a status, such as a full lobby and too many lobbies, both 409.
HttpResponse RefusalReply(const LobbyRefusal& r) {
  return Replies::Json({{"error", "LOBBY_REFUSED"}, {"message", r.message}, {"reason", r.reason}}, r.status);
}

HttpResponse Reply(const LobbyResult<json>& result) {
  if (!result) return RefusalReply(result.refusal);
  return Replies::Json(*result.value);
}

// For calls with nothing to return: an empty optional means success and becomes a reply without
// content.
HttpResponse Done(const std::optional<LobbyRefusal>& refusal) {
  return refusal ? RefusalReply(*refusal) : Replies::NoContent();
}

// The create fields of a body; none when a field has the wrong type.
std::optional<LobbyOptions> OptionsOf(const json& body) {
  // Text that failed to parse arrives as a discarded value, which is not an object, so it ends
  // here as well.
  if (!body.is_object()) return std::nullopt;
  LobbyOptions o;
  const auto name = body.find("name");
  const auto max = body.find("maxPlayers");
  if (name == body.end() || !name->is_string() || max == body.end() || !max->is_number_integer()) return std::nullopt;
  o.name = name->get<std::string>();
  const auto players = max->get<std::int64_t>();
  // The range test comes before the narrowing: 4294967298 cast straight to a 32-bit int would turn
  // into 2 and pass. Out of range numbers become 0 instead, which CheckOptions refuses with its
  // own reason.
  o.maxPlayers = players < 0 || players > 100 ? 0 : static_cast<int>(players);
  if (auto p = body.find("isPrivate"); p != body.end()) {
    if (!p->is_boolean()) return std::nullopt;
    o.isPrivate = p->get<bool>();
  }
  if (auto d = body.find("data"); d != body.end()) {
    if (!d->is_object()) return std::nullopt;
    for (auto it = d->begin(); it != d->end(); ++it) {
      const json& e = it.value();
      // contains must come first, because operator[] on a const json requires the key to exist.
      if (!e.is_object() || !e.contains("value") || !e["value"].is_string()) return std::nullopt;
      LobbyDataEntry entry{e["value"].get<std::string>(), DataVisibility::Public};
      // An entry without a visibility stays public, but an unknown word fails the whole body
      // rather than exposing data its sender may have meant to restrict.
      if (auto v = e.find("visibility"); v != e.end()) {
        if (!v->is_string()) return std::nullopt;
        const std::string vis = *v;
        if (vis == "member") entry.visibility = DataVisibility::Member;
        else if (vis == "private") entry.visibility = DataVisibility::Private;
        else if (vis != "public") return std::nullopt;
      }
      o.data[it.key()] = std::move(entry);
    }
  }
  return o;
}

// One members' events connection: its subscriptions go when it closes.
class EventsHandler final : public WebSocketHandler {
public:
  // The id is drawn once per connection and marks its subscriptions in the registry, so one
  // connection can follow several lobbies and drop them together. The registry must outlive the
  // handler.
  EventsHandler(LobbyRegistry& registry, std::string player, std::shared_ptr<WebSocketConnection> connection)
      : _registry(registry), _player(std::move(player)), _connection(std::move(connection)), _id(registry.NewConnectionId()) {}
  // Repeats what OnClose does, for a handler destroyed without it. A second drop finds nothing and
  // changes nothing.
  ~EventsHandler() override { _registry.DropConnection(_id); }

  void OnMessage(const std::string& text) override {
    // With exceptions off, malformed text gives a discarded value and gets the error message below
    // instead of throwing.
    const json message = json::parse(text, nullptr, false);
    if (!message.is_object() || message.value("op", "") != "subscribe" || !message.contains("lobbyId") ||
        !message["lobbyId"].is_string()) {
      _connection->Send(json{{"event", "error"}, {"reason", 0}, {"message", "want {\"op\":\"subscribe\",\"lobbyId\"}"}}.dump());
      return;
    }
    const std::string lobbyId = message["lobbyId"];
    // A weak hold: the registry's push must not keep the connection (and so itself) alive.
    std::weak_ptr<WebSocketConnection> weak = _connection;
    std::optional<LobbyRefusal> refusal;
    try {
      // Both callbacks hold only the weak pointer and do nothing once the connection is gone. They
      // capture no part of the handler, so they stay valid if it is destroyed first.
      refusal = _registry.Subscribe(
          _id, _player, lobbyId,
          [weak](const std::string& event) {
            if (auto c = weak.lock()) c->Send(event);
          },
          [weak] {
            if (auto c = weak.lock()) c->Close();
          });
    } catch (const StoreError& e) {
      // An unreachable store is answered like any other refusal, so the connection stays open and
      // the client can subscribe again later.
      spdlog::error("lobby events of {}: {}", lobbyId, e.what());
      refusal = LobbyRefusal{protocol::LobbyReason::EVENTS_UNREACHABLE, 503, "the lobby events cannot be reached now"};
    }
    if (refusal) {
      _connection->Send(
          json{{"event", "error"}, {"lobbyId", lobbyId}, {"reason", refusal->reason}, {"message", refusal->message}}.dump());
      return;
    }
    // The registry may push from another thread as soon as Subscribe has stored the callbacks, so
    // a lobby event can go out before this confirmation.
    _connection->Send(json{{"event", "subscribed"}, {"lobbyId", lobbyId}}.dump());
  }

  void OnClose() override { _registry.DropConnection(_id); }

private:
  LobbyRegistry& _registry;
  std::string _player;
  std::shared_ptr<WebSocketConnection> _connection;
  std::uint64_t _id;
};

class EventsEndpoint final : public WebSocketEndpoint {
public:
  EventsEndpoint(ServerContext& context, LobbyRegistry& registry) : _context(context), _registry(registry) {}
  std::unique_ptr<WebSocketHandler> Open(const HttpRequest& upgrade,
                                         std::shared_ptr<WebSocketConnection> connection) override {
    // The player is fixed when the connection opens; later messages name only a lobby, so a client
    // cannot subscribe as somebody else.
    auto player = _context.Authenticate(upgrade, TokenKind::Access);
    if (!player) return nullptr;
    return std::make_unique<EventsHandler>(_registry, std::move(*player), std::move(connection));
  }
  std::size_t MaxMessageBytes() const override { return 4 * 1024; }
  std::size_t MaxQueuedBytes() const override { return 256 * 1024; }

private:
  ServerContext& _context;
  LobbyRegistry& _registry;
};

}  // namespace

// With sweep off, _sweeper stays empty and this service expires nothing itself. The sweep and the
// routes use the registry by reference, so it must outlive the service.
LobbyService::LobbyService(ServerContext& context, LobbyRegistry& registry, bool sweep)
    : _context(context), _registry(registry) {
  if (sweep)
    _sweeper = std::make_unique<Sweeper>(std::chrono::seconds(1), [this] {
      // Runs once a second but logs only when lobbies were deleted; match ids given up in the same
      // pass are not counted.
      if (const int n = _registry.ExpireStale(); n > 0) spdlog::info("{} lobbies expired without heartbeats", n);
    });
}

// The handlers capture this, so the service must stay alive as long as the router can call them.
// Calls on a single lobby share the wildcard route, where Below picks by method and path.
void LobbyService::Register(Router& router) {
  const auto limit = protocol::MAX_REQUEST_BODY_BYTES;
  router.Add("POST", std::string(protocol::LOBBY_CREATE), [this](const HttpRequest& r) { return Create(r); }, limit);
  router.Add("POST", std::string(protocol::LOBBY_CREATE_OR_JOIN), [this](const HttpRequest& r) { return CreateOrJoin(r); },
             limit);
  router.Add("POST", std::string(protocol::LOBBY_JOIN_BY_CODE), [this](const HttpRequest& r) { return JoinByCode(r); }, limit);
  router.Add("POST", std::string(protocol::LOBBY_QUICK_JOIN), [this](const HttpRequest& r) { return QuickJoin(r); }, limit);
  const std::string below = std::string(protocol::LOBBY_PREFIX) + "*";
  // Below never reads a body, so these routes get a much smaller limit than the ones taking JSON.
  for (const char* method : {"GET", "POST", "DELETE"})
    router.Add(method, below, [this](const HttpRequest& r) { return Below(r); }, 1024);
  router.AddWebSocket(std::string(protocol::LOBBY_EVENTS), std::make_shared<EventsEndpoint>(_context, _registry));
}

std::optional<std::string> LobbyService::PlayerOf(const HttpRequest& request) const {
  return _context.Authenticate(request, TokenKind::Access);
}

HttpResponse LobbyService::Create(const HttpRequest& req) {
  const auto player = PlayerOf(req);
  if (!player) return Replies::Unauthorized();
  // A body that does not parse and one with a field of the wrong type get the same answer, as
  // OptionsOf returns nothing for both.
  const auto options = OptionsOf(json::parse(req.body, nullptr, false));
  if (!options) return Replies::BadRequest("want {\"name\", \"maxPlayers\", \"isPrivate\", \"data\"}");
  return Reply(_registry.Create(*player, *options));
}

HttpResponse LobbyService::CreateOrJoin(const HttpRequest& req) {
  const auto player = PlayerOf(req);
  if (!player) return Replies::Unauthorized();
  const json body = json::parse(req.body, nullptr, false);
  const auto options = OptionsOf(body);
  // The test of options comes first for a reason: it holds only if the body is an object, which
  // the look-ups of lobbyId after it depend on.
  if (!options || !body.contains("lobbyId") || !body["lobbyId"].is_string())
    return Replies::BadRequest("want {\"lobbyId\", \"name\", \"maxPlayers\", \"isPrivate\", \"data\"}");
  return Reply(_registry.CreateOrJoin(*player, body["lobbyId"].get<std::string>(), *options));
}

HttpResponse LobbyService::JoinByCode(const HttpRequest& req) {
  const auto player = PlayerOf(req);
  if (!player) return Replies::Unauthorized();
  const json body = json::parse(req.body, nullptr, false);
  if (!body.is_object() || !body.contains("lobbyCode") || !body["lobbyCode"].is_string())
    return Replies::BadRequest("want {\"lobbyCode\"}");
  return Reply(_registry.JoinByCode(*player, body["lobbyCode"].get<std::string>()));
}

// Takes everything it needs from the authenticated player; the body is not read.
HttpResponse LobbyService::QuickJoin(const HttpRequest& req) {
  const auto player = PlayerOf(req);
  if (!player) return Replies::Unauthorized();
  return Reply(_registry.QuickJoin(*player));
}

// Splits the path at its first slash and decodes the parts afterwards, so an encoded slash does
// not split anything. For abc/players/b%2Fc the id is abc, the tail is players/b%2Fc and the
// player is b/c. Without a slash the whole rest is the id, and abc/ is treated like abc.
HttpResponse LobbyService::Below(const HttpRequest& req) {
  const auto player = PlayerOf(req);
  if (!player) return Replies::Unauthorized();
  // ID, ID/heartbeat or ID/players/PLAYER
  const std::string rest = req.path.substr(protocol::LOBBY_PREFIX.size());
  const auto slash = rest.find('/');
  const std::string id = PercentDecode(rest.substr(0, slash));
  const std::string tail = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
  // Checked after decoding, so the registry sees only ids made of the permitted characters.
  if (!LobbyRegistry::IsValidLobbyId(id)) return Replies::BadRequest("not a lobby id");
  if (tail.empty() && req.method == "GET") return Reply(_registry.Get(*player, id));
  if (tail.empty() && req.method == "DELETE") return Done(_registry.Delete(*player, id));
  if (tail == "heartbeat" && req.method == "POST") return Done(_registry.Heartbeat(*player, id));
  constexpr std::string_view PLAYERS = "players/";
  // rfind with position 0 looks only at the start of the tail, which makes it a prefix test.
  if (tail.rfind(PLAYERS, 0) == 0 && req.method == "DELETE")
    return Done(_registry.RemovePlayer(*player, id, PercentDecode(tail.substr(PLAYERS.size()))));
  // A known path with the wrong method ends here too: GET on ID/heartbeat is answered with 404.
  return Replies::Error(404, protocol::ErrorCode::NOT_FOUND, "no such lobby route");
}

}  // namespace vestrel::server::lobby
