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
#include "game/battle/rules/CombatSettings.h"
#include "game/general/SOLibrary.h"
#include "game/multiplayer/CombatDataContainer.h"
#include "game/multiplayer/DuelCoinToss.h"
#include "game/multiplayer/DuelByteWriter.h"
#include "game/multiplayer/ILobbyDisplay.h"
#include "game/multiplayer/NetworkLayer.h"
#include "game/multiplayer/RealtimeDuelDisplay.h"
#include "game/saving/data/SaveMaster.h"
#include "game/ui/general/InputBlocker.h"
#include "platform/online/LoopbackPeerTransport.h"
#include "support/EngineHarness.h"
#include "support/LinkOnlyDuelLobby.h"

namespace vestrel::test {
namespace {

// The lobby screen as the handshake drives it: what it was last told to show.
struct LobbyScreen final : ILobbyDisplay {
  void SetLocalPlayerDisplay(const CombatNetworkData& record) override { local = record.displayName(); }
  void SetEnemyPlayerDisplay(const CombatNetworkData& record) override { enemy = record.displayName(); }
  void SetBackgroundType(BackgroundType type) override { background = static_cast<int>(type); }
  void UpdateUI() override { ++redraws; }
  void Hide() override { ++hides; }
  std::string local;
  std::string enemy;
  int background = -1;
  int redraws = 0;
  int hides = 0;
};

CombatNetworkData Record(const std::string& name, int background, bool flip, int cardCount = 20) {
  std::vector<CardData> cards;
  for (const CardSO* card : Utilities::GetRandomCards(false, nullptr, {})) {
    if (static_cast<int>(cards.size()) < cardCount) cards.emplace_back(card->objectName(), 1, -1);
  }
  const HeroSO* hero = SOLibrary::GetAllHeroSOs().front();
  return CombatNetworkData(name, hero->objectName(), 25, 0, 0, background, flip, cards);
}

// One device: its engine on the stepped clock, the duel screen, the layer and the lobby of the link
// alone, and its own battle set-up (installed while it steps).
// A coin for who starts whose low bit is the given one.
DuelCoinToss::Coin CoinWithBit(bool bit, std::uint8_t fill) {
  DuelCoinToss::Coin coin{};
  coin.fill(fill);
  coin[0] = static_cast<std::uint8_t>((fill & 0xFE) | (bit ? 1 : 0));
  return coin;
}

struct Device {
  explicit Device(CombatNetworkData own, std::optional<DuelCoinToss::Coin> coin = std::nullopt)
      : record(std::move(own)) {
    auto* systems = harness.scene().CreateGameObject("Systems");
    blocker = systems->AddComponent<InputBlocker>();
    display = systems->AddComponent<RealtimeDuelDisplay>();
    RealtimeDuelDisplay::Services services;
    services.layer = &layer;
    services.lobby = &lobby;
    services.lobbyDisplay = &screen;
    services.inputBlocker = blocker;
    if (coin) services.drawCoin = [coin] { return coin; };
    display->Setup(services);
    CombatDataContainer::RegisterTemplate(layer, *display, [this] { return record; });
    layer.SceneLoadRequested.Add([this](const std::string& scene) { loads.push_back({scene, harness.time().time()}); });
  }
  // Runs f with this device's battle set-up installed, as everything it does runs.
  template <class F>
  void Within(F&& f) {
    CombatSettings::Scope scope(setUp);
    f();
  }
  void Step() {
    CombatSettings::Scope scope(setUp);
    layer.Poll();
    harness.Frame();
  }

  // As in the game, the screen, the layer and the lobby outlive the scene that holds the duel screen.
  LobbyScreen screen;
  NetworkLayer layer{nullptr};
  LinkOnlyDuelLobby lobby{layer};
  EngineHarness harness{VESTREL_ASSETS_DIR};
  InputBlocker* blocker = nullptr;
  RealtimeDuelDisplay* display = nullptr;
  CombatNetworkData record;
  CombatSettings::Values setUp;
  std::vector<std::pair<std::string, double>> loads;
};

class DuelHandshakeTest : public testing::Test {
protected:
  void SetUp() override {
    SaveMaster::Reset();
    SOLibrary::Reset();
    ASSERT_TRUE(SOLibrary::Initialize(resources));
  }
  void TearDown() override {
    host.reset();
    client.reset();
    SOLibrary::Reset();
    SaveMaster::Reset();
    CombatSettings::ResetStatics();
    RealtimeDuelDisplay::ResetStatics();
  }
  // The coins' low bits decide who starts; the records' own flips are the opposite, to show they
  // count for nothing.
  void Connect(bool hostCoin = true, bool clientCoin = false, int clientCards = 20) {
    host = std::make_unique<Device>(Record("Host", 3, !hostCoin), CoinWithBit(hostCoin, 0x5A));
    client = std::make_unique<Device>(Record("Client", 7, !clientCoin, clientCards), CoinWithBit(clientCoin, 0xC3));
    auto [a, b] = platform::LoopbackPeerTransport::MakePair();
    hostLink = std::shared_ptr<platform::LoopbackPeerTransport>(std::move(a));
    clientLink = std::shared_ptr<platform::LoopbackPeerTransport>(std::move(b));
    host->layer.StartHost(hostLink);
    client->layer.StartClient(clientLink);
    Steps(6);
  }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) {
      host->Step();
      client->Step();
    }
  }
  void Ranked() {
    host->display->SetIsRankedMatch(true);
    client->display->SetIsRankedMatch(true);
  }

  engine::Resources resources{VESTREL_ASSETS_DIR};
  std::unique_ptr<Device> host;
  std::unique_ptr<Device> client;
  std::shared_ptr<platform::LoopbackPeerTransport> hostLink;
  std::shared_ptr<platform::LoopbackPeerTransport> clientLink;
};

TEST_F(DuelHandshakeTest, RecordsCrossAndBothShowTheHostsBackground) {
  Connect();
  EXPECT_EQ(host->screen.local, "Host");
  EXPECT_EQ(host->screen.enemy, "Client");
  EXPECT_EQ(client->screen.local, "Client");
  EXPECT_EQ(client->screen.enemy, "Host");
  EXPECT_EQ(host->screen.background, 3);
  EXPECT_EQ(client->screen.background, 3);
  EXPECT_EQ(host->display->enemyCombatData(), client->record);
  EXPECT_EQ(client->display->enemyCombatData(), host->record);
  EXPECT_FALSE(host->display->thisPlayerReady());
}

// Both ready: both write the battle set-up, the client first tells the host, and the host loads the
// battle scene on both no sooner than 0.5 s after that; who starts comes from both devices' coins.
TEST_F(DuelHandshakeTest, BothReadyWriteOneSetUpAndTheHostLoadsTheBattleOnBoth) {
  for (const auto& [hostCoin, clientCoin] : {std::pair{true, false}, std::pair{true, true}, std::pair{false, false},
                                             std::pair{false, true}}) {
    SCOPED_TRACE(std::to_string(hostCoin) + " " + std::to_string(clientCoin));
    Connect(hostCoin, clientCoin);
    EXPECT_TRUE(host->display->hostStartsTurn().has_value());
    EXPECT_EQ(host->display->hostStartsTurn(), client->display->hostStartsTurn());
    host->Within([&] { host->display->SetReady(); });
    Steps(3);
    EXPECT_TRUE(client->display->otherPlayerReady());
    EXPECT_FALSE(client->display->battleStarting());
    client->Within([&] { client->display->SetReady(); });
    Steps(3);
    ASSERT_TRUE(host->display->clientCombatSettingsSet());
    const double signalled = host->harness.time().time();
    // The set-up is written and the containers are gone, but the records and flags stay.
    EXPECT_TRUE(host->layer.Objects().empty());
    EXPECT_TRUE(host->display->battleStarting());
    EXPECT_EQ(host->display->enemyCombatData(), client->record);
    EXPECT_TRUE(host->display->thisPlayerReady());
    const bool hostStarts = hostCoin != clientCoin;
    EXPECT_EQ(host->setUp.playerStartsTurn, hostStarts);
    EXPECT_EQ(client->setUp.playerStartsTurn, !hostStarts);
    for (const Device* device : {host.get(), client.get()}) {
      EXPECT_EQ(device->setUp.gameMode, GameMode::RealtimeDuel);
      EXPECT_EQ(device->setUp.backgroundType, static_cast<BackgroundType>(3));
      ASSERT_TRUE(device->setUp.playerCards);
      EXPECT_EQ(device->setUp.playerCards->size(), 20u);
      EXPECT_EQ(device->blocker->blockingAmount(), 1);
    }
    EXPECT_EQ(host->setUp.thisPlayerName, "Host");
    EXPECT_EQ(client->setUp.thisPlayerName, "Client");
    Steps(120);
    ASSERT_EQ(host->loads.size(), 1u);
    ASSERT_EQ(client->loads.size(), 1u);
    EXPECT_EQ(host->loads[0].first, "Battlefield");
    EXPECT_EQ(client->loads[0].first, "Battlefield");
    EXPECT_GE(host->loads[0].second - signalled, RealtimeDuelDisplay::LOAD_DELAY);
  }
}

TEST_F(DuelHandshakeTest, RankedPlayersGetReadyOnTheirOwnAfterTheOpponentsRecord) {
  Connect();
  Ranked();
  // The ranked wait starts with the other record's arrival, which a reconnect would bring; here the
  // record is handed in again as the container's change would.
  host->display->SetEnemyCombatNetworkData(client->record);
  client->display->SetEnemyCombatNetworkData(host->record);
  Steps(static_cast<int>(RealtimeDuelDisplay::THIS_PLAYER_READY_DELAY * 60) - 6);
  EXPECT_FALSE(host->display->thisPlayerReady());
  Steps(12);
  EXPECT_TRUE(host->display->thisPlayerReady());
  EXPECT_TRUE(client->display->thisPlayerReady());
  Steps(3);
  EXPECT_TRUE(host->display->battleStarting());
}

TEST_F(DuelHandshakeTest, RankedOpponentLeavingFirstLeavesTheLobby) {
  Connect();
  Ranked();
  host->display->SetEnemyCombatNetworkData(client->record);
  clientLink->Cut("gone");
  Steps(3);
  EXPECT_EQ(host->lobby.leaves, 1);
  EXPECT_FALSE(host->display->enemyCombatData().isValid());
  Steps(120);
  EXPECT_FALSE(host->display->thisPlayerReady());
  EXPECT_FALSE(host->display->battleStarting());
}

// A peer gone after the countdown began never leaves the host behind a dark, blocked screen: a cut
// link resets it at once; a peer still linked but silent, after the time-out, and the lobby is left.
TEST_F(DuelHandshakeTest, PeerGoneAfterTheCountdownResetsTheHost) {
  for (const bool cut : {true, false}) {
    SCOPED_TRACE(cut ? "link cut" : "peer silent");
    Connect();
    client->Within([&] { client->display->SetReady(); });
    Steps(3);
    host->Within([&] { host->display->SetReady(); });
    EXPECT_TRUE(host->display->battleStarting());
    EXPECT_EQ(host->blocker->blockingAmount(), 1);
    if (cut) {
      clientLink->Cut("gone");
      for (int i = 0; i < 3; ++i) host->Step();
      EXPECT_EQ(host->lobby.leaves, 0);
    } else {
      // The client is not stepped again: it never hears the host is ready.
      for (int i = 0; i < 3; ++i) host->Step();
      EXPECT_TRUE(host->display->battleStarting());
      const int frames = static_cast<int>((RealtimeDuelDisplay::COUNTDOWN_DELAY + RealtimeDuelDisplay::PEER_TIMEOUT) * 60);
      for (int i = 0; i < frames + 30; ++i) host->Step();
      EXPECT_EQ(host->lobby.leaves, 1);
    }
    EXPECT_FALSE(host->display->battleStarting());
    EXPECT_EQ(host->blocker->blockingAmount(), 0);
    EXPECT_TRUE(host->loads.empty());
    EXPECT_FALSE(host->display->playerCombatData().isValid());
    host.reset();
    client.reset();
  }
}

TEST_F(DuelHandshakeTest, LostLinkResetsTheScreenAndARefusedRecordDropsThePeer) {
  Connect();
  client->Within([&] { client->display->SetReady(); });
  Steps(3);
  clientLink->Cut("gone");
  Steps(3);
  // The client lost its host: the screen is back to no lobby.
  EXPECT_FALSE(client->display->thisPlayerReady());
  EXPECT_FALSE(client->display->enemyCombatData().isValid());
  EXPECT_GE(client->screen.hides, 1);
  // The host only lost the other player: no record, no ready mark of theirs.
  EXPECT_FALSE(host->display->enemyCombatData().isValid());
  EXPECT_FALSE(host->display->otherPlayerReady());

  Connect(true, false, 19);
  ASSERT_EQ(host->lobby.failures.size(), 1u);
  EXPECT_NE(host->lobby.failures[0].find("refused duel record"), std::string::npos) << host->lobby.failures[0];
  EXPECT_FALSE(host->display->enemyCombatData().isValid());
}

// Who starts cannot be bent by the client: a coin call out of order (a second commitment, a second
// coin, a coin that is not the committed one) drops it, and the host's screen is back at no lobby
// (the client's record gone) with no battle set up.
TEST_F(DuelHandshakeTest, CoinCallsOutOfStepDropThePeer) {
  struct Case {
    const char* what;
    std::uint32_t rpc;
    DuelCoinToss::Coin bytes;
    const char* failure;
  };
  const std::vector<Case> cases = {
      {"a second commitment", CombatDataContainer::CoinCommitmentRpc, CoinWithBit(true, 0x11), "a second commitment"},
      {"a second coin", CombatDataContainer::CoinRpc, CoinWithBit(false, 0xC3), "a second coin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Connect();
    ASSERT_TRUE(host->display->hostStartsTurn().has_value());
    NetworkObject* own = client->layer.PlayerObject(NetworkLayer::JOINED_CLIENT_ID);
    ASSERT_NE(own, nullptr);
    DuelByteWriter out;
    out.WriteBytes(c.bytes);
    own->SendRpc(c.rpc, out.Take());
    Steps(3);
    ASSERT_EQ(host->lobby.failures.size(), 1u);
    EXPECT_NE(host->lobby.failures[0].find(c.failure), std::string::npos) << host->lobby.failures[0];
    EXPECT_FALSE(host->display->enemyCombatData().isValid());
    EXPECT_FALSE(client->display->enemyCombatData().isValid());
    EXPECT_FALSE(host->display->battleStarting());
  }
}

}  // namespace
}  // namespace vestrel::test
