/*
 * Signs the player in on the server and keeps the resulting session: the bearer and ids in memory,
 * the session token in the credential file. Both ways of signing in pass through SignIn, which
 * fills these fields from one answer; linking and deleting the account then need the bearer it
 * left. A non-empty bearer is what counts as signed in. Callbacks that touch members first test a
 * weak pointer to _alive, and once the object is gone they return without finishing their call.
 */
#include "platform/online/ServerPlatformAuth.h"

#include <spdlog/spdlog.h>

#include "platform/online/HttpTransport.h"
#include "protocol/ErrorCode.h"
#include "protocol/Messages.h"
#include "protocol/RedeemCode.h"
#include "protocol/Routes.h"

namespace vestrel::platform {

ServerPlatformAuth::ServerPlatformAuth(std::string serverUrl, HttpTransport& transport, CredentialFile credentials)
    : _url(std::move(serverUrl)), _transport(transport), _credentials(std::move(credentials)) {
  while (!_url.empty() && _url.back() == '/') _url.pop_back();
}

// Asks the credential file anew on each call, so the answer follows the last save without a second
// flag to keep in step.
bool ServerPlatformAuth::sessionTokenExists() const { return !_credentials.LoadSessionToken().empty(); }

// Probes the server with a HEAD request on its time route. Once that has succeeded, later calls
// succeed at once without a request; after a failure the state returns to Uninitialized, so the
// caller can try again.
std::shared_ptr<OnlineCompletion> ServerPlatformAuth::Initialize() {
  auto call = std::make_shared<OnlineCompletion>();
  if (_state == ServicesState::Initialized) {
    call->Succeed({});
    return call;
  }
  _state = ServicesState::Initializing;
  HttpCallSpec callSpec;
  callSpec.method = "HEAD";
  callSpec.url = _url + std::string(protocol::TIME);
  callSpec.timeoutMs = 5000;
  _transport.Send(callSpec, [this, alive = std::weak_ptr<bool>(_alive), call](HttpAnswer answer) {
    // _alive is owned by this object alone, so the weak pointer expires with it. This test must
    // come before any use of a member.
    if (alive.expired()) return;
    if (answer.ok()) {
      _state = ServicesState::Initialized;
      call->Succeed({});
    } else {
      _state = ServicesState::Uninitialized;
      call->Fail(answer.ToError());
    }
  });
  return call;
}

// The guest flag decides how the session token is saved, while returning only decides whether an
// unknown session is worth a warning.
std::shared_ptr<OnlineCompletion> ServerPlatformAuth::SignIn(std::string route, std::string body, bool guest,
                                                           bool returning) {
  auto call = std::make_shared<OnlineCompletion>();
  HttpCallSpec callSpec;
  callSpec.method = "POST";
  callSpec.url = _url + route;
  callSpec.body = std::move(body);
  _transport.Send(callSpec, [this, alive = std::weak_ptr<bool>(_alive), call, guest, returning](HttpAnswer answer) {
    if (alive.expired()) return;
    if (!answer.ok()) {
      auto error = answer.ToError();
      if (returning && error.Is(protocol::ErrorCode::SESSION_UNKNOWN))
        spdlog::warn("the server does not know this device's guest any more");
      return call->Fail(std::move(error));
    }
    // Nothing is stored before the answer has been parsed, so a refused or malformed sign-in
    // leaves an earlier session as it was.
    const auto res = protocol::Parse<protocol::SignInResponse>(answer.body);
    if (!res) return call->Fail(OnlineError{OnlineError::Kind::Request, "BAD_ANSWER", "malformed sign-in answer", 200});
    _playerId = res->playerId;
    _linkedAccountId = res->linkedAccountId;
    _bearer = res->accessToken;
    // A guest's token is saved whatever it is. An account sign-in saves only a token it really
    // received, so an answer without one does not overwrite the token already on the device.
    if (guest || !res->sessionToken.empty()) _credentials.SaveSessionToken(res->sessionToken);
    spdlog::info("signed in as player {}", _playerId);
    call->Succeed({});
  });
  return call;
}

// The stored token is sent even when there is none, as an empty field. Only a non-empty one marks
// the guest as returning, so a first start cannot log the warning about a forgotten guest.
std::shared_ptr<OnlineCompletion> ServerPlatformAuth::SignInAnonymously() {
  const std::string token = _credentials.LoadSessionToken();
  return SignIn(std::string(protocol::AUTH_GUEST), protocol::ToJson(protocol::GuestSignInRequest{token}).dump(), true,
                !token.empty());
}

std::shared_ptr<OnlineCompletion> ServerPlatformAuth::SignInWithPlayerAccount(std::string accessToken) {
  return SignIn(std::string(protocol::AUTH_ACCOUNT), protocol::ToJson(protocol::AccountTokenRequest{std::move(accessToken)}).dump(),
                false, false);
}

// Adds an account to the current session: on success only the linked id changes, while the player
// id and the bearer stay. Without a session it fails at once and sends nothing.
std::shared_ptr<OnlineCompletion> ServerPlatformAuth::LinkWithPlayerAccount(std::string accessToken) {
  auto call = std::make_shared<OnlineCompletion>();
  if (!isSignedIn()) {
    call->Fail(OnlineError{OnlineError::Kind::Auth, std::string(protocol::ErrorCode::UNAUTHORIZED), "not signed in", 0});
    return call;
  }
  HttpCallSpec callSpec;
  callSpec.method = "POST";
  callSpec.url = _url + std::string(protocol::AUTH_LINK);
  callSpec.bearer = _bearer;
  callSpec.body = protocol::ToJson(protocol::AccountTokenRequest{std::move(accessToken)}).dump();
  _transport.Send(callSpec, [this, alive = std::weak_ptr<bool>(_alive), call](HttpAnswer answer) {
    if (alive.expired()) return;
    if (!answer.ok()) return call->Fail(answer.ToError());
    const auto res = protocol::Parse<protocol::PlayerInfoResponse>(answer.body);
    if (!res) return call->Fail(OnlineError{OnlineError::Kind::Request, "BAD_ANSWER", "malformed link answer", 200});
    _linkedAccountId = res->linkedAccountId;
    call->Succeed({});
  });
  return call;
}

std::shared_ptr<OnlineCompletion> ServerPlatformAuth::DeleteAccount() {
  auto call = std::make_shared<OnlineCompletion>();
  if (_bearer.empty()) {
    call->Fail(OnlineError{OnlineError::Kind::Auth, std::string(protocol::ErrorCode::UNAUTHORIZED), "not signed in", 0});
    return call;
  }
  HttpCallSpec callSpec;
  callSpec.method = "DELETE";
  callSpec.url = _url + std::string(protocol::ACCOUNT_DELETE);
  callSpec.bearer = _bearer;
  _transport.Send(callSpec, [this, alive = std::weak_ptr<bool>(_alive), call](HttpAnswer answer) {
    if (alive.expired()) return;
    // A refused or unanswered deletion changes nothing here, so the player stays signed in and can
    // try again.
    if (!answer.ok()) return call->Fail(answer.ToError());
    // The server's tokens are gone with the player: nothing to sign out from there.
    _bearer.clear();
    _linkedAccountId.clear();
    _playerId.clear();
    _credentials.SaveSessionToken("");
    call->Succeed({});
  });
  return call;
}

// Takes effect locally at once, whether or not the server can be reached. The request must be
// built before the bearer is cleared, as it carries it.
void ServerPlatformAuth::SignOut(bool keepCredentials) {
  if (!_bearer.empty()) {
    HttpCallSpec callSpec;
    callSpec.method = "POST";
    callSpec.url = _url + std::string(protocol::AUTH_SIGN_OUT);
    callSpec.bearer = _bearer;
    // The answer is ignored and the callback captures nothing, so it may arrive after this object
    // is gone.
    _transport.Send(callSpec, [](HttpAnswer) {});
  }
  _bearer.clear();
  _linkedAccountId.clear();
  if (!keepCredentials) _credentials.SaveSessionToken("");
}

}  // namespace vestrel::platform
