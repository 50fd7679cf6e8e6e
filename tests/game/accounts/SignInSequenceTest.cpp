/*
 * Plays the sign-in sequence inside the test process, with auth, dbAuth and playerAccount as
 * scripted partners: FailNext queues an error for a named operation and calls records what was
 * asked. Make builds the managers, Run drives one task to its end, and harness advances frames for
 * work that goes on in the background. The database user lives in statics while the credentials
 * live in the save, so ResetStatics without touching the save plays a restart. Conditions such as
 * online or a session token are set before Make where they should shape the start-up.
 */
#include <regex>

#include "game/accounts/AccountsFixture.h"
#include "game/saving/data/SaveObject.h"
#include "game/utilities/TimeSystem.h"
#include "protocol/ErrorCode.h"

namespace vestrel::test {
namespace {

using platform::OnlineError;

// The service answered and said no: kind Auth, a specific code and status 400.
OnlineError Refused(std::string code) { return OnlineError{OnlineError::Kind::Auth, std::move(code), "refused", 400}; }
// No reply came at all: kind Request and status 0. The sequence has to cope with this as well as
// with a refusal.
OnlineError NoAnswer() { return OnlineError{OnlineError::Kind::Request, "NO_ANSWER", "no answer", 0}; }

class SignIn : public AccountsFixture {};

// One row of the table: the errors to queue, then the state expected after the sequence. A list
// may name the same operation twice, and each entry is then meant for one attempt.
struct FailingStep {
  const char* name;
  std::vector<std::pair<std::string, OnlineError>> platformFailures;
  std::vector<std::pair<std::string, OnlineError>> dbFailures;
  bool signedIn;
  bool userCreated;
  // True when the plain address was taken and the user was created under a second one with a
  // number in it.
  bool emailHasSuffix;
  bool nameSet;
};

// GoogleTest calls this to describe a row, so a failure shows the row's name instead of raw bytes.
void PrintTo(const FailingStep& c, std::ostream* os) { *os << c.name; }

class GuestSignInStep : public AccountsFixture, public ::testing::WithParamInterface<FailingStep> {};

// Each failing step is logged and the sequence carries on with the next one.
TEST_P(GuestSignInStep, FailsAndTheSequenceCarriesOn) {
  const FailingStep& c = GetParam();
  online = false;  // the sign-in starts from the test, not from the start-up
  Make();
  // The errors are in place before the first step runs, so the first call of each named operation
  // meets its error.
  for (const auto& [op, e] : c.platformFailures) auth.FailNext(op, e);
  for (const auto& [op, e] : c.dbFailures) dbAuth.FailNext(op, e);
  int namesUpdated = 0;
  DatabaseLoginManager::DisplayNameUpdated.Add([&] { ++namesUpdated; });
  // Run has to succeed even in the row where initialisation fails: the wrapper handles the error,
  // and the next step is still called.
  ASSERT_TRUE(Run(accounts->TryCatchAuthenticationAction(accounts->TryToInitializeTask())));
  ASSERT_TRUE(Run(accounts->SignInAnonymouslyAsync()));
  EXPECT_EQ(accounts->IsSignedIn(), c.signedIn);
  // One started-finished pair per wrapped step, failed or not.
  EXPECT_EQ(started, finished);
  // The count is the same in every row, so a failed guest sign-in does not skip the cloud check or
  // the database login.
  EXPECT_EQ(started, 4);  // initialisation, guest sign-in, cloud check, database login
  const auto& record = SaveMaster::appAndDeviceData();
  // The save and the running manager must agree: an e-mail is stored exactly when a database user
  // exists.
  EXPECT_EQ(!record.databaseLoginEmail().empty(), c.userCreated);
  EXPECT_EQ(DatabaseLoginManager::user().has_value(), c.userCreated);
  if (c.userCreated && !record.databaseLoginEmail().empty()) {
    // The plain form is player-1 before the @. The suffixed form adds an underscore and a number
    // that may be negative, such as player-1_-42.
    const std::regex form(c.emailHasSuffix ? "player-1_-?[0-9]+@players\\.vestrel\\.invalid"
                                           : "player-1@players\\.vestrel\\.invalid");
    EXPECT_TRUE(std::regex_match(record.databaseLoginEmail(), form)) << record.databaseLoginEmail();
    // Stored sealed, never as the password the database got.
    const auto& account = dbAuth.accounts.at(record.databaseLoginEmail());
    EXPECT_EQ(account.password.size(), 25u);
    // dbAuth holds the password as the database received it, so searching for it in the stored
    // value shows that the save does not contain it.
    EXPECT_EQ(record.databaseLoginPassword().find(account.password), std::string::npos);
    EXPECT_EQ(record.databaseLoginPassword().rfind("sealed1:", 0), 0u);
  }
  const std::string name = SaveMaster::arenaData().playerDisplayName();
  // The event must fire once when the name is set and not at all otherwise. In the "name refused"
  // row the user still exists, but the name stays empty and nobody is notified.
  if (c.nameSet) {
    EXPECT_TRUE(std::regex_match(name, std::regex("Player[1-9][0-9]{4}"))) << name;
    EXPECT_EQ(namesUpdated, 1);
  } else {
    EXPECT_EQ(name, "");
    EXPECT_EQ(namesUpdated, 0);
  }
}

// "first e-mail taken" queues one error, so the second attempt succeeds with a suffixed address.
// "both creations fail" queues two, one for each attempt, and ends signed in to the platform but
// without a database user.
INSTANTIATE_TEST_SUITE_P(
    Table, GuestSignInStep,
    ::testing::Values(
        FailingStep{"nothing fails", {}, {}, true, true, false, true},
        FailingStep{"initialisation fails", {{"Initialize", NoAnswer()}}, {}, false, false, false, false},
        FailingStep{"guest sign-in fails", {{"SignInAnonymously", NoAnswer()}}, {}, false, false, false, false},
        FailingStep{"first e-mail taken", {}, {{"CreateUser", Refused(std::string(protocol::ErrorCode::EMAIL_EXISTS))}}, true, true, true, true},
        FailingStep{"both creations fail", {}, {{"CreateUser", NoAnswer()}, {"CreateUser", NoAnswer()}}, true, false, false, false},
        FailingStep{"name refused", {}, {{"UpdateDisplayName", Refused("INVALID_DISPLAY_NAME")}}, true, true, false, false}));

// The first sign-in creates the user and fills the save, and two restarts follow. Comparing the
// whole call list with a single "SignIn" also rules out a creation or a name update.
TEST_F(SignIn, StoredCredentialsNeverCreateAUserEvenWhenTheSignInFails) {
  Make();
  ASSERT_TRUE(Run(accounts->TryCatchAuthenticationAction(accounts->TryToInitializeTask())));
  ASSERT_TRUE(Run(accounts->SignInAnonymouslyAsync()));
  const std::string email = SaveMaster::appAndDeviceData().databaseLoginEmail();
  ASSERT_FALSE(email.empty());
  // A restart: the database user is signed in with the stored e-mail and password.
  DatabaseLoginManager::ResetStatics();
  // Drops the calls of the first sign-in, so the comparison covers this restart alone.
  dbAuth.calls.clear();
  ASSERT_TRUE(Run(dbLogin->Initialize()));
  EXPECT_EQ(dbAuth.calls, std::vector<std::string>{"SignIn"});
  EXPECT_TRUE(DatabaseLoginManager::user().has_value());
  // And when that sign-in fails, nothing is created.
  DatabaseLoginManager::ResetStatics();
  dbAuth.calls.clear();
  dbAuth.FailNext("SignIn", NoAnswer());
  ASSERT_TRUE(Run(dbLogin->Initialize()));
  EXPECT_EQ(dbAuth.calls, std::vector<std::string>{"SignIn"});
  // The failed sign-in leaves the stored e-mail in place, so a later start can try it again.
  EXPECT_EQ(SaveMaster::appAndDeviceData().databaseLoginEmail(), email);
  // Without a user, asking for the id throws instead of returning an empty one, so callers must
  // check user() first.
  EXPECT_THROW(DatabaseLoginManager::userID(), std::runtime_error);
}

TEST_F(SignIn, APasswordFromAnotherDeviceOrAnOlderSaveStillSignsIn) {
  Make();
  ASSERT_TRUE(Run(accounts->TryCatchAuthenticationAction(accounts->TryToInitializeTask())));
  ASSERT_TRUE(Run(accounts->SignInAnonymouslyAsync()));
  const std::string email = SaveMaster::appAndDeviceData().databaseLoginEmail();
  // Taken from the database side, since the save holds only the sealed form.
  const std::string clear = dbAuth.accounts.at(email).password;
  // An older save kept the password in the clear: it signs in and is sealed from then on.
  SaveMaster::appAndDeviceData().SetDatabaseLoginEmailAndPassword(email, clear);
  // Forgets the signed-in user, so Initialize has to work from what the save now holds.
  DatabaseLoginManager::ResetStatics();
  ASSERT_TRUE(Run(dbLogin->Initialize()));
  EXPECT_TRUE(DatabaseLoginManager::user().has_value());
  EXPECT_EQ(SaveMaster::appAndDeviceData().databaseLoginPassword().rfind("sealed1:", 0), 0u);
  // A copy sealed by another device: this device's key cannot open it, the platform session vouches.
  SaveMaster::appAndDeviceData().SetDatabaseLoginEmailAndPassword(email, "sealed1:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=");
  DatabaseLoginManager::ResetStatics();
  dbAuth.calls.clear();
  ASSERT_TRUE(Run(dbLogin->Initialize()));
  // The platform session is the only call: no password sign-in is attempted with a value that
  // could not be opened.
  EXPECT_EQ(dbAuth.calls, std::vector<std::string>{"SignInWithPlatformSession"});
  EXPECT_EQ(DatabaseLoginManager::user()->email, email);
}

TEST_F(SignIn, AReturningGuestIsSignedInWhenTheGameComesOnlineAndKeepsItsId) {
  online = false;
  // A stored session token is what makes this a returning guest. The frames that follow show that
  // being offline holds the sign-in back.
  auth.sessionToken = "session-7";
  Make();
  harness.Frames(5);
  EXPECT_FALSE(accounts->IsSignedIn());
  online = true;
  // Changing the flag alone tells nobody. This event makes the manager look again and start the
  // sign-in.
  TimeSystem::ConnectivityStatusUpdated.Invoke();
  // Waits for the database user and not just for the platform sign-in, so the database login is
  // through before the test signs out.
  ASSERT_TRUE(harness.RunUntil([&] { return DatabaseLoginManager::user().has_value(); }, 5.0));
  const std::string id = accounts->GetPlayerID();
  EXPECT_FALSE(id.empty());
  // Signing out keeps the session token: the same guest comes back by itself.
  accounts->SignOut();
  EXPECT_FALSE(accounts->IsSignedIn());
  TimeSystem::ConnectivityStatusUpdated.Invoke();
  ASSERT_TRUE(harness.RunUntil([&] { return accounts->IsSignedIn(); }, 5.0));
  EXPECT_EQ(accounts->GetPlayerID(), id);
}

TEST_F(SignIn, AFirstTimePlayerStaysSignedOutUntilAButton) {
  Make();
  harness.Frames(10);
  EXPECT_FALSE(accounts->IsSignedIn());
  // Looks at the calls and not only at the state, so even an attempt that failed would be noticed.
  EXPECT_EQ(std::count(auth.calls.begin(), auth.calls.end(), "SignInAnonymously"), 0);
}

TEST_F(SignIn, LinkingAnAccountOfAnotherPlayerSaysSoAndLinksNothing) {
  // A token leads to an account and an account to its owner. acc-taken belongs to player-99, while
  // acc-mine has no owner and is free to link.
  auth.accountOfToken = {{"token-mine", "acc-mine"}, {"token-taken", "acc-taken"}};
  auth.playerOfAccount["acc-taken"] = "player-99";
  Make();
  std::vector<std::tuple<std::string, std::string, bool>> messages;
  AuthenticationManager::MessageSent.Add([&](const std::string& t, const std::string& x, bool p) { messages.emplace_back(t, x, p); });
  ASSERT_TRUE(Run(accounts->TryCatchAuthenticationAction(accounts->TryToInitializeTask())));
  ASSERT_TRUE(Run(accounts->SignInAnonymouslyAsync()));

  ASSERT_TRUE(Run(accounts->StartLinkWithPlayerAccount()));
  EXPECT_EQ(playerAccount.pagesOpened, 1);
  playerAccount.CompletePage("token-taken");
  // The page's result is handled over later frames. Waiting for the busy flag to clear as well
  // keeps the second attempt from starting while the first is still running.
  ASSERT_TRUE(harness.RunUntil([&] { return !messages.empty() && !accounts->accountSignInBusy(); }, 5.0));
  EXPECT_EQ(std::get<0>(messages[0]), "Failed");
  EXPECT_EQ(std::get<1>(messages[0]), "This player account is already linked to another player.");
  EXPECT_FALSE(std::get<2>(messages[0]));
  EXPECT_FALSE(SaveMaster::appAndDeviceData().accountIsLinked());

  ASSERT_TRUE(Run(accounts->StartLinkWithPlayerAccount()));
  playerAccount.CompletePage("token-mine");
  // The first message stays in the list, so the second attempt's answer is at index 1. Its flag is
  // true, where the refusal had false.
  ASSERT_TRUE(harness.RunUntil([&] { return messages.size() == 2 && !accounts->accountSignInBusy(); }, 5.0));
  EXPECT_TRUE(std::get<2>(messages[1]));
  EXPECT_TRUE(accounts->AccountIsLinked());
  EXPECT_TRUE(SaveMaster::appAndDeviceData().accountIsLinked());
}

TEST_F(SignIn, TwoSignedInEventsForOnePageStartOneSignIn) {
  auth.accountOfToken = {{"token", "acc"}};
  Make();
  // The start-up's initialisation subscribes to the page's event.
  harness.Frames(3);
  // Events sent before the manager has subscribed would be lost, so the test first makes sure that
  // initialisation is done.
  ASSERT_EQ(auth.state(), platform::IPlatformAuth::ServicesState::Initialized);
  // No frame runs between the two events, so the second arrives before the first sign-in could
  // finish.
  playerAccount.CompletePage("token");
  playerAccount.CompletePage("token");
  ASSERT_TRUE(harness.RunUntil([&] { return accounts->IsSignedIn() && !accounts->accountSignInBusy(); }, 5.0))
      << accounts->IsSignedIn() << accounts->accountSignInBusy() << ::testing::PrintToString(auth.calls);
  EXPECT_EQ(std::count(auth.calls.begin(), auth.calls.end(), "SignInWithPlayerAccount"), 1);
  // Already linked now: a later page return does not run it again.
  playerAccount.CompletePage("token");
  // Ten frames give a wrongly started sign-in time to show up in the calls before they are counted
  // again.
  harness.Frames(10);
  EXPECT_EQ(std::count(auth.calls.begin(), auth.calls.end(), "SignInWithPlayerAccount"), 1);
}

TEST_F(SignIn, AFocusPollThatNeverSeesATokenEndsAfterTenSeconds) {
  Make();
  accounts->OnApplicationFocus(true);
  harness.Frame();
  EXPECT_TRUE(accounts->pollingBusy());
  // Ninety frames of 0.1 seconds make 9 seconds, so the poll must still be running. Twenty more
  // bring it to 11, past the limit of ten.
  harness.Frames(90, 0.1);
  EXPECT_TRUE(accounts->pollingBusy());
  harness.Frames(20, 0.1);
  EXPECT_FALSE(accounts->pollingBusy());
}

}  // namespace
}  // namespace vestrel::test
