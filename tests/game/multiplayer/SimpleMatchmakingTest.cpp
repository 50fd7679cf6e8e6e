#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/multiplayer/IDuelNetwork.h"
#include "game/multiplayer/NetworkLayer.h"
#include "game/multiplayer/NetworkLayerDuelNetwork.h"
#include "platform/online/FakeDuelServices.h"
#include "platform/online/FakeOnline.h"
#include "platform/online/MainThreadQueue.h"
#include "support/EngineHarness.h"
#include "support/SimpleMatchmaking.h"

namespace vestrel::test {
namespace {

class CountingNetwork final : public IDuelNetwork {
public:
  void StartHost(platform::IPeerTransport&) override { server = true; }
  void StartClient(platform::IPeerTransport&) override { server = false; }
  void Shutdown() override { ++shutdowns; }
  bool IsServer() const override { return server; }
  std::uint64_t LocalClientId() const override { return server ? 0 : 1; }
  bool server = false;
  int shutdowns = 0;
};

class SimpleMatchmakingTest : public testing::Test {
protected:
  void SetUp() override {
    h.engine.AddSystem(queue);
    auth.Initialize();
    auth.SignInAnonymously();
    queue.Pump();
    queue.Pump();
  }
  SimpleMatchmaking* Make(IDuelNetwork& network) {
    return h.scene().CreateGameObject("Simple Matchmaking")
        ->AddComponent<SimpleMatchmaking>(SimpleMatchmaking::Services{&lobby, &relay, &auth, &network});
  }
  void Run(SimpleMatchmaking* component, engine::Routine routine) {
    auto handle = component->StartRoutine(std::move(routine));
    ASSERT_TRUE(h.RunUntil([&] { return !handle.IsRunning(); }, 10.0));
    h.Frames(3);
  }

  // Declared before the engine: what its components point at outlives them.
  platform::MainThreadQueue queue;
  platform::FakePlatformAuth auth{queue};
  platform::FakeLobbyService lobby{queue, auth};
  platform::FakeRelayService relay{queue};
  NetworkLayer hostLayer{nullptr};
  NetworkLayer clientLayer{nullptr};
  NetworkLayerDuelNetwork hostNetwork{hostLayer};
  NetworkLayerDuelNetwork clientNetwork{clientLayer};
  CountingNetwork network;
  EngineHarness h;
};

// A host through the relay alone and a peer that has its relay join code meet as host and client
// with no lobby at all.
TEST_F(SimpleMatchmakingTest, ARelayOnlyHostAndAPeerWithItsCodeMeetWithoutALobby) {
  SimpleMatchmaking* host = Make(hostNetwork);
  SimpleMatchmaking* client = Make(clientNetwork);
  Run(host, host->CreatePrivateLobby());
  ASSERT_TRUE(host->fault().empty()) << host->fault();
  ASSERT_EQ(relay.allocationOfJoinCode.size(), 1u);
  const std::string code = relay.allocationOfJoinCode.begin()->first;
  Run(client, client->JoinPrivateLobby(code));
  ASSERT_TRUE(client->fault().empty()) << client->fault();
  for (int i = 0; i < 10; ++i) {
    hostLayer.Poll();
    clientLayer.Poll();
    h.Frame();
  }
  EXPECT_TRUE(hostLayer.isServer());
  EXPECT_TRUE(clientLayer.isClient());
  EXPECT_TRUE(hostLayer.peerConnected());
  EXPECT_TRUE(clientLayer.peerConnected());
  EXPECT_TRUE(lobby.calls.empty());
  EXPECT_FALSE(host->connectedLobby());
  // A code the relay never gave faults the join.
  SimpleMatchmaking* stranger = Make(clientNetwork);
  Run(stranger, stranger->JoinPrivateLobby("NOSUCHCODE"));
  EXPECT_FALSE(stranger->fault().empty());
}

// With no open lobby it creates its own, public and with the relay code; kicked from it, it only
// shuts its link down unless someone listens for the lobby screen's hide.
TEST_F(SimpleMatchmakingTest, CreatesItsOwnLobbyAndAKickShutsTheLinkDown) {
  for (const bool listening : {false, true}) {
    SCOPED_TRACE(listening ? "listened to" : "nobody listens");
    network = CountingNetwork();
    SimpleMatchmaking* component = Make(network);
    int hides = 0;
    if (listening) component->HideLobbyDisplay = [&hides] { ++hides; };
    Run(component, component->CreateOrJoinLobby());
    ASSERT_TRUE(component->connectedLobby());
    EXPECT_EQ(component->connectedLobby()->name, "Useless Lobby Name");
    EXPECT_FALSE(component->connectedLobby()->isPrivate);
    EXPECT_TRUE(network.server);
    const std::string id = component->connectedLobby()->id;
    ASSERT_EQ(lobby.subscriptions.count(id), 1u);
    lobby.RaiseKicked(id);
    h.Frames(3);
    EXPECT_EQ(network.shutdowns, 1);
    EXPECT_EQ(hides, listening ? 1 : 0);
    engine::GameObject::Destroy(&component->gameObject());
    h.Frames(2);
  }
}

}  // namespace
}  // namespace vestrel::test
