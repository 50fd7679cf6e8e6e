/*
 * Checks a code's form and the presence of an id token locally, then posts the code to the server
 * and turns the JSON answer into a record of its name and rewards. Redeem returns a call object in
 * every case; after a local refusal it has already failed.
 */
#include "platform/online/ServerCodeRedeemer.h"

#include <nlohmann/json.hpp>

#include "platform/online/HttpTransport.h"
#include "protocol/ErrorCode.h"
#include "protocol/RedeemCode.h"

namespace vestrel::platform {

ServerCodeRedeemer::ServerCodeRedeemer(std::string serverUrl, HttpTransport& transport, std::function<std::string()> idToken)
    : _url(std::move(serverUrl)), _transport(transport), _idToken(std::move(idToken)) {
  while (!_url.empty() && _url.back() == '/') _url.pop_back();
}

// Takes all or nothing: one malformed reward entry rejects the whole answer, while an empty reward
// list is accepted. Parsing without exceptions makes bad JSON a discarded value, which the object
// check turns away.
std::optional<RedeemedCode> ServerCodeRedeemer::ParseAnswer(const std::string& body) {
  const auto answer = nlohmann::json::parse(body, nullptr, false);
  if (!answer.is_object()) return std::nullopt;
  const auto name = answer.find("_codeName");
  const auto rewards = answer.find("_itemRewards");
  if (name == answer.end() || !name->is_string() || rewards == answer.end() || !rewards->is_array()) return std::nullopt;
  RedeemedCode code{name->get<std::string>(), {}};
  for (const auto& entry : *rewards) {
    // contains comes first because operator[] on a const object requires the key to exist.
    if (!entry.is_object() || !entry.contains("_objectName") || !entry["_objectName"].is_string() ||
        !entry.contains("_amount") || !entry["_amount"].is_number_integer())
      return std::nullopt;
    code.rewards.emplace_back(entry["_objectName"].get<std::string>(), entry["_amount"].get<int>());
  }
  return code;
}

std::shared_ptr<OnlineCall<RedeemedCode>> ServerCodeRedeemer::Redeem(const std::string& code) {
  auto call = std::make_shared<OnlineCall<RedeemedCode>>();
  if (!protocol::IsRedeemCode(code)) {
    call->Fail(OnlineError{OnlineError::Kind::Auth, std::string(protocol::CODE_INVALID), "not a code", 0});
    return call;
  }
  // The token is asked for at each redemption, so a change of user since construction is picked
  // up.
  const std::string token = _idToken ? _idToken() : std::string();
  if (token.empty()) {
    call->Fail(OnlineError{OnlineError::Kind::Auth, std::string(protocol::ErrorCode::UNAUTHORIZED), "no database user", 0});
    return call;
  }
  HttpCallSpec callSpec;
  callSpec.method = "POST";
  callSpec.url = _url + std::string(protocol::CODES_REDEEM);
  callSpec.bearer = token;
  callSpec.body = nlohmann::json{{"code", code}}.dump();
  _transport.Send(callSpec, [alive = std::weak_ptr<bool>(_alive), call](HttpAnswer answer) {
    // The weak pointer expires with the redeemer; an answer arriving later is dropped and does not
    // complete the call.
    if (alive.expired()) return;
    if (!answer.ok()) return call->Fail(answer.ToError());
    auto parsed = ParseAnswer(answer.body);
    if (!parsed) return call->Fail(OnlineError{OnlineError::Kind::Request, "BAD_ANSWER", "malformed code answer", 200});
    call->Succeed(std::move(*parsed));
  });
  return call;
}

}  // namespace vestrel::platform
