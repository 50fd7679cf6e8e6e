/*
 * Signs the player in to a hosted-database user and sees that the user has a display name.
 * Initialize is the entry point: it attaches the service, signs up when the save holds no e-mail
 * or signs in when it does, then fills in an empty display name. Successful sign-up, sign-in and
 * deletion call AuthStateChanged, which copies the service's current user into the static snapshot
 * read by userID and user. A failed online call is logged and ends its routine without a throw, so
 * success shows in the snapshot and not in a return value.
 */
#include "game/accounts/DatabaseLoginManager.h"

#include <stdexcept>

#include <spdlog/spdlog.h>

#include "game/accounts/AuthenticationManager.h"
#include "game/accounts/DatabasePasswordSeal.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/SaveObject.h"
#include "platform/online/SecureRandom.h"
#include "protocol/ErrorCode.h"
#include "protocol/Routes.h"

namespace vestrel {

static_assert(DatabaseLoginManager::DOMAIN_NAME == protocol::DB_MAIL_DOMAIN);
// 26 letters, 10 digits and 4 signs make 40; the count is the bound GeneratePassword draws its
// index below.
static_assert(DatabaseLoginManager::PASSWORD_CHARACTERS.size() == 40);

namespace {

platform::IDbAuth* s_auth = nullptr;
// A snapshot of the service's user, empty while nobody is signed in. Code that runs after a
// co_await has to test it again, since a state change may have replaced it meanwhile.
std::optional<platform::DbUser> s_user;

}  // namespace

engine::Event<> DatabaseLoginManager::DisplayNameUpdated;

void DatabaseLoginManager::ResetStatics() {
  // The address of s_auth serves only as the listener's key, the same one InitializeDatabase adds
  // under. The removal has to come before the pointer is cleared, or the service would keep
  // calling the listener.
  if (s_auth) s_auth->stateChanged.Remove(&s_auth);
  s_auth = nullptr;
  s_user.reset();
  DisplayNameUpdated = {};
}

DatabaseLoginManager::DatabaseLoginManager(platform::IDbAuth* auth, const AuthenticationManager* authentication)
    : _authentication(authentication), _pendingAuth(auth) {}

std::string DatabaseLoginManager::userID() {
  if (!s_user || s_user->uid.empty()) throw std::runtime_error("no database user is signed in");
  return s_user->uid;
}

const std::optional<platform::DbUser>& DatabaseLoginManager::user() { return s_user; }

void DatabaseLoginManager::InitializeDatabase(platform::IDbAuth* auth) {
  if (s_auth) s_auth->stateChanged.Remove(&s_auth);
  s_auth = auth;
  // The database keeps no offline copy here: every read and write goes to the server.
  if (s_auth) s_auth->stateChanged.Add(&s_auth, [] { AuthStateChanged(); });
}

// Runs both as the service's listener and directly after a successful call, so it may run twice
// for one change. The second run finds the same uid and only refreshes the record, without logging
// again.
void DatabaseLoginManager::AuthStateChanged() {
  if (!s_auth) return;
  const auto current = s_auth->currentUser();
  // Two absent users count as the same. The uids are compared only when both sides hold a user,
  // because the first test has already ruled out one present and one absent.
  const bool same = current.has_value() == s_user.has_value() && (!current || current->uid == s_user->uid);
  if (same) {
    s_user = current;
    return;
  }
  const bool signedIn = current.has_value();
  // Logged before the snapshot is overwritten, while the old uid is still there to print.
  if (!signedIn && s_user) spdlog::info("database user signed out: {}", s_user->uid);
  s_user = current;
  if (signedIn) spdlog::info("database user signed in: {}", s_user->uid);
}

std::optional<std::string> DatabaseLoginManager::GeneratePassword() {
  std::string password;
  for (int i = 0; i < PASSWORD_LENGTH; ++i) {
    const auto index = platform::SecureRandom::Below(static_cast<std::uint32_t>(PASSWORD_CHARACTERS.size()));
    // One failed draw gives up the whole password, so a shorter or weaker one is never returned.
    if (!index) return std::nullopt;
    password.push_back(PASSWORD_CHARACTERS[*index]);
  }
  return password;
}

bool DatabaseLoginManager::IsGeneratedPassword(std::string_view password) {
  return password.size() == static_cast<std::size_t>(PASSWORD_LENGTH) &&
         password.find_first_not_of(PASSWORD_CHARACTERS) == std::string_view::npos;
}

engine::Routine DatabaseLoginManager::Initialize() {
  // A service attached earlier is kept; the one given to the constructor is used only when there
  // is none yet.
  if (!s_auth) InitializeDatabase(_pendingAuth);
  if (!s_auth) co_return;
  if (!s_user || s_user->uid.empty()) {
    if (SaveMaster::appAndDeviceData().databaseLoginEmail().empty()) {
      co_await SignUpNewUser();
    } else {
      co_await SignInExistingUser();
    }
  }
  // Reached after a failed login too. SetNewDisplayName then finds no user and leaves the saved
  // name empty, so the next Initialize tries again.
  if (SaveMaster::arenaData().playerDisplayName().empty()) co_await SetRandomDisplayName();
}

// The strings are taken by value so that the coroutine owns them while it is suspended. The flag
// belongs to the caller, which must stay alive until this routine ends, and it is set only after
// the credentials are stored.
engine::Routine DatabaseLoginManager::IE_Create(std::string email, std::string password, bool randomSuffix, bool* created) {
  auto call = s_auth->CreateUser(email, password);
  co_await call;
  if (!call->succeeded()) {
    spdlog::error("database user creation failed: {}", call->error()->code);
    co_return;
  }
  const auto& user = call->result();
  spdlog::info("{} database user {} ({})", randomSuffix ? "new random" : "new", user.uid, user.displayName);
  const auto sealed = DatabasePasswordSeal::Seal(password);
  if (!sealed) {
    // Without a device key the password stays unstored; the next login signs in through the
    // platform session instead.
    SaveMaster::appAndDeviceData().SetDatabaseLoginEmailAndPassword(email, "");
  } else {
    SaveMaster::appAndDeviceData().SetDatabaseLoginEmailAndPassword(email, *sealed);
  }
  // Updates the snapshot without waiting for the service's event, so the display name step in
  // Initialize already finds the user.
  AuthStateChanged();
  *created = true;
}

engine::Routine DatabaseLoginManager::SignUpNewUser() {
  const std::string playerId = _authentication ? _authentication->GetPlayerID() : std::string();
  if (playerId.empty()) {
    spdlog::error("no platform player id: no database user can be created");
    co_return;
  }
  const auto password = GeneratePassword();
  if (!password) {
    spdlog::error("no random source: no database user can be created");
    co_return;
  }
  bool created = false;
  co_await IE_Create(playerId + std::string(DOMAIN_NAME), *password, false, &created);
  if (created) co_return;
  // An e-mail taken already (a user made before this save): one more try under a random suffix.
  auto suffix = platform::SecureRandom::Below(UINT32_MAX);
  if (!suffix) co_return;
  // Shifts the draw into the signed 32-bit range: 0 gives -2147483648 and 2147483648 gives 0. The
  // sum is made in 64 bits because the draw alone can exceed a 32-bit int.
  const auto value = static_cast<std::int64_t>(*suffix) + INT32_MIN;
  co_await IE_Create(playerId + "_" + std::to_string(value) + std::string(DOMAIN_NAME), *password, true, &created);
}

engine::Routine DatabaseLoginManager::SignInExistingUser() {
  auto& record = SaveMaster::appAndDeviceData();
  const std::string email = record.databaseLoginEmail();
  const std::string stored = record.databaseLoginPassword();
  const auto password = DatabasePasswordSeal::Open(stored);
  // The empty password IE_Create stores without a device key opens as none, and a text that is not
  // 25 characters of the alphabet is refused here; both go on to the platform session. A password
  // that passes but is rejected by the service ends the routine below instead.
  if (password && IsGeneratedPassword(*password)) {
    auto call = s_auth->SignIn(email, *password);
    co_await call;
    if (call->succeeded()) {
      spdlog::info("database user signed in: {} ({})", call->result().uid, call->result().displayName);
      // A password an older save kept in the clear is sealed from now on.
      if (!DatabasePasswordSeal::IsSealed(stored))
        if (const auto sealed = DatabasePasswordSeal::Seal(*password))
          record.SetDatabaseLoginEmailAndPassword(email, *sealed);
      AuthStateChanged();
      co_return;
    }
    spdlog::error("database sign-in failed: {}", call->error()->code);
    co_return;
  }
  // A password sealed on another device (the cloud copy): the platform session vouches instead.
  auto call = s_auth->SignInWithPlatformSession(email);
  co_await call;
  if (!call->succeeded()) {
    spdlog::error("database sign-in through the platform session failed: {}", call->error()->code);
    co_return;
  }
  spdlog::info("database user signed in through the platform session: {}", call->result().uid);
  AuthStateChanged();
}

engine::Routine DatabaseLoginManager::SetNewDisplayName(std::string newName) {
  if (!s_auth || !s_user) {
    spdlog::error("display name not changed: no database user");
    co_return;
  }
  auto call = s_auth->UpdateDisplayName(newName);
  co_await call;
  if (!call->succeeded()) {
    spdlog::error("display name not changed: {}", call->error()->code);
    co_return;
  }
  // The user may have signed out during the wait, hence the second test. The snapshot and the save
  // take the name only after the service accepted it, and listeners are told last so that they
  // read the new one.
  if (s_user) s_user->displayName = newName;
  SaveMaster::arenaData().SetPlayerDisplayName(newName);
  DisplayNameUpdated.Invoke();
}

engine::Routine DatabaseLoginManager::SetRandomDisplayName() {
  // Draws 0 to 89998, so the names run from Player10000 to Player99998 and the number always has
  // five digits.
  const auto n = platform::SecureRandom::Below(99999 - 10000);
  if (!n) co_return;
  co_await SetNewDisplayName("Player" + std::to_string(10000 + *n));
}

engine::Routine DatabaseLoginManager::DeleteUser() {
  if (!s_auth || !s_auth->currentUser()) co_return;
  auto call = s_auth->DeleteUser();
  co_await call;
  if (call->succeeded()) {
    spdlog::info("User deleted successfully.");
    AuthStateChanged();
  } else {
    spdlog::error("DeleteAsync encountered an error: {}", call->error()->message);
  }
}

}  // namespace vestrel
