#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "game/cards/CardData.h"
#include "game/cards/CardSO.h"
#include "game/cards/HeroSO.h"
#include "game/cards/Utilities.h"
#include "game/battle/rules/BattleAction.h"
#include "game/battle/view/BattleResultManager.h"
#include "game/battle/view/CardController.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/battle/kinds/effects/CombatEffect.h"
#include "game/battle/kinds/targets/TargetDefinition.h"
#include "game/general/SOLibrary.h"
#include "game/multiplayer/BattlefieldRpcHandler.h"
#include "game/multiplayer/BattlefieldRpcHandlerSpawner.h"
#include "game/multiplayer/DuelByteWriter.h"
#include "game/multiplayer/DuelTimer.h"
#include "game/multiplayer/HeadlessDuelBattle.h"
#include "game/multiplayer/NetworkLayer.h"
#include "game/multiplayer/SyncingIcon.h"
#include "game/saving/data/SaveMaster.h"
#include "game/utilities/RandomSource.h"
#include "platform/online/LoopbackPeerTransport.h"
#include "support/LinkOnlyDuelLobby.h"

namespace vestrel::test {
namespace {

CombatSettings::CardList Deck() {
  auto cards = std::make_shared<std::vector<CardData>>();
  for (const CardSO* card : Utilities::GetRandomCards(false, nullptr, {})) {
    if (card != nullptr) cards->emplace_back(card->objectName(), card->maxLevel(), -1);
  }
  return cards;
}

// A deck whose first cards attack twice with their first skill.
CombatSettings::CardList DoubleAttackDeck() {
  CombatSettings::CardList cards = Deck();
  const char* twice[] = {"JaguarKing", "FireSerpent", "SunSerpent"};
  for (std::size_t i = 0; i < 9 && i < cards->size(); ++i) {
    const CardSO* card = SOLibrary::GetCardSO(twice[i % 3]);
    if (card != nullptr) (*cards)[i] = CardData(card->objectName(), card->maxLevel(), -1);
  }
  return cards;
}

// One device's set-up as the handshake writes it: its own hero and deck as the player's, the
// other's as the opponent, hero level 25, the starting side agreed.
CombatSettings::Values SetUp(const HeroSO* hero, const CombatSettings::CardList& deck, const HeroSO* otherHero,
                             const CombatSettings::CardList& otherDeck, bool playerStarts) {
  CombatSettings::Values values;
  CombatSettings::Scope scope(values);
  CombatSettings::ResetStatics();
  CombatSettings::Opponent other;
  other.hero = otherHero;
  other.heroLevel = 25;
  other.cards = otherDeck;
  CombatSettings::Set(GameMode::RealtimeDuel, hero, 25, deck, other, BackgroundType::Jungle, 0, 0);
  CombatSettings::SetPlayerNames(playerStarts ? "First" : "Second", playerStarts ? "Second" : "First");
  CombatSettings::SetPlayerStartsTurn(playerStarts);
  return values;
}

// Two devices in one process: host and client layers over the in-process link, each with its
// lobby of the link alone, and each with its headless battle.
struct Duel {
  Duel(engine::Resources& resources, std::uint64_t seed, bool hostStarts, bool hostComputer = true,
       CombatSettings::CardList (*deck)() = Deck) {
    auto [a, b] = platform::LoopbackPeerTransport::MakePair();
    hostLink = std::shared_ptr<platform::LoopbackPeerTransport>(std::move(a));
    clientLink = std::shared_ptr<platform::LoopbackPeerTransport>(std::move(b));
    for (NetworkLayer* layer : {&hostLayer, &clientLayer}) BattlefieldRpcHandler::RegisterTemplate(*layer);
    hostLayer.StartHost(hostLink);
    clientLayer.StartClient(clientLink);
    for (int i = 0; i < 3; ++i) {
      hostLayer.Poll();
      clientLayer.Poll();
    }
    RandomSource decks(seed * 7919u);
    RandomSource::ScopedShared shared(decks);
    const std::vector<const HeroSO*> heroes = SOLibrary::GetAllHeroSOs();
    const HeroSO* hostHero = heroes[static_cast<std::size_t>(decks.Next(static_cast<int>(heroes.size())))];
    const HeroSO* clientHero = heroes[static_cast<std::size_t>(decks.Next(static_cast<int>(heroes.size())))];
    const CombatSettings::CardList hostDeck = deck();
    const CombatSettings::CardList clientDeck = deck();
    HeadlessDuelBattle::Options options;
    options.seed = seed;
    options.layer = &hostLayer;
    options.lobby = &hostLobby;
    options.computerPlays = hostComputer;
    options.setUp = SetUp(hostHero, hostDeck, clientHero, clientDeck, hostStarts);
    host = std::make_unique<HeadlessDuelBattle>(resources, options);
    options.seed = seed + 1000;
    options.layer = &clientLayer;
    options.lobby = &clientLobby;
    options.computerPlays = true;
    options.setUp = SetUp(clientHero, clientDeck, hostHero, hostDeck, !hostStarts);
    client = std::make_unique<HeadlessDuelBattle>(resources, options);
  }
  ~Duel() {
    client.reset();
    host.reset();
  }

  // Frame by frame on both devices until both are over, until stop says so, or the cap.
  void Run(const std::function<bool()>& stop = {}, long cap = 400000) {
    for (long i = 0; i < cap; ++i) {
      if (host->finished() && client->finished()) return;
      if (stop && stop()) return;
      host->Step();
      client->Step();
    }
  }
  // A few more frames for the messages in flight and the endings they set off.
  void Settle(int frames = 600) {
    for (int i = 0; i < frames; ++i) {
      host->Step();
      client->Step();
    }
  }

  NetworkLayer hostLayer{nullptr};
  NetworkLayer clientLayer{nullptr};
  std::shared_ptr<platform::LoopbackPeerTransport> hostLink;
  std::shared_ptr<platform::LoopbackPeerTransport> clientLink;
  LinkOnlyDuelLobby hostLobby{hostLayer};
  LinkOnlyDuelLobby clientLobby{clientLayer};
  std::unique_ptr<HeadlessDuelBattle> host;
  std::unique_ptr<HeadlessDuelBattle> client;
};

class DuelMirrorTest : public testing::Test {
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
    CardController::ResetStatics();
    DuelTimer::ResetStatics();
    SyncingIcon::ResetStatics();
  }
  engine::Resources resources{VESTREL_ASSETS_DIR};
};

// Both devices play a whole duel, the computer making each side's moves on its own device; every
// action of one side is replayed on the other and both compare their state hashes after each.
TEST_F(DuelMirrorTest, WholeDuelsStayInStepToTheEndWithComplementaryResults) {
  for (const auto& [seed, hostStarts] : {std::pair{1u, true}, std::pair{2u, false}, std::pair{5u, true}}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Duel duel(resources, seed, hostStarts);
    std::vector<std::pair<std::size_t, std::uint64_t>> hostHashes;
    std::vector<std::pair<std::size_t, std::uint64_t>> clientHashes;
    bool listening = false;
    duel.Run([&] {
      // The handlers come with the first frames.
      if (!listening && duel.host->handler() && duel.client->handler()) {
        listening = true;
        duel.host->handler()->HashCompared.Add([&](std::size_t n, std::uint64_t h) { hostHashes.push_back({n, h}); });
        duel.client->handler()->HashCompared.Add([&](std::size_t n, std::uint64_t h) { clientHashes.push_back({n, h}); });
      }
      return false;
    });
    duel.Settle();
    ASSERT_TRUE(duel.host->finished());
    ASSERT_TRUE(duel.client->finished());
    EXPECT_TRUE(duel.hostLobby.failures.empty()) << duel.hostLobby.failures.front();
    EXPECT_TRUE(duel.clientLobby.failures.empty()) << duel.clientLobby.failures.front();
    EXPECT_EQ(duel.host->results(), 1);
    EXPECT_EQ(duel.client->results(), 1);
    EXPECT_NE(duel.host->victory(), duel.client->victory());
    // Every mirrored action was compared on both devices, with the same hashes in the same order.
    EXPECT_GT(hostHashes.size(), 20u);
    EXPECT_EQ(hostHashes, clientHashes);
    for (const HeadlessDuelBattle* side : {duel.host.get(), duel.client.get()}) {
      ASSERT_NE(side->handler(), nullptr);
      EXPECT_TRUE(side->handler()->seeded());
      EXPECT_EQ(side->handler()->syncCounter(), 0);
      EXPECT_FALSE(side->spawner().syncingIcon()->shown());
    }
    EXPECT_EQ(duel.hostLobby.leaves, 1);
    EXPECT_EQ(duel.clientLobby.leaves, 1);
    EXPECT_TRUE(duel.host->spawner().duelTimer()->isStopped());
  }
}

// How a duel ends when something other than a fallen hero ends it, on both devices.
TEST_F(DuelMirrorTest, SurrenderTimeOutLostLinkAndDesyncEndBothSides) {
  struct Case {
    const char* what;
    bool hostComputer;
    std::function<void(Duel&)> act;
    bool hostWins;
    bool clientWins;
    // A lost connection on this device (the lobby's OnDisconnect), by side.
    bool hostDisconnect;
    bool clientDisconnect;
    const char* failure;  // in the failing side's log of the link
  };
  const std::vector<Case> cases{
      {"host surrenders", true,
       [](Duel& d) { d.host->Within([&] { d.host->judge().DefeatFromSurrender(); }); }, false, true, false, false, ""},
      {"host's turn clock runs out", false, nullptr, false, true, false, false, ""},
      // A lost link is the loss of the device whose link it was; the other, told by the relay
      // that its peer left, wins.
      {"the host's link is cut", true, [](Duel& d) { d.hostLink->Cut("cable pulled"); }, false, true, true, false,
       "cable pulled"},
      {"the client's link is cut", true, [](Duel& d) { d.clientLink->Cut("cable pulled"); }, true, false, false, true,
       "cable pulled"},
      {"the relay itself goes", true, [](Duel& d) { d.hostLink->Sever("relay gone"); }, false, false, true, true,
       "relay gone"},
      // The client's process was stopped long enough for the host to win by its silence; on
      // waking it hears the host leave, and knows it was the one away.
      {"the client was stopped and wakes to the host's leaving", true,
       [](Duel& d) {
         d.client->spawner().SetRealClock([woke = NetworkLayer::SteadySeconds() + 60.0] { return woke; });
         d.hostLobby.OnOtherPlayerDisconnect.Invoke();
         d.hostLink->Close();
       },
       true, false, false, false, ""},
      {"the client's state drifts", true,
       [](Duel& d) { d.client->Within([&] { d.client->player().allyHeroAvatar()->AddEnergy(1, false); }); }, false, false,
       true, true, "differs: here"},
      {"the client plays a hand card that is not there", true,
       [](Duel& d) {
         for (NetworkObject* object : d.clientLayer.Objects()) {
           if (object->templateName() != BattlefieldRpcHandler::TEMPLATE) continue;
           DuelByteWriter out;
           out.WritePackedInt(99);
           out.WritePackedInt(0);
           object->SendRpc(BattlefieldRpcHandler::PlayCardRpc, out.Take());
         }
       },
       false, false, true, true, "is refused here"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Duel duel(resources, 3, true, c.hostComputer);
    if (c.act) {
      duel.Run([&] { return duel.host->handler() && duel.host->handler()->hashesCompared() >= 6; });
      ASSERT_FALSE(duel.host->resultDecided());
      c.act(duel);
    }
    duel.Run();
    duel.Settle();
    ASSERT_TRUE(duel.host->resultDecided());
    ASSERT_TRUE(duel.client->resultDecided());
    EXPECT_EQ(duel.host->victory(), c.hostWins);
    EXPECT_EQ(duel.client->victory(), c.clientWins);
    EXPECT_EQ(duel.host->results(), 1);
    EXPECT_EQ(duel.client->results(), 1);
    EXPECT_EQ(!duel.hostLobby.failures.empty(), c.hostDisconnect);
    EXPECT_EQ(!duel.clientLobby.failures.empty(), c.clientDisconnect);
    if (*c.failure != '\0') {
      std::string failures;
      for (const auto* lobby : {&duel.hostLobby, &duel.clientLobby}) {
        for (const std::string& failure : lobby->failures) failures += failure + "\n";
      }
      EXPECT_NE(failures.find(c.failure), std::string::npos) << failures;
    }
    EXPECT_TRUE(duel.host->spawner().duelTimer()->isStopped());
    EXPECT_TRUE(duel.client->spawner().duelTimer()->isStopped());
  }
}

}  // namespace
}  // namespace vestrel::test

namespace vestrel::test {
namespace {

// A counted action holds the player until the peer confirms it: once its own animations have ended
// the syncing mark shows and the clock stands; the confirmation hides the mark and lets the clock run
// again in the player's own turn.
TEST_F(DuelMirrorTest, CountedActionWaitsForThePeerBehindTheSyncingMark) {
  Duel duel(resources, 4, true);
  duel.Run([&] { return duel.host->handler() && duel.host->handler()->syncCounter() == 1; }, 20000);
  BattlefieldRpcHandler* handler = duel.host->handler();
  ASSERT_NE(handler, nullptr);
  ASSERT_EQ(handler->syncCounter(), 1);
  ASSERT_TRUE(duel.host->player().turnActive());
  DuelTimer* clock = duel.host->spawner().duelTimer();
  SyncingIcon* mark = duel.host->spawner().syncingIcon();
  // The other device is not heard from: the host's own part of the action plays out, then it waits.
  for (int i = 0; i < 400; ++i) duel.host->Step();
  EXPECT_EQ(handler->syncCounter(), 1);
  EXPECT_TRUE(mark->shown());
  EXPECT_FALSE(clock->isRunning());
  const float left = clock->timeLeft();
  for (int i = 0; i < 100; ++i) duel.host->Step();
  EXPECT_EQ(clock->timeLeft(), left);
  // The peer catches up.
  duel.Run([&] { return handler->syncCounter() == 0; }, 2000);
  EXPECT_EQ(handler->syncCounter(), 0);
  EXPECT_FALSE(mark->shown());
  EXPECT_EQ(clock->isRunning(), duel.host->player().turnActive());
}

// A device that never confirms does not hold the player for ever: after the watchdog the duel ends
// as a lost connection, and the block goes with the battle.
TEST_F(DuelMirrorTest, ConfirmationThatNeverComesEndsTheDuelAfterTheWatchdog) {
  Duel duel(resources, 4, true);
  duel.Run([&] { return duel.host->handler() && duel.host->handler()->syncCounter() == 1; }, 20000);
  ASSERT_EQ(duel.host->handler()->syncCounter(), 1);
  const double waitFrom = duel.host->time();
  while (!duel.host->resultDecided() && duel.host->time() - waitFrom < 2 * BattlefieldRpcHandler::SYNC_TIMEOUT) {
    duel.host->Step();
  }
  ASSERT_TRUE(duel.host->resultDecided());
  EXPECT_FALSE(duel.host->victory());
  EXPECT_GT(duel.host->time() - waitFrom, BattlefieldRpcHandler::SYNC_TIMEOUT);
  ASSERT_EQ(duel.hostLobby.failures.size(), 1u);
  EXPECT_NE(duel.hostLobby.failures[0].find("has not confirmed"), std::string::npos) << duel.hostLobby.failures[0];
}

}  // namespace
}  // namespace vestrel::test

namespace vestrel::test {
namespace {

// A double attack's second hit waits on the acting device until the other device has replayed the
// first: meanwhile the syncing mark shows and the clock stands. The signal lets it go on, and both
// devices stay in step through every double attack of a whole duel.
TEST_F(DuelMirrorTest, DoubleAttackSecondHitWaitsForTheOtherDevice) {
  Duel duel(resources, 6, true, true, DoubleAttackDeck);
  duel.Run([&] { return duel.host->handler() && duel.client->handler(); }, 2000);
  BattlefieldRpcHandler* host = duel.host->handler();
  BattlefieldRpcHandler* client = duel.client->handler();
  ASSERT_NE(host, nullptr);
  ASSERT_NE(client, nullptr);
  std::vector<std::uint64_t> hostHashes;
  std::vector<std::uint64_t> clientHashes;
  host->HashCompared.Add([&](std::size_t, std::uint64_t h) { hostHashes.push_back(h); });
  client->HashCompared.Add([&](std::size_t, std::uint64_t h) { clientHashes.push_back(h); });
  bool skillSent = false;
  host->ActionMirrored.Add([&](const BattleAction& a) {
    if (a.player && a.kind == BattleAction::Kind::UseSkill) skillSent = true;
  });

  DuelTimer* clock = duel.host->spawner().duelTimer();
  SyncingIcon* mark = duel.host->spawner().syncingIcon();
  // Each skill the host's side uses is played out on the host alone, the client not stepped, until
  // the host waits for the client: behind the mark after an ordinary skill, or held before a double
  // attacker's second hit.
  bool held = false;
  while (!held && !duel.host->resultDecided()) {
    skillSent = false;
    duel.Run([&] { return skillSent; });
    if (!skillSent) break;
    for (int i = 0; i < 600 && !host->awaitingDoubleAttack() && !mark->shown(); ++i) duel.host->Step();
    held = host->awaitingDoubleAttack();
  }
  ASSERT_TRUE(held) << "the host's side never used a double attack";
  const std::uint64_t before = duel.host->stateHash();
  for (int i = 0; i < 300; ++i) duel.host->Step();
  EXPECT_TRUE(host->awaitingDoubleAttack());
  EXPECT_TRUE(mark->shown());
  EXPECT_FALSE(clock->isRunning());
  EXPECT_EQ(duel.host->stateHash(), before) << "the second hit went ahead without the other device";
  EXPECT_EQ(host->doubleAttacksReceived(), 0);

  duel.Run([&] { return !host->awaitingDoubleAttack(); }, 5000);
  EXPECT_FALSE(host->awaitingDoubleAttack());
  EXPECT_EQ(host->doubleAttacksReceived(), 1);
  EXPECT_EQ(client->doubleAttacksSent(), 1);
  EXPECT_TRUE(clock->isRunning() || !duel.host->player().turnActive());

  duel.Run();
  duel.Settle();
  ASSERT_TRUE(duel.host->finished());
  ASSERT_TRUE(duel.client->finished());
  EXPECT_TRUE(duel.hostLobby.failures.empty()) << duel.hostLobby.failures.front();
  EXPECT_TRUE(duel.clientLobby.failures.empty()) << duel.clientLobby.failures.front();
  EXPECT_NE(duel.host->victory(), duel.client->victory());
  EXPECT_EQ(hostHashes, clientHashes);
  // Every signal one device sent was taken by the other.
  EXPECT_EQ(host->doubleAttacksReceived(), client->doubleAttacksSent());
  EXPECT_EQ(client->doubleAttacksReceived(), host->doubleAttacksSent());
  EXPECT_FALSE(mark->shown());
}

}  // namespace
}  // namespace vestrel::test
