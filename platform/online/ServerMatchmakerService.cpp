/*
 * Sends matchmaking calls as HTTP requests on the tickets route and turns the JSON answers into
 * typed results. Each method fills a call spec, hands the transport a callback that shares the
 * call object, and returns that object at once; the callback later fails or succeeds it. The
 * callbacks hold nothing of the service itself, so an answer may arrive after the service is gone.
 * The id that CreateTicket delivers is what GetTicket and DeleteTicket take, and the same id check
 * guards both directions.
 */
#include "platform/online/ServerMatchmakerService.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/online/HttpTransport.h"
#include "platform/online/IPlatformAuth.h"

namespace vestrel::platform {

namespace {

using nlohmann::json;

// The status is fixed at 200 because the request itself went through; only its body is unusable.
OnlineError BadAnswer(std::string what) { return OnlineError{OnlineError::Kind::Request, "BAD_ANSWER", std::move(what), 200}; }

// A ticket id goes into the address as it stands, so only plain ones are taken from the server.
bool IsPlainId(const std::string& id) {
  // One to 64 characters, none of which can end a path segment or start a query: "ab-12" passes,
  // while "a/b", "a?b" and an empty id are refused.
  return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

}  // namespace

// Tells two cases apart: none means the body is no JSON object, which GetTicket reports as a
// failure, while a result without a value, as for {"value":null}, is a success that carries no
// assignment yet.
std::optional<TicketStatusResponse> TicketStatusOf(const std::string& body) {
  // With exceptions turned off, broken JSON gives a discarded value, which the object test below
  // also turns away.
  const json j = json::parse(body, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  TicketStatusResponse r;
  const auto value = j.find("value");
  // Any other shape of value is nothing usable yet: the game asks again.
  if (value == j.end() || !value->is_object()) return r;
  MatchIdAssignment a;
  if (const auto s = value->find("status"); s != value->end() && s->is_number_integer()) {
    const auto n = s->get<std::int64_t>();
    // The range check relies on Timeout being the lowest and Found the highest status; a number
    // outside them is not stored.
    if (n >= static_cast<int>(protocol::TicketStatus::Timeout) && n <= static_cast<int>(protocol::TicketStatus::Found))
      a.status = static_cast<protocol::TicketStatus>(n);
  }
  if (const auto m = value->find("matchId"); m != value->end() && m->is_string()) a.matchId = m->get<std::string>();
  if (const auto m = value->find("message"); m != value->end() && m->is_string()) a.message = m->get<std::string>();
  // A found match without a usable id cannot be acted on: it counts as no answer yet.
  if (a.status == protocol::TicketStatus::Found && !IsPlainId(a.matchId)) a.status.reset();
  r.value = std::move(a);
  return r;
}

ServerMatchmakerService::ServerMatchmakerService(std::string serverUrl, HttpTransport& transport, const IPlatformAuth& auth)
    : _url(std::move(serverUrl)), _transport(transport), _auth(auth) {
  while (!_url.empty() && _url.back() == '/') _url.pop_back();
}

std::shared_ptr<OnlineCall<CreateTicketResponse>> ServerMatchmakerService::CreateTicket(
    const std::vector<MatchmakerPlayer>& players, const CreateTicketOptions& options) {
  // Started as an explicit array, so an empty player list is sent as [] and not as null; the
  // objects below are started the same way for the same reason.
  json entries = json::array();
  for (const auto& p : players) {
    json data = json::object();
    for (const auto& [key, value] : p.customData) data[key] = value;
    entries.push_back({{"id", p.id}, {"customData", std::move(data)}});
  }
  json attributes = json::object();
  for (const auto& [key, value] : options.attributes) attributes[key] = value;
  HttpCallSpec callSpec;
  callSpec.method = "POST";
  callSpec.url = _url + std::string(protocol::MATCHMAKER_TICKETS);
  callSpec.bearer = _auth.bearer();
  callSpec.body = json{{"queueName", options.queueName}, {"attributes", std::move(attributes)}, {"players", std::move(entries)}}.dump();
  auto call = std::make_shared<OnlineCall<CreateTicketResponse>>();
  _transport.Send(callSpec, [call](HttpAnswer answer) {
    if (!answer.ok()) return call->Fail(answer.ToError());
    const json j = json::parse(answer.body, nullptr, false);
    // The order matters: reading a missing key of a const object is undefined, and get would throw
    // on a value that is not a string.
    if (!j.is_object() || !j.contains("ticketId") || !j["ticketId"].is_string() ||
        !IsPlainId(j["ticketId"].get<std::string>()))
      return call->Fail(BadAnswer("malformed ticket answer"));
    call->Succeed(CreateTicketResponse{j["ticketId"].get<std::string>()});
  });
  return call;
}

std::shared_ptr<OnlineCall<TicketStatusResponse>> ServerMatchmakerService::GetTicket(const std::string& ticketId) {
  auto call = std::make_shared<OnlineCall<TicketStatusResponse>>();
  // A bad id never reaches the network: the caller gets a call that has already failed, with
  // status 0 as there was no HTTP answer.
  if (!IsPlainId(ticketId)) {
    call->Fail(OnlineError{OnlineError::Kind::Request, "BAD_TICKET", "not a ticket id", 0});
    return call;
  }
  HttpCallSpec callSpec;
  callSpec.url = _url + std::string(protocol::MATCHMAKER_TICKETS) + "/" + ticketId;
  callSpec.bearer = _auth.bearer();
  callSpec.timeoutMs = 10000;
  _transport.Send(callSpec, [call](HttpAnswer answer) {
    if (!answer.ok()) return call->Fail(answer.ToError());
    auto status = TicketStatusOf(answer.body);
    if (!status) return call->Fail(BadAnswer("malformed ticket status"));
    call->Succeed(std::move(*status));
  });
  return call;
}

std::shared_ptr<OnlineCompletion> ServerMatchmakerService::DeleteTicket(const std::string& ticketId) {
  auto call = std::make_shared<OnlineCompletion>();
  if (!IsPlainId(ticketId)) {
    call->Fail(OnlineError{OnlineError::Kind::Request, "BAD_TICKET", "not a ticket id", 0});
    return call;
  }
  HttpCallSpec callSpec;
  callSpec.method = "DELETE";
  callSpec.url = _url + std::string(protocol::MATCHMAKER_TICKETS) + "/" + ticketId;
  callSpec.bearer = _auth.bearer();
  callSpec.timeoutMs = 10000;
  _transport.Send(callSpec, [call](HttpAnswer answer) {
    // Gone already is what a withdrawal wants.
    if (answer.ok() || answer.status == 404) return call->Succeed(Done{});
    call->Fail(answer.ToError());
  });
  return call;
}

}  // namespace vestrel::platform
