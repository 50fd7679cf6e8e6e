/*
 * Signs database users up and in, renames and deletes them over HTTP, and holds the current user
 * with its bearer token. The three ways in share UserCall and differ in route, body and bearer. A
 * good answer goes through SetUser, which replaces user and token together and announces a change
 * of user. Profile and delete requests then use the stored token and fail at once when there is no
 * user.
 */
#include "platform/online/ServerDbAuth.h"

#include "platform/online/HttpTransport.h"
#include "platform/online/IPlatformAuth.h"
#include "protocol/ErrorCode.h"
#include "protocol/Messages.h"
#include "protocol/Routes.h"

namespace vestrel::platform {

namespace {
OnlineError NoUser() {
  return OnlineError{OnlineError::Kind::Auth, std::string(protocol::ErrorCode::UNAUTHORIZED), "no database user signed in", 0};
}
}  // namespace

ServerDbAuth::ServerDbAuth(std::string serverUrl, HttpTransport& transport, const IPlatformAuth& platform)
    : _url(std::move(serverUrl)), _transport(transport), _platform(platform) {
  while (!_url.empty() && _url.back() == '/') _url.pop_back();
}

void ServerDbAuth::SetUser(std::optional<DbUser> user, std::string token) {
  // A change is a user appearing, disappearing or having another uid. A new token or display name
  // for the same uid is stored without invoking stateChanged.
  const bool changed = (user.has_value() != _user.has_value()) || (user && _user && user->uid != _user->uid);
  _user = std::move(user);
  _idToken = std::move(token);
  // Invoked after both fields are set, so listeners that read currentUser or idToken get the new
  // pair.
  if (changed) stateChanged.Invoke();
}

std::shared_ptr<OnlineCall<DbUser>> ServerDbAuth::UserCall(std::string route, std::string body, std::string bearer) {
  auto call = std::make_shared<OnlineCall<DbUser>>();
  HttpCallSpec callSpec;
  callSpec.method = "POST";
  callSpec.url = _url + route;
  callSpec.bearer = std::move(bearer);
  callSpec.body = std::move(body);
  _transport.Send(callSpec, [this, alive = std::weak_ptr<bool>(_alive), call](HttpAnswer answer) {
    // Must come before any use of this: the weak pointer expires when the object is destroyed, and
    // the request may outlast it.
    if (alive.expired()) return;
    if (!answer.ok()) return call->Fail(answer.ToError());
    const auto res = protocol::Parse<protocol::DbUserResponse>(answer.body);
    if (!res) return call->Fail(OnlineError{OnlineError::Kind::Request, "BAD_ANSWER", "malformed database user answer", 200});
    DbUser user{res->uid, res->displayName, res->email};
    // The user is stored before the call succeeds, so a completion handler can at once make
    // requests that need the token.
    SetUser(user, res->idToken);
    call->Succeed(user);
  });
  return call;
}

std::shared_ptr<OnlineCall<DbUser>> ServerDbAuth::CreateUser(std::string email, std::string password) {
  return UserCall(std::string(protocol::DB_SIGN_UP),
                  protocol::ToJson(protocol::DbCredentialsRequest{std::move(email), std::move(password)}).dump(),
                  _platform.bearer());
}

std::shared_ptr<OnlineCall<DbUser>> ServerDbAuth::SignIn(std::string email, std::string password) {
  // Email and password alone identify the user here, so no platform bearer is sent.
  return UserCall(std::string(protocol::DB_SIGN_IN),
                  protocol::ToJson(protocol::DbCredentialsRequest{std::move(email), std::move(password)}).dump(), {});
}

std::shared_ptr<OnlineCall<DbUser>> ServerDbAuth::SignInWithPlatformSession(std::string email) {
  // The platform bearer takes the place of the password, which is sent empty.
  return UserCall(std::string(protocol::DB_EXCHANGE), protocol::ToJson(protocol::DbCredentialsRequest{std::move(email), ""}).dump(),
                  _platform.bearer());
}

std::shared_ptr<OnlineCompletion> ServerDbAuth::UpdateDisplayName(std::string name) {
  auto call = std::make_shared<OnlineCompletion>();
  if (!_user) {
    call->Fail(NoUser());
    return call;
  }
  HttpCallSpec callSpec;
  callSpec.method = "POST";
  callSpec.url = _url + std::string(protocol::DB_PROFILE);
  callSpec.bearer = _idToken;
  callSpec.body = protocol::ToJson(protocol::DbProfileRequest{name}).dump();
  _transport.Send(callSpec, [this, alive = std::weak_ptr<bool>(_alive), call](HttpAnswer answer) {
    if (alive.expired()) return;
    if (!answer.ok()) return call->Fail(answer.ToError());
    const auto res = protocol::Parse<protocol::DbUserResponse>(answer.body);
    if (!res) return call->Fail(OnlineError{OnlineError::Kind::Request, "BAD_ANSWER", "malformed profile answer", 200});
    // The user may have changed while the request ran; the uid check keeps one user's name from
    // landing on another.
    if (_user && _user->uid == res->uid) _user->displayName = res->displayName;
    call->Succeed({});
  });
  return call;
}

std::shared_ptr<OnlineCompletion> ServerDbAuth::DeleteUser() {
  auto call = std::make_shared<OnlineCompletion>();
  if (!_user) {
    call->Fail(NoUser());
    return call;
  }
  HttpCallSpec callSpec;
  callSpec.method = "DELETE";
  callSpec.url = _url + std::string(protocol::DB_USER);
  callSpec.bearer = _idToken;
  _transport.Send(callSpec, [this, alive = std::weak_ptr<bool>(_alive), call](HttpAnswer answer) {
    if (alive.expired()) return;
    if (!answer.ok()) return call->Fail(answer.ToError());
    // Cleared only after the server agreed; a failed delete leaves the user and token as they
    // were.
    SetUser(std::nullopt, {});
    call->Succeed({});
  });
  return call;
}

}  // namespace vestrel::platform
