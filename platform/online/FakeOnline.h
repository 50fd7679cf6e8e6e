#pragma once

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/online/IDbAuth.h"
#include "platform/online/IPlatformAuth.h"
#include "platform/online/IPlayerAccount.h"
#include "platform/online/MainThreadQueue.h"

namespace vestrel::platform {

// In-process stand-ins of the online services for unit tests. Every call completes on the given
// queue's next pump, like the real clients; FailNext makes the next call of an operation fail
// with the given error (several queue up, in order), and `calls` records each operation's name.

class FakePlatformAuth final : public IPlatformAuth {
public:
  explicit FakePlatformAuth(MainThreadQueue& queue) : _queue(queue) {}

  ServicesState state() const override { return _state; }
  std::shared_ptr<OnlineCompletion> Initialize() override;
  bool isSignedIn() const override { return _signedIn; }
  std::string playerId() const override { return _playerId; }
  bool sessionTokenExists() const override { return !sessionToken.empty(); }
  std::string linkedAccountId() const override { return _signedIn ? _linkedAccountId : std::string(); }
  std::string bearer() const override { return _signedIn ? "fake-bearer-" + _playerId : std::string(); }
  std::shared_ptr<OnlineCompletion> SignInAnonymously() override;
  std::shared_ptr<OnlineCompletion> SignInWithPlayerAccount(std::string accessToken) override;
  std::shared_ptr<OnlineCompletion> LinkWithPlayerAccount(std::string accessToken) override;
  std::shared_ptr<OnlineCompletion> DeleteAccount() override;
  void SignOut(bool keepCredentials) override;

  // Operations: "Initialize", "SignInAnonymously", "SignInWithPlayerAccount", "LinkWithPlayerAccount",
  // "DeleteAccount".
  void FailNext(const std::string& operation, OnlineError error) { _failures[operation].push_back(std::move(error)); }

  std::string sessionToken;  // the stored guest token; a guest sign-in without one makes a new guest
  // Player-account access token -> the account and the player it is linked to ("" when none).
  std::map<std::string, std::string> accountOfToken;
  std::map<std::string, std::string> playerOfAccount;
  std::vector<std::string> calls;
  std::vector<std::string> deletedPlayers;
  int nextPlayer = 1;

private:
  std::shared_ptr<OnlineCompletion> Complete(const std::string& operation, std::function<std::optional<OnlineError>()> work);

  MainThreadQueue& _queue;
  ServicesState _state = ServicesState::Uninitialized;
  bool _signedIn = false;
  std::string _playerId;
  std::string _linkedAccountId;
  std::map<std::string, std::string> _playerOfSession;
  std::map<std::string, std::deque<OnlineError>> _failures;
};

class FakePlayerAccount final : public IPlayerAccount {
public:
  explicit FakePlayerAccount(MainThreadQueue& queue) : _queue(queue) {}

  std::string accessToken() const override { return token; }
  bool StartSignIn() override {
    ++pagesOpened;
    return true;
  }
  void SignOut() override { token.clear(); }
  // The player finished the page: the token is set and, on the next pump, `signedIn` is raised.
  void CompletePage(std::string accessToken);

  std::string token;
  int pagesOpened = 0;

private:
  MainThreadQueue& _queue;
};

class FakeDbAuth final : public IDbAuth {
public:
  FakeDbAuth(MainThreadQueue& queue, const IPlatformAuth& platform) : _queue(queue), _platform(platform) {}

  std::optional<DbUser> currentUser() const override { return _current; }
  std::shared_ptr<OnlineCall<DbUser>> CreateUser(std::string email, std::string password) override;
  std::shared_ptr<OnlineCall<DbUser>> SignIn(std::string email, std::string password) override;
  std::shared_ptr<OnlineCall<DbUser>> SignInWithPlatformSession(std::string email) override;
  std::shared_ptr<OnlineCompletion> UpdateDisplayName(std::string name) override;
  std::shared_ptr<OnlineCompletion> DeleteUser() override;

  // Operations: "CreateUser", "SignIn", "SignInWithPlatformSession", "UpdateDisplayName", "DeleteUser".
  void FailNext(const std::string& operation, OnlineError error) { _failures[operation].push_back(std::move(error)); }

  struct Account {
    DbUser user;
    std::string password;
    std::string playerId;
  };
  std::map<std::string, Account> accounts;  // by e-mail
  std::vector<std::string> calls;

private:
  std::optional<OnlineError> TakeFailure(const std::string& operation);
  void SetCurrent(std::optional<DbUser> user);

  MainThreadQueue& _queue;
  const IPlatformAuth& _platform;
  std::optional<DbUser> _current;
  std::map<std::string, std::deque<OnlineError>> _failures;
  int _nextUid = 1;
};

}  // namespace vestrel::platform
