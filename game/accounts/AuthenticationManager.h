#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/events/Callback.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "game/accounts/OnlineServices.h"
#include "platform/online/OnlineCall.h"

namespace vestrel {

class SaveObject;
class DatabaseLoginManager;

// The one accounts component, kept for the whole run: signs the player in on the game services
// (as a guest whose identity is the device's session token, or with a player account through the
// sign-in page), links a guest to a player account and signs out. After every sign-in it runs the
// same tail: the cloud-save check with, when needed, the wait for the player's choice, then the
// hosted-database login, then it records that the account is linked.
class AuthenticationManager : public engine::Component {
public:
  static constexpr double POLL_TIMEOUT = 10.0;
  static constexpr double POLL_INTERVAL = 0.5;
  // A cloud choice nobody is shown (no popup on this scene) keeps the local save after this long,
  // so the sign-in never waits for ever.
  static constexpr double UNSEEN_CHOICE_TIMEOUT = 30.0;

  // isOnline: the game clock's online state (TimeSystem::isOnline by default).
  AuthenticationManager(OnlineServices services, DatabaseLoginManager* databaseLoginManager,
                        std::function<bool()> isOnline = {});
  ~AuthenticationManager() override;

  static AuthenticationManager* instance();

  bool IsSignedIn() const;
  // The platform player id, or empty before the services are initialised.
  std::string GetPlayerID() const;
  bool AccountIsLinked() const;

  void TryToInitialize();
  engine::Routine TryToInitializeTask();
  engine::Routine SignInAnonymouslyAsync();
  void StartPlayerAccountSignIn();
  void SignInWithPlayerAccount();
  engine::Routine StartLinkWithPlayerAccount();
  static engine::Routine LinkPlayerAccount();
  void OnDeepLink(const std::string& url);
  void OnApplicationFocus(bool focus);
  engine::Routine PollForAccessToken();
  void SignOut();
  // Deletes the player on the server with everything it owns there (database users, arena
  // records, defence deck, cloud copy, redeemed codes) in one request, then signs out of the
  // player account here. A failure (offline, refused) leaves both sides as they were; the caller
  // resets the local save only after a success.
  std::shared_ptr<platform::OnlineCompletion> DeleteAccount();

  // Runs one online step: raises AuthActionStarted, awaits the step, logs and swallows any
  // failure, raises AuthActionFinished. Never fails itself.
  engine::Routine TryCatchAuthenticationAction(engine::Routine action);

  // The cloud-save choice.
  engine::Routine LoadAndSyncCloudData();
  engine::Routine AwaitCloudLoadChoice();
  void CloudLoadChoiceMade();

  bool awaitingCloudLoadChoice() const { return _awaitingCloudLoadChoice; }
  bool pollingBusy() const { return _pollingBusy; }
  bool accountSignInBusy() const { return _accountSignInBusy; }
  bool linkingExpected() const { return _linkingExpected; }
  const OnlineServices& services() const { return _services; }

  // One listener each (the login screen assigns them).
  static engine::Callback<> AuthActionStarted;
  static engine::Callback<> AuthActionFinished;
  static engine::Callback<SaveObject&> CloudDataFound;
  // (title, text, positive), already localised; several listeners.
  static engine::Event<const std::string&, const std::string&, bool> MessageSent;
  // Clears the statics (tests, a new run).
  static void ResetStatics();

protected:
  void Start() override;
  void OnDestroy() override;

private:
  engine::Routine IE_SignInWithPlayerAccount();
  engine::Routine IE_SignInTail();
  engine::Routine IE_PlatformSignInWithAccessToken();
  engine::Routine IE_Initialize();
  engine::Routine IE_AnonymousSignIn();
  engine::Routine IE_OpenSignInPage();

  OnlineServices _services;
  DatabaseLoginManager* _databaseLoginManager;
  std::function<bool()> _isOnline;
  bool _linkingExpected = false;
  bool _awaitingCloudLoadChoice = false;
  bool _choiceShown = false;
  bool _pollingBusy = false;
  bool _accountSignInBusy = false;
  bool _subscribedToPage = false;
  engine::EventToken _connectivityToken;
  // The page's listener outlives this component when the service does; it checks this first.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace vestrel
