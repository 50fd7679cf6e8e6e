#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/events/Callback.h"
#include "game/content/FieldList.h"
#include "game/multiplayer/IDuelNetwork.h"
#include "game/multiplayer/LobbyManager.h"
#include "game/saving/data/RankedPvPData.h"
#include "game/saving/data/SaveMaster.h"
#include "platform/online/FakeDuelServices.h"
#include "platform/online/FakeMatchmakerService.h"
#include "platform/online/FakeOnline.h"
#include "platform/online/MainThreadQueue.h"
#include "support/EngineHarness.h"

namespace vestrel {
namespace {

namespace Reason = protocol::LobbyReason;
using Status = protocol::TicketStatus;
using End = LobbyManager::RankedSearchEnd;
using platform::FakeMatchmakerService;

class RecordingNetwork final : public IDuelNetwork {
public:
  void StartHost(platform::IPeerTransport&) override {
    log.push_back("StartHost");
    server = true;
  }
  void StartClient(platform::IPeerTransport&) override {
    log.push_back("StartClient");
    server = false;
  }
  void Shutdown() override {
    log.push_back("Shutdown");
    server = false;
  }
  bool IsServer() const override { return server; }
  std::uint64_t LocalClientId() const override { return server ? 0 : 1; }
  std::vector<std::string> log;
  bool server = false;
};

// The duel tab's side of a search: a component of the home scene that runs it as its own routine,
// so the search stops when the tab goes.
class SearchingTab final : public engine::Component {
public:
  engine::Routine Search(LobbyManager& manager) {
    co_await manager.CreateOrJoinLobbyRankedMatch();
    finished = true;
  }
  bool finished = false;
};

// One device searching: the manager on the fakes and the duel tab that runs the search.
struct Search {
  test::EngineHarness h;
  platform::MainThreadQueue queue;
  platform::FakePlatformAuth auth{queue};
  platform::FakeLobbyService lobby{queue, auth};
  platform::FakeRelayService relay{queue};
  FakeMatchmakerService matchmaker{queue};
  RecordingNetwork network;
  engine::Callback<> cancelButton;  // the queue screen's
  LobbyManager* manager = nullptr;
  SearchingTab* tab = nullptr;
  std::vector<std::string> events;

  Search() {
    LobbyManager::ResetStatics();
    h.engine.AddSystem(queue);
    auth.Initialize();
    auth.SignInAnonymously();
    queue.Pump();
    queue.Pump();
    EXPECT_TRUE(auth.isSignedIn());
    LobbyManager::Services services{&lobby, &relay, &auth, &network, &matchmaker};
    services.cancelButtonClicked = [this] { return &cancelButton; };
    manager = h.scene().CreateGameObject("Lobby and Network Manager")->AddComponent<LobbyManager>(services);
    tab = h.scene().CreateGameObject("Realtime Duel Tab")->AddComponent<SearchingTab>();
    h.Frame();
    manager->ConnectedToLobby.Add([this] { events.push_back("ConnectedToLobby"); });
    manager->OnDisconnect.Add([this] { events.push_back("OnDisconnect"); });
  }
  ~Search() { LobbyManager::ResetStatics(); }
  Search(const Search&) = delete;
  Search& operator=(const Search&) = delete;

  int Polls() const { return static_cast<int>(std::count(matchmaker.calls.begin(), matchmaker.calls.end(), "GetTicket")); }
  // Starts the search as the duel tab does and runs frames until stop says so.
  engine::RoutineHandle Start() { return tab->StartRoutine(tab->Search(*manager)); }
  bool RunUntil(const std::function<bool()>& stop, double seconds = 30.0) { return h.RunUntil(stop, seconds); }
  void RunToEnd() {
    ASSERT_TRUE(RunUntil([this] { return tab->finished; }));
    h.Frames(3);
  }
  // The other matched player's lobby of that id, made before this device comes.
  void OtherPlayerMadeTheLobby(const std::string& matchId) {
    platform::LobbyRecord l;
    l.id = matchId;
    l.name = "Ranked_Lobby_" + matchId;
    l.hostId = "other-player";
    l.isPrivate = true;
    l.players = {"other-player"};
    l.data["j"] = {"JOIN-their", "public"};
    lobby.lobbies.push_back(l);
    relay.allocationOfJoinCode["JOIN-their"] = "alloc-their";
  }
  bool MemberOfAnyLobby() const {
    return std::any_of(lobby.lobbies.begin(), lobby.lobbies.end(), [this](const platform::LobbyRecord& l) {
      return std::find(l.players.begin(), l.players.end(), auth.playerId()) != l.players.end();
    });
  }
};

class LobbyManagerRankedTest : public testing::Test {
protected:
  void SetUp() override { SaveMaster::Reset(); }
  void TearDown() override { SaveMaster::Reset(); }
};

TEST_F(LobbyManagerRankedTest, TheTicketCarriesOnePlayerWithTheRanksPointsForTheRankedQueue) {
  for (const auto& [rank, points] : {std::pair{0, 1000}, std::pair{2, 1200}, std::pair{4, 1400}}) {
    SCOPED_TRACE(rank);
    FieldList::Load(nlohmann::json{{"_currentRank", rank}}, SaveMaster::rankedPvPData(), "RankedPvPData");
    Search t;
    t.Start();
    ASSERT_TRUE(t.RunUntil([&] { return t.Polls() > 0; }));
    ASSERT_EQ(t.matchmaker.created.size(), 1u);
    const auto& ticket = t.matchmaker.created[0];
    EXPECT_EQ(ticket.options.queueName, "RANKED");
    EXPECT_TRUE(ticket.options.attributes.empty());
    ASSERT_EQ(ticket.players.size(), 1u);
    EXPECT_EQ(ticket.players[0].id, t.auth.playerId());
    EXPECT_EQ(ticket.players[0].customData, (std::map<std::string, std::int64_t>{{"RankedPoints", points}}));
    t.manager->CancelMatchmaking();
    t.RunToEnd();
  }
}

// Answers that are not a verdict (nothing, an assignment without a status, in progress) ask again
// once a second of real time, however slowly the game's time runs.
TEST_F(LobbyManagerRankedTest, AnswersWithoutAVerdictAskAgainEverySecondOfRealTime) {
  Search t;
  t.matchmaker.answers = {platform::TicketStatusResponse{}, platform::TicketStatusResponse{platform::MatchIdAssignment{}},
                          FakeMatchmakerService::Assignment(Status::InProgress)};
  t.h.time().SetTimeScale(0.1f);
  const double from = t.h.time().unscaledTime();
  t.Start();
  ASSERT_TRUE(t.RunUntil([&] { return t.Polls() == 4; }));
  const double took = t.h.time().unscaledTime() - from;
  EXPECT_GE(took, 4.0);
  EXPECT_LT(took, 4.5);
  EXPECT_FALSE(t.tab->finished);
  EXPECT_EQ(t.manager->rankedSearchEnd(), End::Searching);
  t.manager->CancelMatchmaking();
  t.RunToEnd();
  EXPECT_EQ(t.manager->rankedSearchEnd(), End::Cancelled);
}

// Every way a search ends: the ticket is withdrawn, and only a match that gave a lobby leaves the
// player in one.
TEST_F(LobbyManagerRankedTest, EveryEndOfTheSearchWithdrawsTheTicketAndOnlyAMatchLeavesALobby) {
  struct Case {
    const char* name;
    std::function<void(Search&)> arrange;  // before the search starts
    std::function<void(Search&)> act;      // once it has asked twice
    End end;
    bool ticketMade;
  };
  const auto found = [](Search& t) { t.matchmaker.standing = FakeMatchmakerService::Assignment(Status::Found, "match-42"); };
  const std::vector<Case> cases = {
      {"matched", nullptr, found, End::Matched, true},
      {"timed out", nullptr,
       [](Search& t) { t.matchmaker.standing = FakeMatchmakerService::Assignment(Status::Timeout); }, End::TimedOut, true},
      {"failed", nullptr,
       [](Search& t) { t.matchmaker.standing = FakeMatchmakerService::Assignment(Status::Failed, "", "the opponent left"); },
       End::Failed, true},
      {"cancelled on the queue screen", nullptr, [](Search& t) { t.cancelButton.Invoke(); }, End::Cancelled, true},
      {"cancelled while the found answer was on its way", nullptr,
       [found](Search& t) {
         found(t);
         // Lands once the next status request is out, before its answer.
         t.manager->StartRoutine([](Search* s) -> engine::Routine {
           const int asked = s->Polls();
           co_await engine::WaitUntil([s, asked] { return s->Polls() > asked; });
           s->manager->CancelMatchmaking();
         }(&t));
       },
       End::Cancelled, true},
      {"bot fight", nullptr, [](Search& t) { t.manager->FightBot(); }, End::Cancelled, true},
      {"a status request fails", nullptr,
       [](Search& t) {
         t.matchmaker.FailNext("GetTicket", platform::OnlineError{platform::OnlineError::Kind::Request, "NO_ANSWER", "down"});
       },
       End::Faulted, true},
      {"the ticket is refused",
       [](Search& t) {
         t.matchmaker.FailNext("CreateTicket", platform::OnlineError{platform::OnlineError::Kind::Request, "HTTP_503", "full"});
       },
       nullptr, End::Faulted, false},
      {"matched, but the lobby refuses this player",
       [](Search& t) { t.lobby.FailNext("CreateOrJoinLobby", platform::FakeLobbyService::Refusal(Reason::NOT_ADMITTED)); },
       found, End::NoLobby, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Search t;
    if (c.arrange) c.arrange(t);
    t.Start();
    if (c.act) {
      ASSERT_TRUE(t.RunUntil([&] { return t.Polls() == 2; }));
      c.act(t);
    }
    t.RunToEnd();
    EXPECT_EQ(t.manager->rankedSearchEnd(), c.end);
    EXPECT_EQ(t.matchmaker.created.size(), c.ticketMade ? 1u : 0u);
    EXPECT_TRUE(t.matchmaker.live.empty());
    if (c.ticketMade) {
      EXPECT_EQ(t.matchmaker.deleted, std::vector<std::string>{t.matchmaker.created[0].id});
    }
    const bool matched = c.end == End::Matched;
    EXPECT_EQ(t.manager->connectedLobby().has_value(), matched);
    EXPECT_EQ(t.MemberOfAnyLobby(), matched);
    EXPECT_EQ(t.events, matched ? std::vector<std::string>{"ConnectedToLobby"} : std::vector<std::string>{});
    // A search that ended asks nothing more.
    const int polls = t.Polls();
    t.h.Frames(200);
    EXPECT_EQ(t.Polls(), polls);
  }
}

// The duel tab's routine stops with its screen (the scene left) mid-search, also while the ticket
// is still being made: the ticket goes too.
TEST_F(LobbyManagerRankedTest, LeavingTheScreenMidSearchWithdrawsTheTicket) {
  for (const int asked : {0, 2}) {
    SCOPED_TRACE(asked == 0 ? "while the ticket is made" : "while asking");
    Search t;
    t.Start();
    if (asked == 0) {
      ASSERT_TRUE(t.RunUntil([&] { return !t.matchmaker.calls.empty(); }));
    } else {
      ASSERT_TRUE(t.RunUntil([&] { return t.Polls() == asked; }));
    }
    engine::GameObject::Destroy(&t.tab->gameObject());
    t.h.Frames(3);
    ASSERT_EQ(t.matchmaker.created.size(), 1u);
    EXPECT_EQ(t.matchmaker.deleted, std::vector<std::string>{t.matchmaker.created[0].id});
    EXPECT_TRUE(t.matchmaker.live.empty());
    t.matchmaker.standing = FakeMatchmakerService::Assignment(Status::Found, "match-42");
    t.h.Frames(200);
    EXPECT_LE(t.Polls(), asked + 1);
    EXPECT_FALSE(t.manager->connectedLobby());
    EXPECT_FALSE(t.MemberOfAnyLobby());
  }
}

// A cancel pressed after an earlier search ended (or with no search at all) is not kept for the
// next one: that search runs until its own end.
TEST_F(LobbyManagerRankedTest, ANewSearchClearsACancelLeftFromBefore) {
  Search t;
  t.manager->CancelMatchmaking();
  t.manager->FightBot();
  t.Start();
  ASSERT_TRUE(t.RunUntil([&] { return t.Polls() == 3; }));
  EXPECT_FALSE(t.tab->finished);
  EXPECT_FALSE(t.manager->cancelMatchMaking());
  t.matchmaker.standing = FakeMatchmakerService::Assignment(Status::Found, "match-42");
  t.RunToEnd();
  EXPECT_EQ(t.manager->rankedSearchEnd(), End::Matched);
}

// The matched pair: whoever comes first hosts the lobby of the match id; the other joins it
// through the relay code the host left there, not its own allocation.
TEST_F(LobbyManagerRankedTest, TheMatchIdsLobbyIsHostedByTheFirstAndJoinedByTheSecond) {
  for (const bool first : {true, false}) {
    SCOPED_TRACE(first ? "first" : "second");
    Search t;
    if (!first) t.OtherPlayerMadeTheLobby("match-42");
    t.matchmaker.standing = FakeMatchmakerService::Assignment(Status::Found, "match-42");
    t.Start();
    t.RunToEnd();
    ASSERT_TRUE(t.manager->connectedLobby());
    const auto& l = *t.manager->connectedLobby();
    EXPECT_EQ(l.id, "match-42");
    EXPECT_EQ(l.name, "Ranked_Lobby_match-42");
    EXPECT_TRUE(t.manager->isPrivate());
    EXPECT_EQ(l.maxPlayers, 2);
    EXPECT_EQ(t.manager->role(), first ? LobbyManager::Role::Host : LobbyManager::Role::Client);
    EXPECT_EQ(t.network.log, std::vector<std::string>({first ? "StartHost" : "StartClient"}));
    // Both allocated a relay and offered its code; only the creator's is in the lobby.
    EXPECT_EQ(std::count(t.relay.calls.begin(), t.relay.calls.end(), "CreateAllocation"), 1);
    EXPECT_EQ(l.data.at("j").value, first ? "JOIN-alloc-1" : "JOIN-their");
    EXPECT_EQ(t.manager->heartbeatLoops(), first ? 1u : 0u);
    EXPECT_EQ(t.lobby.subscriptions.count("match-42"), 1u);
    EXPECT_EQ(t.events, std::vector<std::string>{"ConnectedToLobby"});
  }
}

}  // namespace
}  // namespace vestrel
