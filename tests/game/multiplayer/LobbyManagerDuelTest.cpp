#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "game/cards/CardData.h"
#include "game/cards/CardSO.h"
#include "game/cards/CombatNetworkData.h"
#include "game/cards/HeroSO.h"
#include "game/cards/Utilities.h"
#include "game/combat/CombatSettings.h"
#include "game/general/SOLibrary.h"
#include "game/multiplayer/CombatDataContainer.h"
#include "game/multiplayer/ILobbyDisplay.h"
#include "game/multiplayer/LobbyManager.h"
#include "game/multiplayer/LobbyManagerDuelLobby.h"
#include "game/multiplayer/NetworkLayer.h"
#include "game/multiplayer/NetworkLayerDuelNetwork.h"
#include "game/multiplayer/RealtimeDuelDisplay.h"
#include "game/saving/data/SaveMaster.h"
#include "game/ui/general/InputBlocker.h"
#include "platform/online/FakeDuelServices.h"
#include "platform/online/FakeOnline.h"
#include "platform/online/LoopbackPeerTransport.h"
#include "platform/online/MainThreadQueue.h"
#include "support/EngineHarness.h"
#include "support/LinkOnlyDuelLobby.h"

namespace vestrel::test {
namespace {

struct LobbyScreen final : ILobbyDisplay {
  void SetLocalPlayerDisplay(const CombatNetworkData& record) override { local = record.displayName(); }
  void SetEnemyPlayerDisplay(const CombatNetworkData& record) override { enemy = record.displayName(); }
  void SetBackgroundType(BackgroundType) override {}
  void UpdateUI() override {}
  void Hide() override { ++hides; }
  std::string local;
  std::string enemy;
  int hides = 0;
};

CombatNetworkData Record(const std::string& name) {
  std::vector<CardData> cards;
  for (const CardSO* card : Utilities::GetRandomCards(false, nullptr, {})) {
    if (cards.size() < 20) cards.emplace_back(card->objectName(), 1, -1);
  }
  return CombatNetworkData(name, SOLibrary::GetAllHeroSOs().front()->objectName(), 25, 0, 0, 2, true, cards);
}

// One device's duel screen over a layer; the lobby it reports to is given by the device.
struct Screen {
  void Setup(EngineHarness& harness, NetworkLayer& layer, IDuelLobby& lobby, CombatNetworkData own) {
    record = std::move(own);
    auto* systems = harness.scene().CreateGameObject("Systems");
    blocker = systems->AddComponent<InputBlocker>();
    display = systems->AddComponent<RealtimeDuelDisplay>();
    RealtimeDuelDisplay::Services services;
    services.layer = &layer;
    services.lobby = &lobby;
    services.lobbyDisplay = &screen;
    services.inputBlocker = blocker;
    display->Setup(services);
    CombatDataContainer::RegisterTemplate(layer, *display, [this] { return record; });
  }
  LobbyScreen screen;
  InputBlocker* blocker = nullptr;
  RealtimeDuelDisplay* display = nullptr;
  CombatNetworkData record;
};

// This device arranges its duel through the lobby manager on the fake services, with the real layer
// under it; the other device is a bare layer on the other half of the fake relay's link.
struct Duel {
  Duel() {
    LobbyManager::ResetStatics();
    harness.engine.AddSystem(queue);
    auth.Initialize();
    auth.SignInAnonymously();
    queue.Pump();
    queue.Pump();
    auto* go = harness.scene().CreateGameObject("Lobby and Network Manager");
    manager = go->AddComponent<LobbyManager>(LobbyManager::Services{&lobby, &relay, &auth, &network});
    harness.Frame();
    duelLobby = std::make_unique<LobbyManagerDuelLobby>(*manager);
    mine.Setup(harness, layer, *duelLobby, Record("Mine"));
    theirs.Setup(otherHarness, otherLayer, otherLobby, Record("Theirs"));
  }
  // The manager is torn down as the only one, so it shuts the layer down before its link goes.
  ~Duel() {
    if (manager != nullptr && LobbyManager::instance() == manager) engine::GameObject::Destroy(&manager->gameObject());
    harness.Frame();
    LobbyManager::ResetStatics();
  }

  bool Run(engine::Routine routine) {
    auto handle = manager->StartRoutine(std::move(routine));
    return harness.RunUntil([&] { return !handle.IsRunning(); }, 10.0);
  }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) {
      layer.Poll();
      harness.Frame();
      otherLayer.Poll();
      otherHarness.Frame();
    }
  }
  // Puts this device into a duel as host or as client, the other device taking the other side.
  void Meet(bool host) {
    platform::RelayAllocation allocation;
    if (host) {
      ASSERT_TRUE(Run(manager->CreatePrivateLobby()));
      ASSERT_EQ(manager->role(), LobbyManager::Role::Host);
      allocation.allocationId = relay.allocationOfJoinCode.at(manager->connectedLobby()->data.at("j").value);
      otherLink = relay.OpenClientTransport(allocation);
      ASSERT_TRUE(otherLink);
      otherLayer.StartClient(otherLink);
    } else {
      platform::LobbyRecord l;
      l.id = "their-lobby";
      l.lobbyCode = "THEIRS";
      l.hostId = "other-player";
      l.isPrivate = true;
      l.players = {"other-player"};
      l.data["j"] = {"JOIN-their", "public"};
      lobby.lobbies.push_back(l);
      relay.allocationOfJoinCode["JOIN-their"] = "alloc-their";
      allocation.allocationId = "alloc-their";
      otherLink = relay.OpenHostTransport(allocation);
      ASSERT_TRUE(otherLink);
      otherLayer.StartHost(otherLink);
      ASSERT_TRUE(Run(manager->JoinPrivateLobby("THEIRS")));
      ASSERT_EQ(manager->role(), LobbyManager::Role::Client);
    }
    ASSERT_TRUE(layer.isListening());
    EXPECT_EQ(layer.isServer(), host);
    Steps(8);
  }

  // Declared before the engines: what the scenes' components point at outlives them.
  platform::MainThreadQueue queue;
  platform::FakePlatformAuth auth{queue};
  platform::FakeLobbyService lobby{queue, auth};
  platform::FakeRelayService relay{queue};
  NetworkLayer layer{nullptr};
  NetworkLayerDuelNetwork network{layer};
  NetworkLayer otherLayer{nullptr};
  LinkOnlyDuelLobby otherLobby{otherLayer};
  std::shared_ptr<platform::IPeerTransport> otherLink;
  std::unique_ptr<LobbyManagerDuelLobby> duelLobby;
  Screen mine;
  Screen theirs;
  EngineHarness harness{VESTREL_ASSETS_DIR};
  EngineHarness otherHarness{VESTREL_ASSETS_DIR};
  LobbyManager* manager = nullptr;
};

class LobbyManagerDuelTest : public testing::Test {
protected:
  void SetUp() override {
    SaveMaster::Reset();
    SOLibrary::Reset();
    ASSERT_TRUE(SOLibrary::Initialize(resources));
  }
  void TearDown() override {
    SOLibrary::Reset();
    SaveMaster::Reset();
    CombatSettings::ResetStatics();
    RealtimeDuelDisplay::ResetStatics();
  }
  engine::Resources resources{VESTREL_ASSETS_DIR};
};

// Either side: the manager's layer reaches the handshake, and the manager's disconnect (its own
// link lost on the client; the lobby events connection failing on the host) or the other device
// leaving (the host closing its link) resets the duel screen.
TEST_F(LobbyManagerDuelTest, ManagedLayerReachesTheHandshakeAndADisconnectResetsTheScreen) {
  struct Case {
    const char* name;
    bool host;
    std::function<void(Duel&)> cut;
    bool otherLeft;  // the other player's disconnect rather than this device's
  };
  const std::vector<Case> cases = {
      {"manager joins, the host's link closes", false, [](Duel& d) { d.otherLayer.Shutdown(); }, true},
      {"manager joins, its own link is lost", false,
       [](Duel& d) {
         auto* own = dynamic_cast<platform::LoopbackPeerTransport*>(d.manager->transport());
         ASSERT_NE(own, nullptr);
         own->Cut("cable pulled");
       },
       false},
      {"manager hosts, the lobby events connection fails", true,
       [](Duel& d) {
         d.lobby.subscriptions.at(d.manager->connectedLobby()->id)
             .connectionStateChanged(protocol::LobbyConnectionState::Error);
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Duel d;
    ASSERT_NO_FATAL_FAILURE(d.Meet(c.host));
    EXPECT_EQ(d.mine.screen.local, "Mine");
    EXPECT_EQ(d.mine.screen.enemy, "Theirs");
    EXPECT_EQ(d.theirs.screen.enemy, "Mine");
    EXPECT_EQ(d.mine.display->enemyCombatData(), d.theirs.record);
    d.mine.display->SetReady();
    d.Steps(3);
    EXPECT_TRUE(d.theirs.display->otherPlayerReady());

    int disconnects = 0;
    int others = 0;
    d.duelLobby->OnDisconnect.Add([&] { ++disconnects; });
    d.duelLobby->OnOtherPlayerDisconnect.Add([&] { ++others; });
    const int hidesBefore = d.mine.screen.hides;
    c.cut(d);
    d.Steps(3);
    EXPECT_EQ(disconnects, c.otherLeft ? 0 : 1);
    EXPECT_EQ(others, c.otherLeft ? 1 : 0);
    EXPECT_FALSE(d.layer.isListening());
    EXPECT_EQ(d.manager->role(), LobbyManager::Role::None);
    EXPECT_GT(d.mine.screen.hides, hidesBefore);
    EXPECT_FALSE(d.mine.display->thisPlayerReady());
    EXPECT_EQ(d.mine.display->enemyCombatData(), CombatNetworkData{});
  }
}

// On the host the client's leaving is the other player's disconnect, not its own. The relay ends the
// allocation with the client's side, so the host takes its lobby down, lets the link go and returns
// to the menu; a new duel can then be hosted from there.
TEST_F(LobbyManagerDuelTest, TheOtherPlayerLeavingTakesTheHostBackToTheMenu) {
  Duel d;
  ASSERT_NO_FATAL_FAILURE(d.Meet(true));
  d.mine.display->SetReady();
  d.Steps(3);
  int others = 0;
  int disconnects = 0;
  d.duelLobby->OnOtherPlayerDisconnect.Add([&] { ++others; });
  d.duelLobby->OnDisconnect.Add([&] { ++disconnects; });
  const int hidesBefore = d.mine.screen.hides;
  const std::string firstLobby = d.manager->connectedLobby()->id;
  d.otherLayer.Shutdown();
  d.Steps(3);
  ASSERT_TRUE(d.harness.RunUntil([&] { return d.lobby.lobbies.empty(); }, 5.0));
  EXPECT_EQ(others, 1);
  EXPECT_EQ(disconnects, 0);
  EXPECT_FALSE(d.layer.isListening());
  EXPECT_EQ(d.manager->role(), LobbyManager::Role::None);
  EXPECT_EQ(d.manager->heartbeatLoops(), 0u);
  EXPECT_GT(d.mine.screen.hides, hidesBefore);
  EXPECT_FALSE(d.mine.display->thisPlayerReady());
  EXPECT_FALSE(d.mine.display->battleStarting());
  EXPECT_EQ(d.mine.display->playerCombatData(), CombatNetworkData{});
  EXPECT_EQ(d.mine.display->enemyCombatData(), CombatNetworkData{});
  EXPECT_EQ(d.mine.blocker->blockingAmount(), 0);

  // The next duel from the menu: a new lobby, a new client, the handshake again.
  ASSERT_NO_FATAL_FAILURE(d.Meet(true));
  EXPECT_NE(d.manager->connectedLobby()->id, firstLobby);
  EXPECT_EQ(d.manager->heartbeatLoops(), 1u);
  EXPECT_EQ(d.mine.screen.enemy, "Theirs");
  EXPECT_EQ(d.mine.display->enemyCombatData(), d.theirs.record);
  EXPECT_EQ(d.theirs.display->enemyCombatData(), d.mine.record);
}

// The screen's leave runs the manager's: the host's lobby is deleted and the screen lets go of input.
TEST_F(LobbyManagerDuelTest, LeavingFromTheScreenLeavesTheLobbyAndEndsTheBlock) {
  Duel d;
  ASSERT_NO_FATAL_FAILURE(d.Meet(true));
  d.mine.display->LeaveLobby();
  EXPECT_TRUE(d.mine.display->leavingBusy());
  EXPECT_EQ(d.mine.blocker->blockingAmount(), 1);
  ASSERT_TRUE(d.harness.RunUntil([&] { return !d.mine.display->leavingBusy(); }, 5.0));
  EXPECT_EQ(d.mine.blocker->blockingAmount(), 0);
  EXPECT_EQ(d.manager->heartbeatLoops(), 0u);
  bool deleted = false;
  for (const auto& call : d.lobby.calls) deleted = deleted || call == "DeleteLobby";
  EXPECT_TRUE(deleted);
}

// A leave the manager is destroyed in the middle of still reports, so the screen never stays blocked.
TEST_F(LobbyManagerDuelTest, ALeaveCutShortByTheManagersEndStillReports) {
  Duel d;
  ASSERT_NO_FATAL_FAILURE(d.Meet(true));
  std::vector<std::string> outcomes;
  d.duelLobby->LeaveLobby([&](const std::string& failure) { outcomes.push_back(failure); });
  EXPECT_TRUE(outcomes.empty());
  engine::GameObject::Destroy(&d.manager->gameObject());
  d.harness.Frames(2);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_FALSE(outcomes[0].empty());
  d.duelLobby->LeaveLobby([&](const std::string& failure) { outcomes.push_back(failure); });
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_FALSE(outcomes[1].empty());
}

}  // namespace
}  // namespace vestrel::test
