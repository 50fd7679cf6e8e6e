/*
 * Imitates platform sign-in, the player-account page and the database's user accounts in memory.
 * Failures are taken when a call is made, while credentials and state are checked when the queue
 * runs its step. The platform calls share Complete for this; the database calls combine
 * TakeFailure with a posted step of their own. CreateUser and SignInWithPlatformSession read the
 * platform's current player, so a platform sign-in must have completed before their steps run.
 */
#include "platform/online/FakeOnline.h"

#include "protocol/DisplayName.h"
#include "protocol/ErrorCode.h"
#include "protocol/Routes.h"

namespace vestrel::platform {

namespace {

// Refusals built here all carry status 400, so the code is what tells them apart.
OnlineError AuthError(std::string_view code, std::string message) {
  return OnlineError{OnlineError::Kind::Auth, std::string(code), std::move(message), 400};
}

}  // namespace

std::shared_ptr<OnlineCompletion> FakePlatformAuth::Complete(const std::string& operation,
                                                             std::function<std::optional<OnlineError>()> work) {
  calls.push_back(operation);
  auto call = std::make_shared<OnlineCompletion>();
  std::optional<OnlineError> failure;
  if (auto& queued = _failures[operation]; !queued.empty()) {
    failure = queued.front();
    queued.pop_front();
  }
  // State changes belong inside work: it runs on the pump, and not at all when a failure was
  // queued.
  _queue.Post([call, failure, work = std::move(work)] {
    if (failure) return call->Fail(*failure);
    if (auto error = work()) return call->Fail(*error);
    call->Succeed({});
  });
  return call;
}

std::shared_ptr<OnlineCompletion> FakePlatformAuth::Initialize() {
  // A repeated call on an initialized service keeps the state at Initialized while it is pending.
  if (_state != ServicesState::Initialized) _state = ServicesState::Initializing;
  auto call = Complete("Initialize", [this]() -> std::optional<OnlineError> {
    _state = ServicesState::Initialized;
    return std::nullopt;
  });
  // Only an injected failure can end this call badly. The handler then sets the state to
  // Uninitialized, so it does not stay at Initializing.
  call->completed.Add([this](OnlineCompletion& c) {
    if (!c.succeeded()) _state = ServicesState::Uninitialized;
  });
  return call;
}

std::shared_ptr<OnlineCompletion> FakePlatformAuth::SignInAnonymously() {
  return Complete("SignInAnonymously", [this]() -> std::optional<OnlineError> {
    // No token means a new player. Both strings use the same number and only the second advances
    // it: with nextPlayer at 3, session-3 maps to player-3 and the counter moves to 4.
    if (sessionToken.empty()) {
      sessionToken = "session-" + std::to_string(nextPlayer);
      _playerOfSession[sessionToken] = "player-" + std::to_string(nextPlayer++);
    }
    auto it = _playerOfSession.find(sessionToken);
    // A token not made above gets a player on first use and keeps it, so later sign-ins with it
    // return the same one.
    if (it == _playerOfSession.end())
      it = _playerOfSession.emplace(sessionToken, "player-" + std::to_string(nextPlayer++)).first;
    _playerId = it->second;
    // The table maps account to player, so the link is found by searching it backwards. Clearing
    // first keeps a previous player's link from surviving when the new player has none.
    _linkedAccountId.clear();
    for (const auto& [account, player] : playerOfAccount)
      if (player == _playerId) _linkedAccountId = account;
    _signedIn = true;
    return std::nullopt;
  });
}

std::shared_ptr<OnlineCompletion> FakePlatformAuth::SignInWithPlayerAccount(std::string accessToken) {
  return Complete("SignInWithPlayerAccount", [this, accessToken]() -> std::optional<OnlineError> {
    const auto it = accountOfToken.find(accessToken);
    if (it == accountOfToken.end()) return AuthError(protocol::ErrorCode::INVALID_ACCESS_TOKEN, "unknown access token");
    // operator[] adds an empty entry for an account seen for the first time, and DeleteAccount
    // leaves one behind; either way the account gets a new player. The token check comes first, so
    // an unknown token adds nothing.
    auto& player = playerOfAccount[it->second];
    if (player.empty()) player = "player-" + std::to_string(nextPlayer++);
    _playerId = player;
    _linkedAccountId = it->second;
    _signedIn = true;
    return std::nullopt;
  });
}

std::shared_ptr<OnlineCompletion> FakePlatformAuth::LinkWithPlayerAccount(std::string accessToken) {
  return Complete("LinkWithPlayerAccount", [this, accessToken]() -> std::optional<OnlineError> {
    if (!_signedIn) return AuthError(protocol::ErrorCode::UNAUTHORIZED, "not signed in");
    const auto it = accountOfToken.find(accessToken);
    if (it == accountOfToken.end()) return AuthError(protocol::ErrorCode::INVALID_ACCESS_TOKEN, "unknown access token");
    auto& player = playerOfAccount[it->second];
    // An empty entry is free to link, and linking again to the same player succeeds; only another
    // player's link is refused.
    if (!player.empty() && player != _playerId)
      return AuthError(protocol::ErrorCode::ALREADY_LINKED, "the player account is linked to another player");
    player = _playerId;
    _linkedAccountId = it->second;
    return std::nullopt;
  });
}

std::shared_ptr<OnlineCompletion> FakePlatformAuth::DeleteAccount() {
  return Complete("DeleteAccount", [this]() -> std::optional<OnlineError> {
    if (!_signedIn) return AuthError(protocol::ErrorCode::UNAUTHORIZED, "not signed in");
    deletedPlayers.push_back(_playerId);
    // Entries are blanked rather than erased, as an empty player means unlinked to the sign-in and
    // link steps. This must come before _playerId is cleared, or the comparison would no longer
    // find the player's accounts.
    for (auto& [account, player] : playerOfAccount) {
      if (player == _playerId) player.clear();
    }
    _signedIn = false;
    _playerId.clear();
    _linkedAccountId.clear();
    // Without a token, the next anonymous sign-in creates a new player instead of returning to the
    // deleted one.
    sessionToken.clear();
    return std::nullopt;
  });
}

void FakePlatformAuth::SignOut(bool keepCredentials) {
  calls.push_back("SignOut");
  // Takes effect at once, without the queue. The player id and linked account keep their values,
  // so check the signed-in flag rather than the id. With the token kept, the next anonymous
  // sign-in gives the same player again.
  _signedIn = false;
  if (!keepCredentials) sessionToken.clear();
}

void FakePlayerAccount::CompletePage(std::string accessToken) {
  // The token is stored before the event is posted, so signedIn handlers can read it.
  token = std::move(accessToken);
  _queue.Post([this] { signedIn.Invoke(); });
}

std::optional<OnlineError> FakeDbAuth::TakeFailure(const std::string& operation) {
  calls.push_back(operation);
  auto& queued = _failures[operation];
  if (queued.empty()) return std::nullopt;
  auto e = queued.front();
  queued.pop_front();
  return e;
}

void FakeDbAuth::SetCurrent(std::optional<DbUser> user) {
  // Only a change between user and no user, or of uid, counts: signing in again as the same user
  // raises nothing. The comparison needs the old value, so it precedes the assignment, and the
  // event follows it so that handlers see the new user.
  const bool changed = user.has_value() != _current.has_value() || (user && _current && user->uid != _current->uid);
  _current = std::move(user);
  if (changed) stateChanged.Invoke();
}

std::shared_ptr<OnlineCall<DbUser>> FakeDbAuth::CreateUser(std::string email, std::string password) {
  auto call = std::make_shared<OnlineCall<DbUser>>();
  auto failure = TakeFailure("CreateUser");
  _queue.Post([this, call, failure, email, password] {
    if (failure) return call->Fail(*failure);
    if (!_platform.isSignedIn()) return call->Fail(AuthError(protocol::ErrorCode::UNAUTHORIZED, "not signed in"));
    // rfind from position 0 can match only at the start, so this is a prefix test: for player-7
    // the e-mail must begin with player-7.
    if (email.rfind(_platform.playerId(), 0) != 0)
      return call->Fail(AuthError(protocol::ErrorCode::FORBIDDEN, "not this player's e-mail"));
    if (accounts.count(email)) return call->Fail(AuthError(protocol::ErrorCode::EMAIL_EXISTS, "e-mail taken"));
    DbUser user{"uid-" + std::to_string(_nextUid++), "", email};
    // Stored before SetCurrent, so a stateChanged handler already finds the account. The player id
    // kept with it is what SignInWithPlatformSession searches by.
    accounts[email] = Account{user, password, _platform.playerId()};
    SetCurrent(user);
    call->Succeed(user);
  });
  return call;
}

std::shared_ptr<OnlineCall<DbUser>> FakeDbAuth::SignIn(std::string email, std::string password) {
  auto call = std::make_shared<OnlineCall<DbUser>>();
  auto failure = TakeFailure("SignIn");
  _queue.Post([this, call, failure, email, password] {
    if (failure) return call->Fail(*failure);
    const auto it = accounts.find(email);
    // An unknown e-mail and a wrong password give the same error. No platform sign-in is required
    // here.
    if (it == accounts.end() || it->second.password != password)
      return call->Fail(AuthError(protocol::ErrorCode::INVALID_CREDENTIALS, "wrong e-mail or password"));
    SetCurrent(it->second.user);
    call->Succeed(it->second.user);
  });
  return call;
}

std::shared_ptr<OnlineCall<DbUser>> FakeDbAuth::SignInWithPlatformSession(std::string email) {
  auto call = std::make_shared<OnlineCall<DbUser>>();
  auto failure = TakeFailure("SignInWithPlatformSession");
  _queue.Post([this, call, failure, email] {
    if (failure) return call->Fail(*failure);
    if (!_platform.isSignedIn()) return call->Fail(AuthError(protocol::ErrorCode::UNAUTHORIZED, "not signed in"));
    const Account* found = nullptr;
    // The player's first account is a fallback that an exact e-mail match replaces, so an e-mail
    // matching none still yields that first one. With an empty e-mail every account of the player
    // replaces the last, and the final one in iteration order wins.
    for (const auto& [e, account] : accounts)
      if (account.playerId == _platform.playerId() && (email.empty() || e == email || !found)) found = &account;
    if (!found) return call->Fail(AuthError(protocol::ErrorCode::NO_DATABASE_USER, "no database user"));
    SetCurrent(found->user);
    call->Succeed(found->user);
  });
  return call;
}

std::shared_ptr<OnlineCompletion> FakeDbAuth::UpdateDisplayName(std::string name) {
  auto call = std::make_shared<OnlineCompletion>();
  auto failure = TakeFailure("UpdateDisplayName");
  _queue.Post([this, call, failure, name] {
    if (failure) return call->Fail(*failure);
    if (!_current) return call->Fail(AuthError(protocol::ErrorCode::UNAUTHORIZED, "no user"));
    if (!protocol::IsValidDisplayName(name))
      return call->Fail(AuthError(protocol::ErrorCode::INVALID_DISPLAY_NAME, "bad display name"));
    // The current user is a copy of the stored one, so both are renamed; otherwise the next
    // sign-in would bring the old name back. The uid stays the same and stateChanged is not
    // raised.
    _current->displayName = name;
    for (auto& [e, account] : accounts)
      if (account.user.uid == _current->uid) account.user.displayName = name;
    call->Succeed({});
  });
  return call;
}

std::shared_ptr<OnlineCompletion> FakeDbAuth::DeleteUser() {
  auto call = std::make_shared<OnlineCompletion>();
  auto failure = TakeFailure("DeleteUser");
  _queue.Post([this, call, failure] {
    if (failure) return call->Fail(*failure);
    if (!_current) return call->Fail(AuthError(protocol::ErrorCode::UNAUTHORIZED, "no user"));
    // The predicate reads _current, so the accounts must go before SetCurrent empties it. The
    // platform sign-in is left as it is.
    std::erase_if(accounts, [&](const auto& kv) { return kv.second.user.uid == _current->uid; });
    SetCurrent(std::nullopt);
    call->Succeed({});
  });
  return call;
}

}  // namespace vestrel::platform
