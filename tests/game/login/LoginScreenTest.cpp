/*
 * Runs the login scene over fake accounts and follows LoginScreen between offline, signed out,
 * signed in and offline play. Tests load the scene, press buttons by object name, and check the
 * state and which objects are shown. One online flag answers the connection checks of both the
 * accounts component and the screen, and SetOnline raises the event that makes the screen look at
 * it again. A test that wants accounts calls MakeAccounts before Load.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "game/accounts/AccountsFixture.h"
#include "game/app/AppServices.h"
#include "game/app/LevelManager.h"
#include "game/localisation/LocalisationSystem.h"
#include "game/login/LanguageSelectionDisplay.h"
#include "game/scenes/LoginScene.h"
#include "game/login/LoginScreen.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SettingsData.h"
#include "game/scenes/ShellScenes.h"
#include "game/ui/general/InputBlocker.h"
#include "game/utilities/TimeSystem.h"

namespace vestrel::test {
namespace {

using State = LoginScreen::State;

// The real login scene over the fake accounts, kept in the persistent scene as the game keeps
// them; the online state is the fixture's flag, told by the clock's connectivity event.
class LoginScreenTest : public AccountsFixture {
protected:
  // LevelManager keeps static state, so it is reset before and after each test. The save is loaded
  // here because tests change SaveMaster::playerData() before they load the scene.
  void SetUp() override {
    AccountsFixture::SetUp();
    LevelManager::ResetStatics();
    SaveMaster::LoadData();
    RegisterShellScenes(harness.scenes(), services);
  }
  void TearDown() override {
    LevelManager::ResetStatics();
    AccountsFixture::TearDown();
  }
  void MakeAccounts() {
    auto* object = harness.scenes().persistentScene().CreateGameObject("Persistent Objects");
    // The two components need each other: the database login is created first, handed to the
    // authentication manager, and then told about that manager.
    dbLogin = object->AddComponent<DatabaseLoginManager>(&dbAuth, nullptr);
    accounts = object->AddComponent<AuthenticationManager>(OnlineServices{&auth, &playerAccount, &dbAuth}, dbLogin,
                                                           [this] { return online; });
    dbLogin->SetAuthenticationManager(accounts);
    harness.Frame();
  }
  LoginScreen* Load() {
    EXPECT_TRUE(harness.LoadSceneNow(LevelManager::LOGIN));
    LoginScreen* screen = harness.scene().FindObjectOfType<LoginScreen>();
    screen->SetOnlineCheck([this] { return online; });
    // The screen gets the test's check only after the scene has loaded, so the event is raised
    // again to make it decide its state from the flag.
    SetOnline(online);
    return screen;
  }
  void SetOnline(bool value) {
    online = value;
    TimeSystem::ConnectivityStatusUpdated.Invoke();
  }
  // False covers both an object that is not found and one hidden by itself or by an inactive
  // parent.
  bool Shown(const char* name) {
    engine::GameObject* object = harness.scene().Find(name);
    return object != nullptr && object->activeInHierarchy();
  }
  void Press(const char* name) {
    engine::GameObject* object = harness.scene().Find(name);
    // A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_NE(object, nullptr) << name;
    engine::PointerEventData tap;
    // Calls the button's handler directly with default event data, so a press needs no position on
    // the screen.
    object->GetComponent<engine::Button>()->OnSubmit(tap);
  }
  InputBlocker* blocker() { return harness.scene().FindObjectOfType<InputBlocker>(); }

  AppServices services;
};

TEST_F(LoginScreenTest, TheStatesFollowTheConnectionAndTheAccountSteps) {
  // Marks the language as already chosen, so that the first-run choice does not come up over the
  // login buttons.
  SaveMaster::playerData().SetFirstLanguageSelected();
  online = false;
  MakeAccounts();
  LoginScreen* screen = Load();
  EXPECT_EQ(screen->state(), State::Offline);
  EXPECT_TRUE(Shown(LOGIN_PLAY_OFFLINE_BUTTON));
  EXPECT_FALSE(Shown(LOGIN_GUEST_BUTTON));

  SetOnline(true);
  EXPECT_EQ(screen->state(), State::SignedOut);
  EXPECT_TRUE(Shown(LOGIN_GUEST_BUTTON));
  EXPECT_TRUE(Shown(LOGIN_ACCOUNT_BUTTON));
  EXPECT_FALSE(Shown(LOGIN_PLAY_OFFLINE_BUTTON));
  EXPECT_FALSE(Shown(LOGIN_HOME_LOADER));

  // Each account step blocks the input and hides the start line until it ends.
  int blockedFrames = 0;
  Press(LOGIN_GUEST_BUTTON);
  // The condition doubles as a probe: it runs while the step is under way, counts the blocked
  // frames and checks the start line in each. It ends when the account is signed in, the blocker
  // is off and the screen has reached SignedIn.
  harness.RunUntil([&] {
    if (blocker()->blockingActive()) {
      ++blockedFrames;
      EXPECT_FALSE(Shown("Tap To Start"));
    }
    return auth.isSignedIn() && !blocker()->blockingActive() && screen->state() == State::SignedIn;
  }, 5.0);
  // Without this check the test could pass with the input never blocked, and the expectation
  // inside the loop would never have run.
  EXPECT_GT(blockedFrames, 0);
  EXPECT_EQ(screen->state(), State::SignedIn);
  EXPECT_TRUE(Shown("Tap To Start"));
  EXPECT_TRUE(Shown("Player Logged In"));
  EXPECT_FALSE(Shown(LOGIN_GUEST_BUTTON));

  // Losing the connection while signed in: the offline interface, no start line.
  SetOnline(false);
  EXPECT_EQ(screen->state(), State::Offline);
  EXPECT_FALSE(Shown("Tap To Start"));
  EXPECT_TRUE(Shown(LOGIN_PLAY_OFFLINE_BUTTON));
  Press(LOGIN_PLAY_OFFLINE_BUTTON);
  EXPECT_EQ(screen->state(), State::OfflinePlay);
  EXPECT_TRUE(Shown(LOGIN_HOME_LOADER));
  EXPECT_FALSE(Shown(LOGIN_PLAY_OFFLINE_BUTTON));
  // Back online and still signed in.
  SetOnline(true);
  // No new sign-in is needed: the account stayed signed in while the connection was down, so the
  // screen leaves offline play by itself.
  EXPECT_EQ(screen->state(), State::SignedIn);
  Press(LOGIN_HOME_LOADER);
  EXPECT_TRUE(harness.RunUntil([&] { return harness.scenes().activeSceneName() == LevelManager::HOME; }, 3.0));
}

TEST_F(LoginScreenTest, WithoutTheAccountsComponentOfflinePlayIsTheWayIn) {
  SaveMaster::playerData().SetFirstLanguageSelected();
  online = true;
  LoginScreen* screen = Load();
  // The connection is up, but MakeAccounts was not called, so there is nothing to sign in with and
  // the guest button stays hidden.
  EXPECT_FALSE(Shown(LOGIN_GUEST_BUTTON));
  EXPECT_TRUE(Shown(LOGIN_PLAY_OFFLINE_BUTTON));
  Press(LOGIN_PLAY_OFFLINE_BUTTON);
  EXPECT_EQ(screen->state(), State::OfflinePlay);
  EXPECT_TRUE(Shown(LOGIN_HOME_LOADER));
}

TEST_F(LoginScreenTest, TheFirstRunAsksForTheLanguageOnce) {
  online = false;
  Load();
  harness.Frame();
  auto* choice = harness.scene().FindObjectOfType<LanguageSelectionDisplay>(/*includeInactive=*/true);
  ASSERT_NE(choice, nullptr);
  EXPECT_TRUE(Shown(LANGUAGE_CONFIRM_BUTTON));
  const auto before = LocalisationSystem::language();
  choice->ChangeLanguage(1);
  // The choice takes effect at once, before it is confirmed. This relies on language 1 not being
  // the one already in use.
  EXPECT_NE(LocalisationSystem::language(), before);
  Press(LANGUAGE_CONFIRM_BUTTON);
  EXPECT_TRUE(SaveMaster::playerData().firstLanguageSelected());
  // The flag is set by the press itself, but the panel may take some frames to go, so its absence
  // is waited for.
  EXPECT_TRUE(harness.RunUntil([&] { return !Shown(LANGUAGE_CONFIRM_BUTTON); }, 1.0));
  // Never again, in this run or the next.
  Load();
  // On the first run one frame was enough for the choice to appear; three give it ample time to
  // show up if it were still going to.
  harness.Frames(3);
  EXPECT_FALSE(Shown(LANGUAGE_CONFIRM_BUTTON));
}

}  // namespace
}  // namespace vestrel::test
