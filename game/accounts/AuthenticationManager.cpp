/*
 * Drives sign-in as a chain of coroutines, where most online steps run inside a wrapper that turns
 * exceptions into log lines. Connectivity changes, the sign-in page, deep links and regained focus
 * are the ways in, and busy flags keep overlapping triggers from running the same work twice.
 * Sign-in paths end in one shared tail that settles which save is kept before the database login.
 * That tail can pause for the player, and the cloud popup ends the pause through a callback set in
 * Start.
 */
#include "game/accounts/AuthenticationManager.h"

#include <exception>

#include <spdlog/spdlog.h>

#include "game/accounts/CloudLoadDisplay.h"
#include "game/accounts/DatabaseLoginManager.h"
#include "game/accounts/OnlineFailure.h"
#include "game/localisation/LocalisationSystem.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/SaveObject.h"
#include "game/utilities/TimeSystem.h"
#include "engine/core/Engine.h"
#include "platform/cloud/CloudCall.h"
#include "platform/online/IPlatformAuth.h"
#include "platform/online/IPlayerAccount.h"
#include "protocol/ErrorCode.h"

namespace vestrel {

namespace {

AuthenticationManager* s_instance = nullptr;

// Shows the key itself when the table has no text for it.
std::string Localised(const char* key) { return LocalisationSystem::GetLocalisedValue(key).value_or(key); }

}  // namespace

engine::Callback<> AuthenticationManager::AuthActionStarted;
engine::Callback<> AuthenticationManager::AuthActionFinished;
engine::Callback<SaveObject&> AuthenticationManager::CloudDataFound;
engine::Event<const std::string&, const std::string&, bool> AuthenticationManager::MessageSent;

void AuthenticationManager::ResetStatics() {
  AuthActionStarted = nullptr;
  AuthActionFinished = nullptr;
  CloudDataFound = nullptr;
  MessageSent = {};
  s_instance = nullptr;
}

AuthenticationManager::AuthenticationManager(OnlineServices services, DatabaseLoginManager* databaseLoginManager,
                                             std::function<bool()> isOnline)
    : _services(services), _databaseLoginManager(databaseLoginManager), _isOnline(std::move(isOnline)) {
  // An empty function would throw when called, so the game clock's state is the fallback.
  if (!_isOnline) _isOnline = [] { return TimeSystem::isOnline(); };
}

AuthenticationManager::~AuthenticationManager() {
  // Cleared only when it still points here, so destroying an older component leaves a newer
  // instance registered.
  if (s_instance == this) s_instance = nullptr;
}

AuthenticationManager* AuthenticationManager::instance() { return s_instance; }

// The callbacks are in place before the first attempt, so a later return of the connection tries
// again.
void AuthenticationManager::Start() {
  s_instance = this;
  _connectivityToken = TimeSystem::ConnectivityStatusUpdated.Add(this, [this] { TryToInitialize(); });
  CloudLoadDisplay::ChoiceMade = [this] { CloudLoadChoiceMade(); };
  TryToInitialize();
}

void AuthenticationManager::OnDestroy() {
  TimeSystem::ConnectivityStatusUpdated.Remove(this);
  // Expires the weak pointers held by the page listener and the deletion callback, which then
  // return without touching this object.
  _alive.reset();
  if (s_instance == this) s_instance = nullptr;
}

// False without an auth service or before it is initialised, so callers need no null check of
// their own.
bool AuthenticationManager::IsSignedIn() const {
  const auto* auth = _services.auth;
  return auth && auth->state() == platform::IPlatformAuth::ServicesState::Initialized && auth->isSignedIn();
}

std::string AuthenticationManager::GetPlayerID() const {
  const auto* auth = _services.auth;
  if (!auth || auth->state() != platform::IPlatformAuth::ServicesState::Initialized) return {};
  return auth->playerId();
}

bool AuthenticationManager::AccountIsLinked() const {
  const auto* auth = _services.auth;
  return auth && auth->state() == platform::IPlatformAuth::ServicesState::Initialized && !auth->linkedAccountId().empty();
}

// Pairs can nest: a start-up sign-in raises AuthActionStarted again inside the pair opened by
// TryToInitialize. A listener can therefore get a finish while the outer step is still running.
engine::Routine AuthenticationManager::TryCatchAuthenticationAction(engine::Routine action) {
  AuthActionStarted.Invoke();
  try {
    co_await std::move(action);
  } catch (const std::exception& e) {
    spdlog::error("online step failed: {}", e.what());
  } catch (...) {
    spdlog::error("online step failed");
  }
  AuthActionFinished.Invoke();
}

void AuthenticationManager::TryToInitialize() {
  if (!_isOnline()) return;
  StartRoutine(TryCatchAuthenticationAction(TryToInitializeTask()));
}

// Needs a non-null auth service, which TryToInitializeTask checks first. A failed call becomes an
// exception here, for the wrapper further up to log.
engine::Routine AuthenticationManager::IE_Initialize() {
  auto call = _services.auth->Initialize();
  co_await call;
  ThrowIfFailed(call);
}

// May run many times, once per connectivity update, so each step tests whether it is still needed.
engine::Routine AuthenticationManager::TryToInitializeTask() {
  auto* auth = _services.auth;
  if (!auth) co_return;
  if (auth->state() == platform::IPlatformAuth::ServicesState::Uninitialized) co_await IE_Initialize();
  if (auth->state() == platform::IPlatformAuth::ServicesState::Initialized && _services.playerAccount &&
      !_subscribedToPage) {
    // Once: further runs would only add listeners that end at once on the busy guard.
    _subscribedToPage = true;
    _services.playerAccount->signedIn.Add(this, [this, alive = std::weak_ptr<bool>(_alive)] {
      if (!alive.expired()) SignInWithPlayerAccount();
    });
  }
  // Only a device that already holds a session token is signed in without being asked.
  if (auth->sessionTokenExists() && !IsSignedIn()) co_await SignInAnonymouslyAsync();
}

engine::Routine AuthenticationManager::IE_AnonymousSignIn() {
  auto call = _services.auth->SignInAnonymously();
  co_await call;
  ThrowIfFailed(call);
}

// The wrapper swallows a refused sign-in, so the tail runs after a failure as well.
engine::Routine AuthenticationManager::SignInAnonymouslyAsync() {
  if (IsSignedIn()) co_return;
  co_await TryCatchAuthenticationAction(IE_AnonymousSignIn());
  co_await IE_SignInTail();
}

// Each step has its own wrapper, so a failed cloud load does not stop the database login. The
// order matters: the player's choice may replace the local save, and the linked flag must be
// written to the save that remains.
engine::Routine AuthenticationManager::IE_SignInTail() {
  co_await TryCatchAuthenticationAction(LoadAndSyncCloudData());
  if (_awaitingCloudLoadChoice) co_await TryCatchAuthenticationAction(AwaitCloudLoadChoice());
  if (_databaseLoginManager) co_await TryCatchAuthenticationAction(_databaseLoginManager->Initialize());
  if (AccountIsLinked()) {
    SaveMaster::localSaveObject().appAndDeviceData.SetAccountIsLinked();
  }
}

engine::Routine AuthenticationManager::IE_OpenSignInPage() {
  if (!_services.playerAccount || !_services.playerAccount->StartSignIn())
    throw OnlineFailure(platform::OnlineError{platform::OnlineError::Kind::Request, "NO_PAGE", "the sign-in page could not be opened", 0});
  co_return;
}

void AuthenticationManager::StartPlayerAccountSignIn() {
  if (IsSignedIn()) return;
  StartRoutine(TryCatchAuthenticationAction(IE_OpenSignInPage()));
}

void AuthenticationManager::SignInWithPlayerAccount() { StartRoutine(IE_SignInWithPlayerAccount()); }

engine::Routine AuthenticationManager::IE_PlatformSignInWithAccessToken() {
  auto call = _services.auth->SignInWithPlayerAccount(_services.playerAccount->accessToken());
  co_await call;
  ThrowIfFailed(call);
}

// The busy flag is held through the whole tail, including any wait for the cloud choice. Deep
// links, polling and the page's event can all arrive for one sign-in, and the later ones end here.
engine::Routine AuthenticationManager::IE_SignInWithPlayerAccount() {
  if (AccountIsLinked() || _accountSignInBusy) co_return;
  _accountSignInBusy = true;
  // A destructor clears the flag, so it is released on every way out, exceptions included.
  struct ClearBusy {
    bool& flag;
    ~ClearBusy() { flag = false; }
  } clear{_accountSignInBusy};
  if (_linkingExpected) {
    // Consumed before the attempt, so a failed link does not turn the next page sign-in into
    // another link.
    _linkingExpected = false;
    co_await TryCatchAuthenticationAction(LinkPlayerAccount());
  } else {
    co_await TryCatchAuthenticationAction(IE_PlatformSignInWithAccessToken());
  }
  co_await IE_SignInTail();
}

// Only opens the page. The link itself happens when the page reports back and
// IE_SignInWithPlayerAccount finds the expectation set.
engine::Routine AuthenticationManager::StartLinkWithPlayerAccount() {
  _linkingExpected = true;
  co_await TryToInitializeTask();
  co_await TryCatchAuthenticationAction(IE_OpenSignInPage());
}

// Static, so it works through the registered instance and does nothing when there is none. A
// refusal is reported to the player through MessageSent and not thrown, so the wrapper logs
// nothing for it.
engine::Routine AuthenticationManager::LinkPlayerAccount() {
  auto* self = s_instance;
  if (!self || !self->_services.auth || !self->_services.playerAccount) co_return;
  auto call = self->_services.auth->LinkWithPlayerAccount(self->_services.playerAccount->accessToken());
  co_await call;
  if (call->succeeded()) {
    MessageSent.Invoke(Localised("id_success"), Localised("id_link_is_successful"), true);
    co_return;
  }
  const auto& error = *call->error();
  if (error.Is(protocol::ErrorCode::ALREADY_LINKED)) {
    MessageSent.Invoke(Localised("id_failed"), Localised("id_user_already_linked"), false);
  } else {
    // Another refusal, or a request that failed: the error's own text.
    MessageSent.Invoke(Localised("id_failed"), error.message.empty() ? error.code : error.message, false);
  }
}

// The link's contents are not read; its arrival is only a cue to look for an access token.
void AuthenticationManager::OnDeepLink(const std::string&) {
  if (_services.playerAccount && !_services.playerAccount->accessToken().empty()) SignInWithPlayerAccount();
}

void AuthenticationManager::OnApplicationFocus(bool focus) {
  if (focus && !IsSignedIn()) StartRoutine(PollForAccessToken());
}

// Checks at once and then every half second. With 0.5 and 10.0 that makes 20 checks, the last at
// 9.5 s, since the final wait returns without looking again. Real time is used, so the game's time
// scale does not stretch the limit.
engine::Routine AuthenticationManager::PollForAccessToken() {
  if (_pollingBusy) co_return;
  _pollingBusy = true;
  struct ClearBusy {
    bool& flag;
    ~ClearBusy() { flag = false; }
  } clear{_pollingBusy};
  double elapsed = 0.0;
  while (true) {
    if (IsSignedIn()) co_return;
    if (_services.playerAccount && !_services.playerAccount->accessToken().empty()) {
      SignInWithPlayerAccount();
      co_return;
    }
    co_await engine::WaitForSecondsRealtime(POLL_INTERVAL);
    elapsed += POLL_INTERVAL;
    if (elapsed >= POLL_TIMEOUT) co_return;
  }
}

void AuthenticationManager::SignOut() {
  if (_services.playerAccount) _services.playerAccount->SignOut();
  if (_services.auth) _services.auth->SignOut(true);
}

std::shared_ptr<platform::OnlineCompletion> AuthenticationManager::DeleteAccount() {
  if (_services.auth == nullptr) {
    // Returns an already failed call in place of null, so the caller handles one kind of result.
    auto call = std::make_shared<platform::OnlineCompletion>();
    call->Fail(platform::OnlineError{platform::OnlineError::Kind::Request, "NO_SERVICES", "no online services", 0});
    return call;
  }
  auto call = _services.auth->DeleteAccount();
  call->completed.Add([this, alive = std::weak_ptr<bool>(_alive)](platform::OnlineCompletion& done) {
    if (alive.expired()) return;
    if (!done.succeeded()) {
      spdlog::error("the account could not be deleted: {}", done.error() ? done.error()->message : std::string("?"));
      return;
    }
    spdlog::info("the account and everything it owned on the server were deleted");
    if (_services.playerAccount) _services.playerAccount->SignOut();
  });
  return call;
}

engine::Routine AuthenticationManager::LoadAndSyncCloudData() {
  auto call = SaveMaster::LoadFromCloud();
  co_await call;
  SaveObject* cloud = call->succeeded() ? call->result() : nullptr;
  // A cloud save without a finished tutorial part holds nothing worth offering.
  if (!cloud || cloud->playerData.tutorialPartsCompleted() < 1) co_return;
  SaveObject& local = SaveMaster::localSaveObject();
  // The reverse case: the local game has no finished tutorial part, so the cloud save is taken
  // without asking.
  if (local.playerData.tutorialPartsCompleted() == 0) {
    SaveMaster::OverwriteLocalDataWithCloudData();
    spdlog::info("cloud save taken over a fresh local game");
    co_return;
  }
  // The same player with local counters at least as high keeps the local save silently. Local 120
  // cards and 50 gold against cloud 100 and 50 passes; with 40 local gold the player is asked.
  if (cloud->appAndDeviceData.playerID() == local.appAndDeviceData.playerID() &&
      local.statisticsData.cardsPlayed() >= cloud->statisticsData.cardsPlayed() &&
      local.statisticsData.goldSpent() >= cloud->statisticsData.goldSpent())
    co_return;
  // Set before the listener runs: an answer given during the call clears it, and setting it
  // afterwards would undo that answer.
  _awaitingCloudLoadChoice = true;
  // Offered where the player is: the login screen's listener, else a cloud popup of this scene.
  _choiceShown = CloudDataFound.Invoke(*cloud);
  if (!_choiceShown) {
    if (auto* display = CloudLoadDisplay::current()) {
      display->Show(*cloud);
      _choiceShown = true;
    }
  }
}

// Once the choice is on screen the wait has no limit; the timeout adds up only frames in which
// nobody has seen it. Unscaled time keeps it counting while the game is paused.
engine::Routine AuthenticationManager::AwaitCloudLoadChoice() {
  double unseen = 0.0;
  while (_awaitingCloudLoadChoice) {
    co_await engine::NextFrame{};
    if (_choiceShown) continue;
    // Nobody was shown the choice: the local save stays once the player had time to open the
    // cloud popup from the settings.
    if (auto* display = CloudLoadDisplay::current(); display && display->isShown()) {
      _choiceShown = true;
      continue;
    }
    unseen += engine().time().unscaledDeltaTime();
    if (unseen >= UNSEEN_CHOICE_TIMEOUT) {
      spdlog::warn("cloud save choice not made in {} s; keeping the local save", UNSEEN_CHOICE_TIMEOUT);
      _awaitingCloudLoadChoice = false;
    }
  }
  // Reset for the next sign-in, which may find another scene with no popup.
  _choiceShown = false;
}

void AuthenticationManager::CloudLoadChoiceMade() { _awaitingCloudLoadChoice = false; }

}  // namespace vestrel
