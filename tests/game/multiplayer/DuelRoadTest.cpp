#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <vector>

#include "engine/audio/AudioClipCache.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/app/AppServices.h"
#include "game/app/LevelManager.h"
#include "game/battle/view/BattleResultManager.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/general/SOLibrary.h"
#include "game/multiplayer/BattlefieldRpcHandler.h"
#include "game/multiplayer/BattlefieldRpcHandlerSpawner.h"
#include "game/multiplayer/DuelTimer.h"
#include "game/multiplayer/LobbyDisplay.h"
#include "game/multiplayer/NetworkLayer.h"
#include "game/multiplayer/NetworkSceneLoader.h"
#include "game/multiplayer/RealtimeDuelDisplay.h"
#include "game/saving/data/RecordsStartUp.h"
#include "game/scenes/ShellScenes.h"
#include "game/utilities/RandomSource.h"
#include "game/support/ShellFixture.h"
#include "platform/online/LoopbackPeerTransport.h"
#include "support/EngineHarness.h"
#include "support/LinkOnlyDuelLobby.h"

namespace vestrel::test {
namespace {

// One device of the duel: its own engine with the game's real scenes ("Home" with the duel tab and
// the lobby screen, "Battlefield" with the duel's handler, the computer on the local side), its
// layer and the lobby of the link alone, and what a device keeps to itself while it steps (its
// battle set-up, turn count and random source).
struct Device {
  explicit Device(std::uint64_t seed) : clips(audio, h.resources), random(seed) {
    BattlefieldRpcHandler::RegisterTemplate(layer);
    services = AppServices{&audio, &clips, nullptr, {}};
    services.duelLayer = &layer;
    services.duelLobby = &lobby;
    services.computerPlaysPlayer = true;
    Within([&] {
      RegisterShellScenes(h.scenes(), services);
      EXPECT_TRUE(h.LoadSceneNow(LevelManager::HOME));
    });
  }
  ~Device() {
    Within([&] { h.scenes().UnloadAll(); });
  }
  template <class F>
  void Within(F&& f) {
    CombatSettings::Scope scope(setUp);
    RandomSource::ScopedShared shared(random);
    f();
  }
  // One step: the link's messages, then on to the next timed wake, but never more than a tenth of
  // a second at once, so a far time-out does not pass while the other device has not moved.
  void Step() {
    Within([&] {
      layer.Poll();
      const double now = h.clock.Now();
      const std::optional<double> wake = h.engine.NextWakeTime();
      h.Frame(wake ? std::clamp(*wake - now, 1.0 / 240.0, 0.1) : EngineHarness::DEFAULT_FRAME);
    });
  }
  std::string scene() { return h.scenes().activeSceneName(); }
  RealtimeDuelDisplay* duel() { return h.scene().FindObjectOfType<RealtimeDuelDisplay>(); }
  LobbyDisplay* lobbyScreen() { return h.scene().FindObjectOfType<LobbyDisplay>(true); }
  BattleResultManager* judge() { return h.scene().FindObjectOfType<BattleResultManager>(); }
  engine::NullAudio audio;
  EngineHarness h{VESTREL_ASSETS_DIR};
  engine::AudioClipCache clips;
  NetworkLayer layer{nullptr};
  LinkOnlyDuelLobby lobby{layer};
  NetworkSceneLoader loader{layer, h.scenes()};
  AppServices services;
  CombatSettings::Values setUp;
  RandomSource random;
};

class DuelRoadTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetShellStatics();
    RecordsStartUp::Install();
    ASSERT_TRUE(SOLibrary::Initialize(resources));
  }
  void TearDown() override {
    host.reset();
    client.reset();
    SOLibrary::Reset();
    RealtimeDuelDisplay::ResetStatics();
    ResetShellStatics();
  }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) {
      host->Step();
      client->Step();
    }
  }
  template <class P>
  bool StepUntil(P&& done, int cap) {
    for (int i = 0; i < cap; ++i) {
      if (done()) return true;
      host->Step();
      client->Step();
    }
    return done();
  }

  engine::Resources resources{VESTREL_ASSETS_DIR};
  std::unique_ptr<Device> host;
  std::unique_ptr<Device> client;
};

TEST_F(DuelRoadTest, BothDevicesGoFromTheLobbyThroughTheRealBattleSceneToTheSameEnd) {
  host = std::make_unique<Device>(11);
  client = std::make_unique<Device>(12);
  auto [a, b] = platform::LoopbackPeerTransport::MakePair();
  host->layer.StartHost(std::shared_ptr<platform::LoopbackPeerTransport>(std::move(a)));
  client->layer.StartClient(std::shared_ptr<platform::LoopbackPeerTransport>(std::move(b)));

  // The home scene holds the duel tab; the lobby screen shows both players on both devices.
  ASSERT_NE(host->duel(), nullptr);
  ASSERT_NE(client->duel(), nullptr);
  ASSERT_TRUE(StepUntil(
      [&] { return host->duel()->enemyCombatData().isValid() && client->duel()->enemyCombatData().isValid(); }, 200));
  for (Device* d : {host.get(), client.get()}) {
    ASSERT_NE(d->lobbyScreen(), nullptr);
    EXPECT_TRUE(d->lobbyScreen()->gameObject().activeSelf());
    EXPECT_TRUE(d->lobbyScreen()->gameObject().FindChild("Lobby/Other Player")->activeSelf());
    EXPECT_FALSE(d->lobbyScreen()->gameObject().FindChild("Lobby/Searching For Opponent")->activeSelf());
  }

  // Both press ready: the host's scene load reaches both scene changers.
  host->Within([&] { host->duel()->SetReady(); });
  client->Within([&] { client->duel()->SetReady(); });
  ASSERT_TRUE(StepUntil(
      [&] { return host->scene() == LevelManager::BATTLEFIELD && client->scene() == LevelManager::BATTLEFIELD; },
      2000));
  for (Device* d : {host.get(), client.get()}) {
    EXPECT_NE(d->h.scene().FindObjectOfType<BattlefieldRpcHandlerSpawner>(), nullptr);
  }

  // The turn clock shows on both, full, as the battle starts.
  ASSERT_TRUE(StepUntil([&] {
    for (Device* d : {host.get(), client.get()}) {
      const engine::GameObject* clock = d->h.scene().Find("Duel Timer");
      if (clock == nullptr || !clock->activeInHierarchy()) return false;
    }
    return true;
  }, 2000));
  EXPECT_EQ(host->h.scene().Find("Duel Timer")->FindChild("Seconds")->GetComponent<engine::Text>()->text(), "100");

  // The computer plays each side to the end; the other side is the peer's replay. Each device
  // hashes the battle after every mirrored action: the same hashes in the same order on both.
  std::vector<std::pair<std::size_t, std::uint64_t>> hashes[2];
  bool hooked[2] = {false, false};
  // The ring shows the clock of the side whose turn it is, and both count: the computer's own turn
  // runs through its animations, the other side's turn as it plays out here. The lowest each showed.
  float lowestOwn[2] = {DuelTimer::TIME_PER_TURN, DuelTimer::TIME_PER_TURN};
  float lowestOther[2] = {DuelTimer::TIME_PER_TURN, DuelTimer::TIME_PER_TURN};
  bool ringFollowsTheTurn = true;
  const auto watchClocks = [&] {
    Device* devices[2] = {host.get(), client.get()};
    for (int i = 0; i < 2; ++i) {
      auto* spawner = devices[i]->h.scene().FindObjectOfType<BattlefieldRpcHandlerSpawner>();
      if (spawner == nullptr || spawner->duelEnded() || spawner->otherSideTimer() == nullptr) continue;
      const DuelTimer* own = spawner->duelTimer();
      const DuelTimer* other = spawner->otherSideTimer();
      bool otherTurn = false;
      for (const CardController* side : devices[i]->h.scene().FindObjectsOfType<CardController>()) {
        if (!side->isPlayer() && side->turnActive()) otherTurn = true;
      }
      if (spawner->shownTimer() != (otherTurn ? other : own)) ringFollowsTheTurn = false;
      if (otherTurn) {
        lowestOther[i] = std::min(lowestOther[i], other->timeLeft());
      } else {
        lowestOwn[i] = std::min(lowestOwn[i], own->timeLeft());
      }
    }
  };
  const auto hook = [&] {
    Device* devices[2] = {host.get(), client.get()};
    for (int i = 0; i < 2; ++i) {
      if (hooked[i]) continue;
      auto* spawner = devices[i]->h.scene().FindObjectOfType<BattlefieldRpcHandlerSpawner>();
      if (spawner == nullptr || spawner->handler() == nullptr) continue;
      hooked[i] = true;
      spawner->handler()->HashCompared.Add([&hashes, i](std::size_t n, std::uint64_t h) {
        hashes[i].push_back({n, h});
      });
    }
  };
  ASSERT_TRUE(StepUntil(
      [&] {
        hook();
        watchClocks();
        return host->judge() != nullptr && client->judge() != nullptr && host->judge()->battleFinished() &&
               client->judge()->battleFinished();
      },
      400000));
  Steps(200);  // the last messages cross
  for (Device* d : {host.get(), client.get()}) {
    for (const std::string& f : d->lobby.failures) ADD_FAILURE() << "link failed: " << f;
  }
  EXPECT_NE(host->judge()->victory(), client->judge()->victory());
  EXPECT_TRUE(ringFollowsTheTurn);
  for (int i = 0; i < 2; ++i) {
    EXPECT_LT(lowestOwn[i], 95.0f) << "device " << i << "'s own clock hardly moved";
    EXPECT_LT(lowestOther[i], 95.0f) << "device " << i << " never showed the other side's time running";
    EXPECT_GT(lowestOwn[i], 0.0f);
  }
  EXPECT_GT(hashes[0].size(), 20u);
  EXPECT_EQ(hashes[0], hashes[1]);
  // Each device's side is the other's replayed side, to the last point of health.
  const auto health = [](Device& d, bool player) {
    for (const CardController* side : d.h.scene().FindObjectsOfType<CardController>()) {
      if (side->isPlayer() == player) return side->allyHeroAvatar()->currentHealth();
    }
    return -1;
  };
  EXPECT_EQ(health(*host, true), health(*client, false));
  EXPECT_EQ(health(*host, false), health(*client, true));
  for (Device* d : {host.get(), client.get()}) {
    EXPECT_EQ(d->lobby.leaves, 1) << "the end of the duel leaves the lobby";
    EXPECT_TRUE(d->h.scene().FindObjectOfType<BattlefieldRpcHandlerSpawner>()->duelTimer()->isStopped());
  }
}

}  // namespace
}  // namespace vestrel::test
