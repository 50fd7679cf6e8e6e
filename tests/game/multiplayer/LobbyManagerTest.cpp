/*
 * Drives the lobby manager through hosting, joining, leaving and losing a lobby, with the lobby,
 * relay and sign-in services and the duel network all replaced by fakes. Each operation is a
 * routine that the fixture runs frame by frame until it ends; the fakes deliver their answers
 * through a queue that the engine pumps as one of its systems. The fakes log the calls they get by
 * name, the fixture collects the events the manager raises, and the tests compare both with the
 * manager's own state. The two table tests reuse one manager for all their rows, so what a row
 * logs has to be cleared before the next one is judged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/multiplayer/IDuelNetwork.h"
#include "game/multiplayer/LobbyManager.h"
#include "platform/online/FakeDuelServices.h"
#include "platform/online/FakeOnline.h"
#include "platform/online/MainThreadQueue.h"
#include "support/EngineHarness.h"

namespace vestrel {
namespace {

namespace Reason = protocol::LobbyReason;
using State = protocol::LobbyConnectionState;

// The two-peer layer as the manager sees it: records what it is told.
class FakeDuelNetwork final : public IDuelNetwork {
public:
  void StartHost(platform::IPeerTransport& t) override {
    log.push_back("StartHost");
    server = true;
    // Kept so a test can check that this is the very object the manager holds as its transport.
    // Shutdown does not reset it, so compare it and do not call through it.
    transport = &t;
  }
  void StartClient(platform::IPeerTransport& t) override {
    log.push_back("StartClient");
    server = false;
    transport = &t;
  }
  void Shutdown() override {
    log.push_back("Shutdown");
    server = false;
  }
  bool IsServer() const override { return server; }
  // The host is client 0 and the joining device client 1. A disconnect of id 0 therefore means the
  // device itself on the host but the other player on the client, which the last rows of the
  // disconnect table rely on.
  std::uint64_t LocalClientId() const override { return server ? 0 : 1; }

  std::vector<std::string> log;
  bool server = false;
  platform::IPeerTransport* transport = nullptr;
};

// Public, so the rows of a table can reach the fakes through the fixture.
class LobbyManagerTest : public testing::Test {
public:
  test::EngineHarness h;
  // Members are built in this order: the queue has to exist before the fakes that are constructed
  // on it, and the sign-in fake before the lobby fake that takes it.
  platform::MainThreadQueue queue;
  platform::FakePlatformAuth auth{queue};
  platform::FakeLobbyService lobby{queue, auth};
  platform::FakeRelayService relay{queue};
  FakeDuelNetwork network;
  LobbyManager* manager = nullptr;
  std::vector<std::string> events;  // in the order raised

  void SetUp() override {
    // The manager keeps a static instance and a second manager removes itself, so the statics are
    // reset before and after each test to keep one test's manager out of the next.
    LobbyManager::ResetStatics();
    h.engine.AddSystem(queue);
    auth.Initialize();
    auth.SignInAnonymously();
    // Signing in finishes through the queue, and no frame has run yet to pump it, so it is pumped
    // by hand. The assert below stops the test if the player is still not signed in.
    queue.Pump();
    queue.Pump();
    ASSERT_TRUE(auth.isSignedIn());
    manager = Make();
    h.Frame();
    // Each handler appends only its event's name, so comparing the whole list checks which events
    // came, how often and in what order.
    manager->OnDisconnect.Add([this] { events.push_back("OnDisconnect"); });
    manager->OnOtherPlayerDisconnect.Add([this] { events.push_back("OnOtherPlayerDisconnect"); });
    manager->ConnectedToLobby.Add([this] { events.push_back("ConnectedToLobby"); });
    manager->JoinLobbyFailed.Add([this] { events.push_back("JoinLobbyFailed"); });
  }
  void TearDown() override { LobbyManager::ResetStatics(); }

  // Does not assign the manager field, so a test can add a second manager and still compare
  // against the first.
  LobbyManager* Make() {
    auto* go = h.scene().CreateGameObject("Lobby and Network Manager");
    return go->AddComponent<LobbyManager>(LobbyManager::Services{&lobby, &relay, &auth, &network});
  }

  // Runs one of the manager's operations to its end, frame by frame.
  void Run(engine::Routine routine) {
    auto handle = manager->StartRoutine(std::move(routine));
    // Fails if the routine is still running at the limit. The assert returns from this helper
    // only, so the calling test carries on with the failure recorded.
    ASSERT_TRUE(h.RunUntil([&] { return !handle.IsRunning(); }, 10.0));
    // The events subscription runs on by itself; let it finish too.
    h.Frames(3);
  }
  // Finds the name anywhere in the log and says nothing about order or count. Clear the log first
  // if earlier calls must not count.
  bool Called(const std::vector<std::string>& calls, const std::string& name) const {
    return std::find(calls.begin(), calls.end(), name) != calls.end();
  }
  // An open public lobby of another player, advertising a relay join code the fake relay knows.
  void OpenLobbyOfAnotherPlayer(bool isPrivate = false) {
    // Pass true for the tests that join by the code THEIRS. The id and code are the same on each
    // call and the record is appended, so a test that calls this repeatedly has to empty the lobby
    // list in between.
    platform::LobbyRecord l;
    l.id = "their-lobby";
    l.lobbyCode = "THEIRS";
    l.hostId = "other-player";
    l.isPrivate = isPrivate;
    l.players = {"other-player"};
    // The manager publishes its own relay join code under the same key when it hosts. The code
    // must also be in the relay's map below, which ties it to an allocation.
    l.data["j"] = {"JOIN-their", "public"};
    lobby.lobbies.push_back(l);
    relay.allocationOfJoinCode["JOIN-their"] = "alloc-their";
  }
};

TEST_F(LobbyManagerTest, QuickMatchWithNoOpenLobbyHostsAPublicOneThatStaysAlive) {
  Run(manager->CreateOrJoinLobbyQuickMatch());
  ASSERT_TRUE(manager->connectedLobby());
  const auto& l = *manager->connectedLobby();
  // Finding the prefix at position 0 means the name starts with it. The prefix is 13 characters
  // long, so substr(13) is what follows it, and stoi throws if that does not begin with a number.
  EXPECT_EQ(l.name.rfind("Casual_Lobby_", 0), 0u) << l.name;
  EXPECT_NO_THROW((void)std::stoi(l.name.substr(13)));
  EXPECT_EQ(l.maxPlayers, 2);
  EXPECT_FALSE(l.isPrivate);
  EXPECT_EQ(l.data.at("j").value, "JOIN-alloc-1");
  EXPECT_EQ(l.data.at("j").visibility, "public");
  EXPECT_EQ(relay.maxConnectionsAsked, 2);
  EXPECT_EQ(manager->role(), LobbyManager::Role::Host);
  EXPECT_EQ(network.log, std::vector<std::string>({"StartHost"}));
  EXPECT_EQ(network.transport, manager->transport());
  EXPECT_EQ(events, std::vector<std::string>({"ConnectedToLobby"}));
  EXPECT_EQ(lobby.subscriptions.count(l.id), 1u);
  // The first ping at once, then one every 15 s of real time.
  EXPECT_EQ(lobby.heartbeats.size(), 1u);
  // Each call is a single frame of 15 seconds. With the ping sent on creation that makes 1 + 1 + 1
  // = 3.
  h.Frame(15.0);
  h.Frame(15.0);
  EXPECT_EQ(lobby.heartbeats.size(), 3u);
}

TEST_F(LobbyManagerTest, QuickMatchJoinsAnOpenLobbyAsClient) {
  OpenLobbyOfAnotherPlayer();
  Run(manager->CreateOrJoinLobbyQuickMatch());
  ASSERT_TRUE(manager->connectedLobby());
  EXPECT_EQ(manager->connectedLobby()->id, "their-lobby");
  EXPECT_EQ(manager->role(), LobbyManager::Role::Client);
  EXPECT_EQ(network.log, std::vector<std::string>({"StartClient"}));
  EXPECT_TRUE(Called(relay.calls, "JoinAllocation"));
  EXPECT_FALSE(Called(lobby.calls, "CreateLobby"));
  // Only the host keeps a lobby alive, so a client must send no pings.
  EXPECT_TRUE(lobby.heartbeats.empty());
  EXPECT_EQ(events, std::vector<std::string>({"ConnectedToLobby"}));
  EXPECT_FALSE(manager->isPrivate());
}

TEST_F(LobbyManagerTest, PrivateLobbyShowsItsOwnCodeNeverTheRelayCode) {
  // With no lobby the accessors answer with an empty code and false, so they can be read before
  // anything is joined.
  EXPECT_EQ(manager->lobbyJoinCode(), "");
  EXPECT_FALSE(manager->isPrivate());
  Run(manager->CreatePrivateLobby());
  ASSERT_TRUE(manager->connectedLobby());
  EXPECT_TRUE(manager->isPrivate());
  EXPECT_EQ(manager->lobbyJoinCode(), manager->connectedLobby()->lobbyCode);
  // The lobby has two codes: its own, which another player enters to join, and the relay's in its
  // data, which the joining device uses to reach the host. Showing the relay's would give players
  // a code that finds no lobby.
  EXPECT_NE(manager->lobbyJoinCode(), manager->connectedLobby()->data.at("j").value);
}

// What each failure on the way into a lobby leaves behind.
TEST_F(LobbyManagerTest, FailuresOnTheWayIn) {
  struct Case {
    const char* name;
    std::function<void(LobbyManagerTest&)> arrange;
    std::function<engine::Routine(LobbyManager&)> operation;
    // Compared exactly, unlike the two call lists below, which check only that a name is present
    // or absent. Joining by code reports its failure with JoinLobbyFailed, while a failed quick
    // match or creation raises nothing.
    std::vector<std::string> events;
    bool connected;
    std::vector<std::string> lobbyCallsExpected;  // e.g. the removal after a failed relay join
    std::vector<std::string> lobbyCallsNot;
  };
  const auto refusal = platform::FakeLobbyService::Refusal(Reason::NO_OPEN_LOBBY);
  const platform::OnlineError noAnswer{platform::OnlineError::Kind::Request, "NO_ANSWER", "no answer", 0};
  // The first row injects a failure for the creation only: the quick join fails by itself because
  // no lobby is open.
  const std::vector<Case> cases = {
      {"quick join and creation both fail",
       [&](LobbyManagerTest& t) { t.lobby.FailNext("CreateLobby", noAnswer); },
       [](LobbyManager& m) { return m.CreateOrJoinLobbyQuickMatch(); }, {}, false, {"QuickJoinLobby", "CreateLobby"}, {}},
      {"quick join's relay join fails: the lobby is left and a new one hosted",
       [&](LobbyManagerTest& t) {
         // The player is already in the lobby when the relay join fails, so it has to be removed
         // before the manager falls back to hosting. The row ends connected, but to the manager's
         // own lobby.
         t.OpenLobbyOfAnotherPlayer();
         t.relay.FailNext("JoinAllocation", noAnswer);
       },
       [](LobbyManager& m) { return m.CreateOrJoinLobbyQuickMatch(); }, {"ConnectedToLobby"}, true,
       {"RemovePlayer", "CreateLobby"}, {}},
      {"join by an unknown code", [](LobbyManagerTest&) {},
       [](LobbyManager& m) { return m.JoinPrivateLobby("NOSUCH"); }, {"JoinLobbyFailed"}, false, {"JoinLobbyByCode"},
       {"RemovePlayer"}},
      {"join by code whose relay join fails: the lobby is left",
       [&](LobbyManagerTest& t) {
         // The same failure after joining by code has no fallback: the player is removed and the
         // failure is reported, and no lobby is hosted instead.
         t.OpenLobbyOfAnotherPlayer(true);
         t.relay.FailNext("JoinAllocation", noAnswer);
       },
       [](LobbyManager& m) { return m.JoinPrivateLobby("THEIRS"); }, {"JoinLobbyFailed"}, false, {"RemovePlayer"}, {}},
      {"join by code whose relay data is unusable: the lobby is left",
       [&](LobbyManagerTest& t) {
         t.OpenLobbyOfAnotherPlayer(true);
         // Here the failure comes later: the allocation is joined, and opening the link from it is
         // refused. The clean-up must be the same as for a failed relay join.
         t.relay.refuseNextOpen = true;
       },
       [](LobbyManager& m) { return m.JoinPrivateLobby("THEIRS"); }, {"JoinLobbyFailed"}, false, {"RemovePlayer"}, {}},
      {"relay allocation fails", [&](LobbyManagerTest& t) { t.relay.FailNext("CreateAllocation", noAnswer); },
       [](LobbyManager& m) { return m.CreatePrivateLobby(); }, {}, false, {}, {"CreateLobby"}},
      {"join code fails", [&](LobbyManagerTest& t) { t.relay.FailNext("GetJoinCode", noAnswer); },
       [](LobbyManager& m) { return m.CreatePrivateLobby(); }, {}, false, {}, {"CreateLobby"}},
      {"lobby creation refused", [&](LobbyManagerTest& t) { t.lobby.FailNext("CreateLobby", refusal); },
       [](LobbyManager& m) { return m.CreatePrivateLobby(); }, {}, false, {"CreateLobby"}, {"SendHeartbeatPing"}},
      {"host link unusable: the new lobby is taken down", [](LobbyManagerTest& t) { t.relay.refuseNextOpen = true; },
       [](LobbyManager& m) { return m.CreatePrivateLobby(); }, {}, false, {"CreateLobby", "DeleteLobby"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh world for each row.
    lobby.lobbies.clear();
    // The call checks search the whole log, so a RemovePlayer left from the row before would
    // satisfy or break this row's lists.
    lobby.calls.clear();
    lobby.subscriptions.clear();
    relay.calls.clear();
    events.clear();
    network.log.clear();
    // Has to follow the clearing above, because some rows put their open lobby into the list here.
    c.arrange(*this);
    Run(c.operation(*manager));
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(manager->connectedLobby().has_value(), c.connected);
    for (const auto& call : c.lobbyCallsExpected) EXPECT_TRUE(Called(lobby.calls, call)) << call;
    for (const auto& call : c.lobbyCallsNot) EXPECT_FALSE(Called(lobby.calls, call)) << call;
    // Matters most for the row whose lobby is created and then taken down: no ping loop may
    // outlive it.
    if (!c.connected) {
      EXPECT_EQ(manager->heartbeatLoops(), 0u);
    }
    // Leave for the next row.
    if (manager->connectedLobby()) Run(manager->LeaveLobby());
  }
}

// The disconnect table: what each cause raises, on the host and on the client.
TEST_F(LobbyManagerTest, DisconnectTable) {
  struct Case {
    const char* name;
    bool host;
    // Gets the id at run time, because a hosted lobby's id is not known when the table is written.
    std::function<void(LobbyManagerTest&, const std::string& lobbyId)> cause;
    std::vector<std::string> events;
    // True if the manager asked the lobby service to remove the player or delete the lobby. Being
    // kicked and a transport failure shut the network down without such a request.
    bool leaveStarted;
    bool shutDown;
  };
  // A lobby change holds the indexes of the players who left and whether the lobby was deleted:
  // {0} is the host leaving, {1} the client, and nullopt nobody. The host raises nothing when the
  // lobby reports the client gone; it raises the other player's disconnect when the network
  // reports client 1 gone. Of the connection states, unknown, unsynchronised and error count as a
  // disconnect, while subscribing and subscribed are normal progress and change nothing.
  const std::vector<Case> cases = {
      {"host left, seen by the client", false,
       [](LobbyManagerTest& t, const std::string& id) { t.lobby.RaiseLobbyChanged(id, {std::vector<int>{0}, false}); },
       {"OnOtherPlayerDisconnect", "OnDisconnect"}, true, true},
      {"client left, seen by the host", true,
       [](LobbyManagerTest& t, const std::string& id) { t.lobby.RaiseLobbyChanged(id, {std::vector<int>{1}, false}); },
       {}, false, false},
      {"a change with nobody leaving", false,
       [](LobbyManagerTest& t, const std::string& id) { t.lobby.RaiseLobbyChanged(id, {std::nullopt, false}); }, {}, false,
       false},
      {"lobby deleted, client", false,
       [](LobbyManagerTest& t, const std::string& id) { t.lobby.RaiseLobbyChanged(id, {std::nullopt, true}); },
       {"OnOtherPlayerDisconnect", "OnDisconnect"}, true, true},
      {"lobby deleted, host", true,
       [](LobbyManagerTest& t, const std::string& id) { t.lobby.RaiseLobbyChanged(id, {std::nullopt, true}); },
       {"OnOtherPlayerDisconnect", "OnDisconnect"}, true, true},
      {"kicked", false, [](LobbyManagerTest& t, const std::string& id) { t.lobby.RaiseKicked(id); }, {"OnDisconnect"}, false,
       true},
      {"events state unknown (0)", false,
       [](LobbyManagerTest& t, const std::string& id) { t.lobby.RaiseConnectionState(id, State::Unknown); },
       {"OnDisconnect"}, true, true},
      {"events state unsynchronised (4)", true,
       [](LobbyManagerTest& t, const std::string& id) { t.lobby.RaiseConnectionState(id, State::Unsynchronised); },
       {"OnDisconnect"}, true, true},
      {"events state error (5)", false,
       [](LobbyManagerTest& t, const std::string& id) { t.lobby.RaiseConnectionState(id, State::Error); },
       {"OnDisconnect"}, true, true},
      {"events state subscribing (2)", false,
       [](LobbyManagerTest& t, const std::string& id) { t.lobby.RaiseConnectionState(id, State::Subscribing); }, {},
       false, false},
      {"events state subscribed (3)", true,
       [](LobbyManagerTest& t, const std::string& id) { t.lobby.RaiseConnectionState(id, State::Subscribed); }, {}, false,
       false},
      {"transport failure", false, [](LobbyManagerTest& t, const std::string&) { t.network.TransportFailure(); },
       {"OnDisconnect"}, false, true},
      // The relay ends the allocation with the client: the host's lobby is dead, so it goes too.
      {"the peer's client left, on the host", true,
       [](LobbyManagerTest& t, const std::string&) { t.network.ClientDisconnected(1); }, {"OnOtherPlayerDisconnect"},
       true, true},
      {"the host's own client id", true, [](LobbyManagerTest& t, const std::string&) { t.network.ClientDisconnected(0); },
       {}, false, false},
      // The host's device died or hung while the client's own link was fine: the client wins.
      {"the host left the link, on the client", false,
       [](LobbyManagerTest& t, const std::string&) { t.network.ClientDisconnected(0); }, {"OnOtherPlayerDisconnect"},
       true, true},
      {"the client's own client id", false,
       [](LobbyManagerTest& t, const std::string&) { t.network.ClientDisconnected(1); }, {}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Client rows add a lobby with the same id and code each time, so an earlier row's record
    // could otherwise be found in place of the new one.
    lobby.lobbies.clear();
    lobby.subscriptions.clear();
    if (c.host) {
      Run(manager->CreatePrivateLobby());
    } else {
      OpenLobbyOfAnotherPlayer(true);
      Run(manager->JoinPrivateLobby("THEIRS"));
    }
    ASSERT_TRUE(manager->connectedLobby());
    const std::string id = manager->connectedLobby()->id;
    // Cleared only once connected, since getting in raises ConnectedToLobby and starts the
    // network. From here on, the logs hold just what the cause brings about.
    events.clear();
    network.log.clear();
    lobby.calls.clear();
    c.cause(*this, id);
    // The leave runs on over the following frames, so its request is looked for only after these.
    h.Frames(3);
    EXPECT_EQ(events, c.events);
    // A client leaves by removing itself and a host by deleting the lobby, so either call counts.
    const bool left = Called(lobby.calls, "RemovePlayer") || Called(lobby.calls, "DeleteLobby");
    EXPECT_EQ(left, c.leaveStarted);
    EXPECT_EQ(Called(network.log, "Shutdown"), c.shutDown);
    if (c.shutDown) {
      EXPECT_EQ(manager->role(), LobbyManager::Role::None);
    }
  }
}

// A leave has four outcomes here. Success and an ordinary refusal both keep the reference and do
// not count as failed, NOT_FOUND clears the reference, and a request without an answer keeps it
// and counts as failed. With no lobby the leave fails without sending anything.
TEST_F(LobbyManagerTest, LeavingKeepsTheReferenceUnlessTheLobbyIsGone) {
  // No lobby: the task fails at once and sends nothing.
  Run(manager->LeaveLobby());
  EXPECT_TRUE(manager->lastLeaveFailed());
  EXPECT_FALSE(Called(lobby.calls, "RemovePlayer"));

  OpenLobbyOfAnotherPlayer(true);
  Run(manager->JoinPrivateLobby("THEIRS"));
  Run(manager->LeaveLobby());
  EXPECT_FALSE(manager->lastLeaveFailed());
  // The reference outlives a successful leave, so having a connected lobby does not prove that the
  // player is still a member. It is also why the next leaves below still have a lobby to send a
  // request for.
  ASSERT_TRUE(manager->connectedLobby());
  EXPECT_TRUE(manager->isPrivate());
  EXPECT_EQ(manager->lobbyJoinCode(), "THEIRS");

  // Another refusal is ignored; 16001 clears the reference.
  lobby.FailNext("RemovePlayer", platform::FakeLobbyService::Refusal(Reason::NOT_A_MEMBER));
  Run(manager->LeaveLobby());
  EXPECT_TRUE(manager->connectedLobby());
  EXPECT_FALSE(manager->lastLeaveFailed());
  lobby.FailNext("RemovePlayer", platform::FakeLobbyService::Refusal(Reason::NOT_FOUND));
  Run(manager->LeaveLobby());
  EXPECT_FALSE(manager->connectedLobby());
  EXPECT_EQ(manager->lobbyJoinCode(), "");

  // No answer at all fails the task and keeps the reference.
  Run(manager->CreatePrivateLobby());
  // This manager now hosts, so the leave goes out as DeleteLobby, and a failure set on
  // RemovePlayer would never be hit.
  lobby.FailNext("DeleteLobby", {platform::OnlineError::Kind::Request, "NO_ANSWER", "no answer", 0});
  Run(manager->LeaveLobby());
  EXPECT_TRUE(manager->lastLeaveFailed());
  EXPECT_TRUE(manager->connectedLobby());
}

TEST_F(LobbyManagerTest, AHostThatLeavesDeletesItsLobbyAndStopsItsHeartbeats) {
  Run(manager->CreatePrivateLobby());
  const std::string first = manager->connectedLobby()->id;
  Run(manager->CreatePrivateLobby());  // leaves the first one on the way
  const std::string second = manager->connectedLobby()->id;
  EXPECT_NE(first, second);
  EXPECT_TRUE(Called(lobby.calls, "DeleteLobby"));
  // Two lobbies were created, but the first one's loop must have ended with it, or this would be
  // 2.
  EXPECT_EQ(manager->heartbeatLoops(), 1u);
  Run(manager->LeaveLobby());
  EXPECT_EQ(manager->heartbeatLoops(), 0u);
  EXPECT_TRUE(lobby.lobbies.empty());
  const auto pings = lobby.heartbeats.size();
  // A loop still running would add two pings over these 30 seconds.
  h.Frame(15.0);
  h.Frame(15.0);
  EXPECT_EQ(lobby.heartbeats.size(), pings);
}

TEST_F(LobbyManagerTest, SubscriptionRefusalsLeaveTheLobbyConnected) {
  for (const int reason : {Reason::ALREADY_SUBSCRIBED, Reason::SUBSCRIPTION_LOST, Reason::EVENTS_UNREACHABLE, 16999}) {
    SCOPED_TRACE(reason);
    // Set before the creation, because the subscription starts by itself once the lobby is there.
    // The extra frames at the end of Run give the refusal time to arrive.
    lobby.FailNext("SubscribeToLobbyEvents", platform::FakeLobbyService::Refusal(reason));
    events.clear();
    Run(manager->CreatePrivateLobby());
    EXPECT_TRUE(manager->connectedLobby());
    EXPECT_EQ(events, std::vector<std::string>({"ConnectedToLobby"}));
    EXPECT_EQ(manager->role(), LobbyManager::Role::Host);
  }
}

TEST_F(LobbyManagerTest, EventsOfALobbyLeftEarlierChangeNothing) {
  OpenLobbyOfAnotherPlayer(true);
  Run(manager->JoinPrivateLobby("THEIRS"));
  // A copy, so the old lobby's handlers can still be called after the manager has moved on,
  // whatever becomes of the entry in the map.
  const auto old = lobby.subscriptions.at("their-lobby");
  Run(manager->CreatePrivateLobby());
  events.clear();
  // For the current lobby a deletion would raise both disconnect events and shut the network down,
  // as the disconnect table shows, so the empty event list proves that the old lobby is ignored.
  old.lobbyChanged({std::nullopt, true});
  old.kickedFromLobby();
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(manager->connectedLobby());
}

TEST_F(LobbyManagerTest, ThePlayerIdIsReadAgainForEachOperation) {
  Run(manager->CreatePrivateLobby());
  EXPECT_EQ(manager->connectedLobby()->hostId, auth.playerId());
  const std::string first = auth.playerId();
  auth.SignOut(false);
  auth.SignInAnonymously();
  queue.Pump();
  // If both sign-ins gave the same id, the checks below would pass even with an id remembered from
  // the first.
  ASSERT_NE(auth.playerId(), first);
  Run(manager->CreatePrivateLobby());
  EXPECT_EQ(manager->connectedLobby()->hostId, auth.playerId());
  EXPECT_EQ(manager->playerId(), auth.playerId());
}

TEST_F(LobbyManagerTest, NothingStartsWithoutASignedInPlayer) {
  auth.SignOut(false);
  Run(manager->CreateOrJoinLobbyQuickMatch());
  EXPECT_FALSE(manager->connectedLobby());
  EXPECT_TRUE(events.empty());
  // The missing player is noticed before any request goes out, so not even a quick join is logged.
  EXPECT_TRUE(lobby.calls.empty());
}

TEST_F(LobbyManagerTest, ASecondManagerRemovesItselfAndTheFirstStays) {
  Make();
  // Both exist until frames have run: the second removes itself during a frame and not while it is
  // being added.
  ASSERT_EQ(h.scene().FindObjectsOfType<LobbyManager>().size(), 2u);
  h.Frames(2);
  EXPECT_EQ(LobbyManager::instance(), manager);
  const auto left = h.scene().FindObjectsOfType<LobbyManager>();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0], manager);
  // The first still hears the layer.
  network.server = true;
  events.clear();
  // With server set, the local id is 0, so 1 is the other player. Without it, 1 would be this
  // device's own id and no event would be raised.
  network.ClientDisconnected(1);
  EXPECT_EQ(events, std::vector<std::string>({"OnOtherPlayerDisconnect"}));
}

TEST_F(LobbyManagerTest, DestroyingTheManagerLeavesItsLobby) {
  Run(manager->CreatePrivateLobby());
  lobby.calls.clear();
  engine::GameObject::Destroy(&manager->gameObject());
  // Destruction takes effect over the following frames, and the delete request has to go out as
  // part of it.
  h.Frames(3);
  EXPECT_TRUE(Called(lobby.calls, "DeleteLobby"));
  EXPECT_TRUE(Called(network.log, "Shutdown"));  // before the link it runs on is gone
  EXPECT_EQ(LobbyManager::instance(), nullptr);
  // Nothing reaches the destroyed manager through the network's events.
  network.TransportFailure();
  // The one entry comes from creating the lobby. A manager still listening would have added
  // OnDisconnect for the transport failure.
  EXPECT_EQ(events, std::vector<std::string>({"ConnectedToLobby"}));
}

}  // namespace
}  // namespace vestrel
