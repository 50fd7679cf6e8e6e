/*
 * Tests the duel home parts by building them in a scene, starting lobby routines or pressing
 * buttons, and checking the screen, the manager's role and the network layer afterwards. The
 * fixture builds the fakes, the lobby manager and the parts in that order, because each takes
 * pointers or references to the ones before. Time moves only when a helper runs frames, and the
 * helpers poll the network layer alongside them. The derived fixture runs the same set-up with a
 * real duel tab, so that the lobby drives the tab's own display.
 */
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/app/AppServices.h"
#include "game/arena/DatabaseVersionValidator.h"
#include "game/duel_screens/DuelTab.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/multiplayer/DuelHomeParts.h"
#include "game/multiplayer/JoinLobbyErrorIcon.h"
#include "game/multiplayer/LobbyDisplay.h"
#include "game/multiplayer/LobbyManager.h"
#include "game/multiplayer/LobbyManagerDuelLobby.h"
#include "game/multiplayer/LobbyScreen.h"
#include "game/multiplayer/NetworkLayer.h"
#include "game/multiplayer/NetworkLayerDuelNetwork.h"
#include "game/multiplayer/RealtimeDuelDisplay.h"
#include "game/saving/data/RecordsStartUp.h"
#include "game/saving/data/DeckData.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/ui/general/ScreenCanvas.h"
#include "game/ui/general/TextHeaders.h"
#include "game/support/ShellFixture.h"
#include "game/ui/general/InputBlocker.h"
#include "platform/device/NullDeviceServices.h"
#include "platform/online/FakeDuelServices.h"
#include "platform/online/FakeOnline.h"
#include "platform/online/FakeRealtimeDb.h"
#include "platform/online/MainThreadQueue.h"

namespace vestrel::test {
namespace {

// The home scene's duel parts over the real lobby manager, layer and adapters, as the app joins
// them, with the lobby and relay services faked in process.
class DuelHomePartsTest : public ShellFixture {
 protected:
  // The order matters: statics are cleared before a manager exists, and sign-in is finished before
  // the manager is given the auth service. The fake auth works through the queue, so the two pumps
  // let its initialisation and sign-in complete before the assertion.
  void SetUp() override {
    LobbyManager::ResetStatics();
    RecordsStartUp::Install();
    ASSERT_TRUE(SOLibrary::Initialize(h.resources));
    h.engine.AddSystem(queue);
    auth.Initialize();
    auth.SignInAnonymously();
    queue.Pump();
    queue.Pump();
    ASSERT_TRUE(auth.isSignedIn());
    // The scene owns the manager. This pointer and the adapter's reference to it are valid only
    // until TearDown unloads the scenes.
    manager = h.scene()
                  .CreateGameObject("Lobby and Network Manager")
                  ->AddComponent<LobbyManager>(LobbyManager::Services{&lobby, &relay, &auth, &network});
    duelLobby = std::make_unique<LobbyManagerDuelLobby>(*manager);
    auto* systems = h.scene().CreateGameObject("Systems");
    blocker = systems->AddComponent<InputBlocker>();
    // The tab has to come before the duel parts, because its display is handed to Build below.
    // Without a tab, Build receives the display of a default Built value.
    if (withTab) BuildTab();
    duel = DuelHomeParts::Build(h.scene(), {&layer, duelLobby.get(), manager, blocker, nullptr, &device, {}, tab.display});
    ASSERT_NE(duel, nullptr);
    // The true argument includes inactive objects, which is needed because the lobby screen starts
    // hidden.
    screen = h.scene().FindObjectOfType<LobbyDisplay>(true);
    page = h.scene().CreateUIObject("Duel Tab");
    icon = LobbyScreen::BuildJoinErrorIcon(page, {});
    icon->Connect(*manager);
    h.Frame();
  }
  // The scene goes first, since its parts hold raw pointers to the lobby adapter and the layer.
  // The queue is a member of this class and dies before the base fixture's engine, so it must be
  // taken out of the engine here or the engine would keep a dangling reference.
  void TearDown() override {
    h.scenes().UnloadAll();
    duelLobby.reset();
    layer.Shutdown();
    h.engine.RemoveSystem(queue);
    LobbyManager::ResetStatics();
    RealtimeDuelDisplay::ResetStatics();
    DatabaseVersionValidator::ResetStatics();
    SOLibrary::Reset();
  }
  // The home scene's duel tab on the real manager, its version gate on a database that lets
  // this build in.
  void BuildTab() {
    const GlobalSettingsSO& global = *SOLibrary::globalSettings();
    // Deck 1 and a hero are filled in from the global settings so that the player has something to
    // duel with; the tab test later expects deck 1 to be the selected one.
    SaveMaster::playerData().GetDeckDataForChange(1)->SetCardSONames(global.GetStartingDeckCardSONames());
    SaveMaster::playerData().SetSelectedHero(global.startingHero());
    db.Write(std::string(DatabaseVersionValidator::MIN_VERSION_KEY), 0);
    AppServices app;
    app.lobbyManager = manager;
    app.realtimeDb = &db;
    app.device = &device;
    engine::GameObject* root = MakeScreenCanvas(h.scene(), "Home", engine::Vector2{1080.0f, 1920.0f}, 0);
    tab = DuelTab::Build(h.scene(), root, {DuelTab::HomeServices(app, nullptr, blocker, nullptr, nullptr), nullptr, nullptr, {}});
  }
  // Presses a button of the tab and runs frames until done says so.
  bool Press(const char* name, const std::function<bool()>& done) {
    // The name is tried directly under the tab first, then on the casual page. The result is false
    // both when no button is found and when done does not hold within 10 seconds, so callers
    // assert on it. The loop also runs the fake database's pending work, which the tab's version
    // gate depends on.
    engine::GameObject* button = tab.tab->FindChild(name);
    if (button == nullptr) button = tab.tab->FindChild(std::string("Online/Casual Page/") + name);
    if (button == nullptr) return false;
    button->GetComponent<engine::Button>()->onClick.Invoke();
    return h.RunUntil(
        [&] {
          layer.Poll();
          db.RunPending();
          return done();
        },
        10.0);
  }
  // Drives a manager routine to its end, then gives its after-effects half a second. A failed
  // assertion here leaves only this helper: the calling test records the failure but carries on.
  void Run(engine::Routine routine) {
    auto handle = manager->StartRoutine(std::move(routine));
    ASSERT_TRUE(h.RunUntil(
        [&] {
          layer.Poll();
          return !handle.IsRunning();
        },
        10.0));
    Pass(0.5);
  }
  void Pass(double seconds) {
    // Adding 0.5 rounds to the nearest whole frame instead of cutting down: 0.5 s gives int(5.5),
    // which is 5 frames of 0.1 s. Anything under 0.05 s runs no frame.
    for (int i = 0; i < static_cast<int>(seconds * 10.0 + 0.5); ++i) {
      layer.Poll();
      h.Frame(0.1);
    }
  }
  // The object counts as shown only if all its parents are active too. A path that does not exist
  // also reads as not shown, so a false result does not prove that the object is there.
  bool Shown(const char* path) const {
    const engine::GameObject* o = screen->gameObject().FindChild(path);
    return o != nullptr && o->activeInHierarchy();
  }

  platform::NullDeviceServices device;
  // Members are constructed in declaration order, so the queue must stay above the services that
  // take it, auth above the lobby service, and the layer above its network adapter.
  platform::MainThreadQueue queue;
  platform::FakePlatformAuth auth{queue};
  platform::FakeLobbyService lobby{queue, auth};
  platform::FakeRelayService relay{queue};
  NetworkLayer layer{nullptr};
  NetworkLayerDuelNetwork network{layer};
  LobbyManager* manager = nullptr;
  std::unique_ptr<LobbyManagerDuelLobby> duelLobby;
  InputBlocker* blocker = nullptr;
  RealtimeDuelDisplay* duel = nullptr;
  LobbyDisplay* screen = nullptr;
  engine::GameObject* page = nullptr;
  JoinLobbyErrorIcon* icon = nullptr;
  bool withTab = false;
  platform::FakeRealtimeDb db;
  DuelTab::Built tab;
};

// As the home scene joins them: the duel tab's own screen is the one the lobby drives.
class DuelHomePartsWithTabTest : public DuelHomePartsTest {
 protected:
  // The flag is set in the constructor because googletest calls SetUp after construction, and
  // SetUp is where it is read.
  DuelHomePartsWithTabTest() { withTab = true; }
};

TEST_F(DuelHomePartsTest, AHostedPrivateLobbyShowsThePlayerAndItsCode) {
  EXPECT_FALSE(screen->gameObject().activeSelf());
  Run(manager->CreatePrivateLobby());
  ASSERT_EQ(manager->role(), LobbyManager::Role::Host);
  ASSERT_FALSE(manager->lobbyJoinCode().empty());
  EXPECT_TRUE(screen->gameObject().activeSelf());
  EXPECT_TRUE(Shown("Lobby/Local Player"));
  EXPECT_TRUE(Shown("Lobby/Searching For Opponent"));
  EXPECT_TRUE(Shown("Lobby/Join Code"));
  EXPECT_EQ(screen->gameObject().FindChild("Lobby/Join Code/Code")->GetComponent<engine::Text>()->text(),
            manager->lobbyJoinCode());
  EXPECT_FALSE(icon->gameObject().activeSelf());
  // The copy button puts the code on the clipboard.
  screen->gameObject().FindChild("Lobby/Join Code/Copy")->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(device.GetClipboardText(), manager->lobbyJoinCode());
}

TEST_F(DuelHomePartsTest, AFailedJoinByCodeBlinksTheMarkForTwoSeconds) {
  Run(manager->JoinPrivateLobby("NOSUCH"));
  EXPECT_TRUE(icon->gameObject().activeSelf());
  EXPECT_FALSE(screen->gameObject().activeSelf());
  // Run has already let half a second pass with the mark still up, so a further full SHOW_TIME is
  // certain to reach its end.
  Pass(JoinLobbyErrorIcon::SHOW_TIME);
  EXPECT_FALSE(icon->gameObject().activeSelf());
}

TEST_F(DuelHomePartsTest, ARankedLobbyNobodyJoinsIsLeftCleanlyAfterThirtySeconds) {
  // The ranked choice is made before the lobby is created, so the screen already knows it when it
  // opens and can hide the code and the leave button.
  duel->SetIsRankedMatch(true);
  Run(manager->CreatePrivateLobby());
  ASSERT_TRUE(screen->gameObject().activeSelf());
  EXPECT_FALSE(Shown("Lobby/Join Code")) << "a ranked lobby hides its code";
  EXPECT_FALSE(Shown("Lobby/Leave"));
  // Pinning exactly one loop here gives the later check for zero its meaning: a heartbeat was
  // running and was stopped.
  ASSERT_EQ(manager->heartbeatLoops(), 1u);
  // Run has already used at least 0.5 s, so with a 30 s timeout this stops at about 29.5 s, with
  // the lobby still up. The next 2 s carry it to about 31.5 s, past the limit.
  Pass(LobbyDisplay::RANKED_TIMEOUT - 1.0);
  EXPECT_FALSE(lobby.lobbies.empty());
  Pass(2.0);
  // Gone from the lobby (the host deleted it), no heartbeats, no link a late peer could reach,
  // and the tab is reset.
  EXPECT_TRUE(lobby.lobbies.empty());
  EXPECT_EQ(manager->heartbeatLoops(), 0u);
  EXPECT_EQ(manager->role(), LobbyManager::Role::None);
  EXPECT_FALSE(layer.isListening());
  EXPECT_FALSE(screen->gameObject().activeSelf());
  EXPECT_FALSE(duel->playerCombatData().isValid());
  EXPECT_FALSE(duel->leavingBusy());
  EXPECT_FALSE(blocker->blockingActive());
  EXPECT_TRUE(duel->isRankedMatch()) << "the menu's choice stays";
  // A next lobby starts afresh and counts its own 30 s.
  Run(manager->CreatePrivateLobby());
  EXPECT_TRUE(screen->gameObject().activeSelf());
  EXPECT_TRUE(screen->timeoutRunning());
}

TEST_F(DuelHomePartsWithTabTest, TheTabsButtonsOpenTheLobbyOnTheTabsOwnScreen) {
  EXPECT_EQ(duel, tab.display);
  // A single display in the scene, inactive ones included, shows that Build took over the tab's
  // display and did not add a second one.
  EXPECT_EQ(h.scene().FindObjectsOfType<RealtimeDuelDisplay>(true).size(), 1u);
  // Opening the lobby takes several frames. Waiting for the blocker to clear as well as for the
  // screen to appear keeps the checks below from running halfway through.
  ASSERT_TRUE(Press("Create Private Lobby", [&] { return screen->gameObject().activeSelf() && !blocker->blockingActive(); }));
  EXPECT_EQ(manager->role(), LobbyManager::Role::Host);
  EXPECT_EQ(screen->gameObject().FindChild("Lobby/Join Code/Code")->GetComponent<engine::Text>()->text(),
            manager->lobbyJoinCode());
  EXPECT_TRUE(duel->playerCombatData().isValid());
  EXPECT_EQ(duel->GetSelectedDeckNr(), 1);
}

TEST_F(DuelHomePartsWithTabTest, ACodeTypedInTheTabThatFindsNoLobbyBlinksTheTabsMark) {
  tab.headers->MoveToTab(1);
  h.Frames(2);
  // This is the mark built with the tab, not the fixture's separate icon, which listens to the
  // same manager.
  engine::GameObject* mark = tab.tab->FindChild("Online/Casual Page/Join Lobby Error");
  ASSERT_NE(mark, nullptr);
  tab.tab->FindChild("Online/Casual Page/Join Code")->GetComponent<engine::InputField>()->SetText("nosuch");
  ASSERT_TRUE(Press("Join Private Lobby", [&] { return mark->activeSelf(); }));
  EXPECT_FALSE(screen->gameObject().activeSelf());
  EXPECT_EQ(manager->role(), LobbyManager::Role::None);
  // Press returns as soon as the mark appears, so no show time has been used up yet; the extra
  // half second is the margin for it to go out.
  Pass(JoinLobbyErrorIcon::SHOW_TIME + 0.5);
  EXPECT_FALSE(mark->activeSelf());
  EXPECT_FALSE(blocker->blockingActive());
}

}  // namespace
}  // namespace vestrel::test
