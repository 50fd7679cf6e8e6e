/*
 * Turns ticket requests over HTTP into registry calls, and the registry's answers into JSON
 * replies. Each handler settles who the caller is, then checks the input, and only then touches
 * the registry, so points out of range never reach the queue. A POST merely queues a ticket; the
 * match itself is made by a sweep, and the client learns of it by asking again with GET. No ticket
 * is kept here: handlers and sweeper meet only in the registry.
 */
#include "server/matchmaker/MatchmakerService.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "protocol/ErrorCode.h"
#include "protocol/MatchmakerRoutes.h"
#include "server/core/Replies.h"
#include "server/core/Router.h"
#include "server/core/ServerContext.h"

namespace vestrel::server::matchmaker {

namespace {

using nlohmann::json;

// The ticket's ranked points, when the body is a well-formed ticket of this player for the
// ranked queue; else why not (forbidden: it names another player).
std::optional<std::int64_t> PointsOf(const json& body, const std::string& player, std::string& why, bool& forbidden) {
  // Create parses without exceptions, so malformed JSON arrives as a discarded value, which is no
  // object and is refused here.
  if (!body.is_object()) {
    why = "want {\"queueName\", \"players\"}";
    return std::nullopt;
  }
  const auto queue = body.find("queueName");
  if (queue == body.end() || !queue->is_string() || queue->get<std::string>() != protocol::RANKED_QUEUE_NAME) {
    why = "the only queue is \"RANKED\"";
    return std::nullopt;
  }
  // Absent, null and {} all pass as no attributes; an empty array does not.
  if (auto a = body.find("attributes"); a != body.end() && !a->is_null() && !(a->is_object() && a->empty())) {
    why = "the ranked queue takes no attributes";
    return std::nullopt;
  }
  const auto players = body.find("players");
  if (players == body.end() || !players->is_array() || players->size() != 1 || !(*players)[0].is_object()) {
    why = "a ticket holds exactly one player";
    return std::nullopt;
  }
  const json& entry = (*players)[0];
  const auto id = entry.find("id");
  if (id == entry.end() || !id->is_string()) {
    why = "a ticket's player has an id";
    return std::nullopt;
  }
  // The one refusal that sets forbidden, which Create turns into 403 instead of 400.
  if (id->get<std::string>() != player) {
    why = "a ticket's player is the signed-in player";
    forbidden = true;
    return std::nullopt;
  }
  const auto data = entry.find("customData");
  // One entry that is also RankedPoints means no other key can be there. The contains test must
  // come before the const operator[], which may not be used on a missing key. A number written
  // 1500.0 is a float and is refused.
  if (data == entry.end() || !data->is_object() || data->size() != 1 || !data->contains(protocol::RANKED_POINTS) ||
      !(*data)[std::string(protocol::RANKED_POINTS)].is_number_integer()) {
    why = "customData is {\"RankedPoints\": integer}";
    return std::nullopt;
  }
  const auto points = (*data)[std::string(protocol::RANKED_POINTS)].get<std::int64_t>();
  if (points < protocol::MATCHMAKER_MIN_POINTS || points > protocol::MATCHMAKER_MAX_POINTS) {
    why = "RankedPoints out of range";
    return std::nullopt;
  }
  return points;
}

// Exactly 32 lowercase hex digits. An empty rest of the path or one with a further slash fails
// too.
bool IsTicketId(const std::string& id) {
  return id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

HttpResponse NoTicket() { return Replies::Error(404, protocol::ErrorCode::NOT_FOUND, "no such ticket"); }

}  // namespace

MatchmakerService::MatchmakerService(ServerContext& context, MatchmakerRegistry& registry, bool sweep)
    : _context(context), _registry(registry) {
  // Without the sweeper nothing in this class pairs or expires tickets; somebody else must call
  // Sweep.
  if (sweep)
    _sweeper = std::make_unique<Sweeper>(std::chrono::milliseconds(250), [this] {
      const SweepReport r = _registry.Sweep();
      // Idle sweeps stay silent, or the log would gain four lines a second.
      if (r.matched > 0 || r.timedOut > 0 || r.dropped > 0)
        spdlog::info("matchmaker: {} pairs made, {} tickets timed out, {} dropped", r.matched, r.timedOut, r.dropped);
    });
}

void MatchmakerService::Register(Router& router) {
  router.Add("POST", std::string(protocol::MATCHMAKER_TICKETS), [this](const HttpRequest& r) { return Create(r); },
             protocol::MATCHMAKER_MAX_BODY_BYTES);
  const std::string below = std::string(protocol::MATCHMAKER_TICKETS) + "/*";
  for (const char* method : {"GET", "DELETE"})
    router.Add(method, below, [this](const HttpRequest& r) { return Below(r); }, 1024);
}

HttpResponse MatchmakerService::Create(const HttpRequest& req) {
  const auto player = _context.Authenticate(req, TokenKind::Access);
  if (!player) return Replies::Unauthorized();
  std::string why;
  bool forbidden = false;
  const auto points = PointsOf(json::parse(req.body, nullptr, false), *player, why, forbidden);
  if (!points) return forbidden ? Replies::Error(403, protocol::ErrorCode::FORBIDDEN, why) : Replies::BadRequest(why);
  const auto ticket = _registry.Create(*player, *points);
  // A valid request can still end here, and no ticket is queued then.
  if (!ticket) return Replies::Error(503, protocol::ErrorCode::INTERNAL, "the queue is full; try again later");
  return Replies::Json({{"ticketId", *ticket}});
}

HttpResponse MatchmakerService::Below(const HttpRequest& req) {
  const auto player = _context.Authenticate(req, TokenKind::Access);
  if (!player) return Replies::Unauthorized();
  // The extra 1 skips the slash; the route's pattern ensures that it is there.
  const std::string id = req.path.substr(protocol::MATCHMAKER_TICKETS.size() + 1);
  if (!IsTicketId(id)) return Replies::BadRequest("not a ticket id");
  // Repeating a successful DELETE gives 404, since the ticket is gone.
  if (req.method == "DELETE") return _registry.Delete(*player, id) ? Replies::NoContent() : NoTicket();
  // Not a plain read: asking keeps the ticket from being dropped as silent, and reading a found
  // match marks it seen.
  const auto answer = _registry.Status(*player, id);
  if (!answer) return NoTicket();
  // The status travels as its enum number, so renumbering TicketStatus would change what clients
  // read.
  return Replies::Json({{"value",
                         {{"status", static_cast<int>(answer->status)},
                          {"matchId", answer->matchId},
                          {"message", answer->message}}}});
}

}  // namespace vestrel::server::matchmaker
