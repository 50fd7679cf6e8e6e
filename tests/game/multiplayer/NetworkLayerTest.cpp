#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/multiplayer/DuelByteReader.h"
#include "game/multiplayer/DuelByteWriter.h"
#include "game/multiplayer/NetworkLayer.h"
#include "game/multiplayer/NetworkMessage.h"
#include "game/multiplayer/NetworkVariable.h"
#include "platform/online/LoopbackPeerTransport.h"

namespace vestrel {
namespace {

constexpr std::uint32_t SCORE = 1;
constexpr std::uint32_t TO_HOST = 10;
constexpr std::uint32_t TO_OTHER = 11;

// A player object with one replicated number and two calls, recording what reached it.
struct Probe : NetworkBehaviour {
  explicit Probe(NetworkObject& object)
      : object(object),
        score(object, SCORE, 7, [](DuelByteWriter& out, const int& v) { out.WritePackedInt(v); },
              [](DuelByteReader& in) { return in.ReadPackedInt(); }) {
    score.Changed.Add([this](const int& previous, const int& now) { changes.push_back({previous, now}); });
    for (const auto& [id, target] : {std::pair{TO_HOST, RpcTarget::Host}, std::pair{TO_OTHER, RpcTarget::NotMe}}) {
      object.RegisterRpc(id, target, [this, id = id](DuelByteReader& in) {
        const auto value = in.ReadPackedInt();
        if (value) calls.push_back(std::to_string(id) + ":" + std::to_string(*value));
      });
    }
  }
  void OnNetworkSpawn() override { spawnedWith = score.value(); }
  void OnNetworkDespawn() override { ++despawns; }

  bool Send(std::uint32_t id, int value) {
    DuelByteWriter out;
    out.WritePackedInt(value);
    return object.SendRpc(id, out.Take());
  }

  NetworkObject& object;
  NetworkVariable<int> score;
  int spawnedWith = -1;
  int despawns = 0;
  std::vector<std::pair<int, int>> changes;
  std::vector<std::string> calls;
};

// A host and a client joined by the in-process link; Pump polls both until quiet.
struct Pair {
  // now: the layers' clock for the silence check; none turns it off.
  explicit Pair(std::function<double()> now = nullptr) : host(now), client(now) {
    auto [a, b] = platform::LoopbackPeerTransport::MakePair();
    hostLink = std::shared_ptr<platform::LoopbackPeerTransport>(std::move(a));
    clientLink = std::shared_ptr<platform::LoopbackPeerTransport>(std::move(b));
    for (NetworkLayer* layer : {&host, &client}) {
      layer->RegisterTemplate("Player", [](NetworkObject& object) { object.SetBehaviour(std::make_unique<Probe>(object)); });
      layer->RegisterTemplate("Shared", [](NetworkObject& object) { object.SetBehaviour(std::make_unique<Probe>(object)); });
      layer->SetPlayerObjectTemplate("Player");
      layer->TransportFailure.Add([this, layer](const std::string& reason) { failures.push_back(Name(layer) + " " + reason); });
      layer->ClientConnected.Add([this, layer](NetworkLayer::ClientId id) { events.push_back(Name(layer) + " connected " + std::to_string(id)); });
      layer->ClientDisconnected.Add([this, layer](NetworkLayer::ClientId id) { events.push_back(Name(layer) + " disconnected " + std::to_string(id)); });
      layer->SceneLoadRequested.Add([this, layer](const std::string& scene) { events.push_back(Name(layer) + " loads " + scene); });
    }
  }
  std::string Name(const NetworkLayer* layer) const { return layer == &host ? "host" : "client"; }
  void Start() {
    ASSERT_TRUE(host.StartHost(hostLink));
    ASSERT_TRUE(client.StartClient(clientLink));
    Pump();
  }
  void Pump() {
    for (int i = 0; i < 6; ++i) {
      host.Poll();
      client.Poll();
    }
  }
  static Probe* Of(const NetworkLayer& layer, NetworkLayer::ClientId owner) {
    NetworkObject* object = layer.PlayerObject(owner);
    return object ? object->behaviour<Probe>() : nullptr;
  }

  NetworkLayer host;
  NetworkLayer client;
  std::shared_ptr<platform::LoopbackPeerTransport> hostLink;
  std::shared_ptr<platform::LoopbackPeerTransport> clientLink;
  std::vector<std::string> failures;
  std::vector<std::string> events;
};

TEST(NetworkLayer, EachPeerGetsOneOwnedPlayerObjectOnBothSides) {
  Pair pair;
  pair.Start();
  EXPECT_TRUE(pair.host.isServer());
  EXPECT_FALSE(pair.client.isServer());
  EXPECT_EQ(pair.host.localClientId(), NetworkLayer::HOST_CLIENT_ID);
  EXPECT_EQ(pair.client.localClientId(), NetworkLayer::JOINED_CLIENT_ID);
  for (const NetworkLayer* layer : {&pair.host, &pair.client}) {
    ASSERT_EQ(layer->Objects().size(), 2u);
    for (NetworkLayer::ClientId owner : {NetworkLayer::HOST_CLIENT_ID, NetworkLayer::JOINED_CLIENT_ID}) {
      const NetworkObject* object = layer->PlayerObject(owner);
      ASSERT_NE(object, nullptr);
      EXPECT_EQ(object->isOwner(), owner == layer->localClientId());
    }
  }
  // Both sides name each object by the same id.
  EXPECT_EQ(pair.host.PlayerObject(1)->networkObjectId(), pair.client.PlayerObject(1)->networkObjectId());
  EXPECT_EQ(pair.events, (std::vector<std::string>{"host connected 1", "client connected 1"}));
}

TEST(NetworkLayer, ReplicatedValueArrivesOnSpawnAndFollowsHostWritesAndMarkDirty) {
  Pair pair;
  ASSERT_TRUE(pair.host.StartHost(pair.hostLink));
  // Written before the client is there: the spawn carries it, with no change event on the client.
  ASSERT_TRUE(Pair::Of(pair.host, 0)->score.Set(42));
  ASSERT_TRUE(pair.client.StartClient(pair.clientLink));
  pair.Pump();
  Probe* mirrored = Pair::Of(pair.client, 0);
  ASSERT_NE(mirrored, nullptr);
  EXPECT_EQ(mirrored->spawnedWith, 42);
  EXPECT_TRUE(mirrored->changes.empty());

  Pair::Of(pair.host, 0)->score.Set(43);
  Pair::Of(pair.host, 0)->score.MarkDirty();
  pair.Pump();
  EXPECT_EQ(mirrored->changes, (std::vector<std::pair<int, int>>{{42, 43}, {43, 43}}));

  // A client's write is refused and changes nothing anywhere.
  EXPECT_FALSE(Pair::Of(pair.client, 1)->score.Set(99));
  pair.Pump();
  EXPECT_EQ(Pair::Of(pair.client, 1)->score.value(), 7);
  EXPECT_EQ(Pair::Of(pair.host, 1)->score.value(), 7);
}

TEST(NetworkLayer, CallsKeepTheirOrderAndGoWhereTheySay) {
  Pair pair;
  pair.Start();
  Probe* clientOwn = Pair::Of(pair.client, 1);
  Probe* hostOwn = Pair::Of(pair.host, 0);
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(clientOwn->Send(i % 2 ? TO_OTHER : TO_HOST, i));
  }
  EXPECT_TRUE(hostOwn->Send(TO_HOST, 100));   // a host call made on the host runs there at once
  EXPECT_TRUE(hostOwn->Send(TO_OTHER, 101));  // never on its sender
  EXPECT_EQ(hostOwn->calls, (std::vector<std::string>{"10:100"}));
  pair.Pump();
  EXPECT_EQ(Pair::Of(pair.host, 1)->calls, (std::vector<std::string>{"10:0", "11:1", "10:2", "11:3", "10:4"}));
  EXPECT_TRUE(clientOwn->calls.empty());
  EXPECT_EQ(Pair::Of(pair.client, 0)->calls, (std::vector<std::string>{"11:101"}));
  EXPECT_TRUE(pair.failures.empty());
}

TEST(NetworkLayer, CallsAreNeitherSentNorHandledWhileNotListening) {
  Pair pair;
  pair.Start();
  Probe* clientOwn = Pair::Of(pair.client, 1);
  clientOwn->Send(TO_HOST, 1);
  pair.host.Shutdown();
  pair.Pump();  // the call in flight arrives at a layer that stopped listening
  EXPECT_TRUE(pair.host.Objects().empty());
  // The client's host left: its objects went, so nothing is left to call through.
  EXPECT_TRUE(pair.client.Objects().empty());
  EXPECT_TRUE(pair.failures.empty());
  EXPECT_EQ(pair.events.back(), "client disconnected 0");
  NetworkLayer idle(nullptr);
  idle.RegisterTemplate("Player", [](NetworkObject& object) { object.SetBehaviour(std::make_unique<Probe>(object)); });
  NetworkObject lonely(idle, 9, "Player", 0, false);
  lonely.SetBehaviour(std::make_unique<Probe>(lonely));
  EXPECT_FALSE(lonely.behaviour<Probe>()->Send(TO_OTHER, 1));
}

TEST(NetworkLayer, HostSpawnsSharedObjectsAndLoadsTheSceneOnBoth) {
  Pair pair;
  pair.Start();
  NetworkObject* kept = pair.host.Spawn("Shared");
  NetworkObject* bound = pair.host.Spawn("Shared", true);
  ASSERT_NE(kept, nullptr);
  ASSERT_NE(bound, nullptr);
  const std::uint32_t keptId = kept->networkObjectId();
  const std::uint32_t boundId = bound->networkObjectId();
  EXPECT_EQ(pair.client.Spawn("Shared"), nullptr);  // only the host spawns
  pair.Pump();
  ASSERT_NE(pair.client.Find(keptId), nullptr);
  ASSERT_NE(pair.client.Find(boundId), nullptr);
  std::vector<std::uint32_t> despawned;
  pair.client.ObjectDespawned.Add([&](NetworkObject& object) { despawned.push_back(object.networkObjectId()); });

  EXPECT_TRUE(pair.host.LoadScene("Battlefield"));
  EXPECT_FALSE(pair.client.LoadScene("Home"));
  pair.Pump();
  EXPECT_EQ(despawned, (std::vector<std::uint32_t>{boundId}));
  EXPECT_EQ(pair.client.Find(boundId), nullptr);
  EXPECT_NE(pair.client.Find(keptId), nullptr);
  EXPECT_EQ(pair.events.back(), "client loads Battlefield");
  EXPECT_EQ(pair.events[pair.events.size() - 2], "host loads Battlefield");

  pair.host.Despawn(keptId);
  pair.Pump();
  EXPECT_EQ(pair.client.Find(keptId), nullptr);
  EXPECT_EQ(pair.host.Find(keptId), nullptr);
}

TEST(NetworkLayer, LostClientIsADisconnectOnTheHostAndAFailureOnTheClient) {
  Pair pair;
  pair.Start();
  pair.clientLink->Cut("cable pulled");
  pair.Pump();
  EXPECT_EQ(pair.events.back(), "host disconnected 1");
  EXPECT_EQ(pair.failures, (std::vector<std::string>{"client cable pulled"}));
  EXPECT_EQ(pair.host.PlayerObject(1), nullptr);
  EXPECT_NE(pair.host.PlayerObject(0), nullptr);
}

TEST(NetworkLayer, SilentPeerFailsTheLink) {
  double now = 0.0;
  auto [a, b] = platform::LoopbackPeerTransport::MakePair();
  std::shared_ptr<platform::IPeerTransport> hostLink(std::move(a));
  std::shared_ptr<platform::IPeerTransport> clientLink(std::move(b));
  NetworkLayer host([&now] { return now; });
  NetworkLayer client([&now] { return now; });
  std::vector<std::string> failures;
  client.TransportFailure.Add([&](const std::string& reason) { failures.push_back(reason); });
  host.StartHost(hostLink);
  client.StartClient(clientLink);
  // Pings keep a quiet but present peer alive.
  for (int i = 0; i < 40; ++i) {
    now += 1.0;
    host.Poll();
    client.Poll();
  }
  EXPECT_TRUE(failures.empty());
  // The host stops answering (hung, not closed).
  for (int i = 0; i < 12; ++i) {
    now += 1.0;
    client.Poll();
  }
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("silent"), std::string::npos);
}

// Whose fault a quiet or broken link is decides the duel: the other device leaving (closed, cut
// off, or hung while the relay still answers this one) is the peer's disconnect; only this device's
// own link failing, or the relay not answering it either, is this device's failure.
TEST(NetworkLayer, TheOtherDeviceGoingAndThisDevicesLinkFailingAreToldApart) {
  using PeerState = platform::IPeerTransport::PeerState;
  enum class Act { HostHangs, ClientHangs, HostLinkCut, ClientLinkCut, RelayGone, HostCloses };
  struct Case {
    const char* what;
    Act act;
    // What the far end of the watching side answers about the hung one; unset: it cannot be asked.
    std::optional<std::optional<PeerState>> answer;
    // The hung side comes back after this many seconds (0: never).
    double resumesAfter;
    std::vector<std::string> events;
    std::vector<std::string> failures;  // each failure's side and a piece of its reason
  };
  const std::vector<Case> cases = {
      {"client hangs, the relay no longer hears it", Act::ClientHangs, std::optional<PeerState>(PeerState::Silent), 0,
       {"host disconnected 1"}, {}},
      {"host hangs, the relay no longer hears it", Act::HostHangs, std::optional<PeerState>(PeerState::Silent), 0,
       {"client disconnected 0"}, {}},
      {"client hangs and the relay says it is gone", Act::ClientHangs, std::optional<PeerState>(PeerState::Gone), 0,
       {"host disconnected 1"}, {}},
      {"the relay answers nothing: the host's own link is dead", Act::ClientHangs, std::optional<PeerState>(), 0, {},
       {"host not answered"}},
      {"a link that cannot ask fails on silence", Act::ClientHangs, std::nullopt, 0, {}, {"host silent"}},
      {"the relay still hears the client, and it comes back", Act::ClientHangs,
       std::optional<PeerState>(PeerState::Heard), 12, {}, {}},
      {"the relay hears the client, but nothing of it ever arrives", Act::ClientHangs,
       std::optional<PeerState>(PeerState::Heard), 0, {}, {"host nothing of it arrives"}},
      {"the client's link is cut", Act::ClientLinkCut, std::nullopt, 0, {"host disconnected 1"}, {"client cable"}},
      {"the host's link is cut", Act::HostLinkCut, std::nullopt, 0, {"client disconnected 0"}, {"host cable"}},
      {"the relay itself goes", Act::RelayGone, std::nullopt, 0, {}, {"host cable", "client cable"}},
      {"the host closes its link", Act::HostCloses, std::nullopt, 0, {"client disconnected 0"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    double now = 0.0;
    Pair pair([&now] { return now; });
    pair.Start();
    ASSERT_TRUE(pair.host.peerConnected());
    ASSERT_TRUE(pair.client.peerConnected());
    pair.events.clear();
    const bool clientHangs = c.act == Act::ClientHangs;
    const bool hostHangs = c.act == Act::HostHangs;
    platform::LoopbackPeerTransport& watcher = hostHangs ? *pair.clientLink : *pair.hostLink;
    if (c.answer) watcher.SetPeerStateAnswer(*c.answer);
    if (c.act == Act::ClientLinkCut) pair.clientLink->Cut("cable pulled");
    if (c.act == Act::HostLinkCut) pair.hostLink->Cut("cable pulled");
    if (c.act == Act::RelayGone) pair.hostLink->Sever("cable pulled");
    if (c.act == Act::HostCloses) pair.hostLink->Close();
    for (int i = 0; i < 60; ++i) {
      now += 0.5;
      const bool hung = c.resumesAfter <= 0.0 || now < c.resumesAfter;
      if (!(hostHangs && hung)) pair.host.Poll();
      if (!(clientHangs && hung)) pair.client.Poll();
    }
    EXPECT_EQ(pair.events, c.events);
    ASSERT_EQ(pair.failures.size(), c.failures.size());
    for (std::size_t i = 0; i < c.failures.size(); ++i) {
      const std::string& want = c.failures[i];
      const std::string side = want.substr(0, want.find(' '));
      EXPECT_EQ(pair.failures[i].rfind(side + " ", 0), 0u) << pair.failures[i];
      EXPECT_NE(pair.failures[i].find(want.substr(side.size() + 1)), std::string::npos) << pair.failures[i];
    }
    // The relay is asked once per silence, and only when it can be.
    if (c.answer && (clientHangs || hostHangs)) {
      EXPECT_GE(watcher.peerStateQuestions(), 1);
    }
    // Whoever the other device left behind holds none of its objects any more.
    if (c.events == std::vector<std::string>{"host disconnected 1"}) {
      EXPECT_EQ(pair.host.PlayerObject(1), nullptr);
      EXPECT_NE(pair.host.PlayerObject(0), nullptr);
    }
    if (c.events == std::vector<std::string>{"client disconnected 0"}) {
      EXPECT_TRUE(pair.client.Objects().empty());
    }
    if (c.resumesAfter > 0.0) {
      EXPECT_TRUE(pair.host.peerConnected());
      EXPECT_TRUE(pair.client.peerConnected());
    }
  }
}

// Frames a client must never send, or that do not decode, each end the link as a failure on the
// host; the duel then ends as a disconnect, and the host never crashes on them.
TEST(NetworkLayer, BadFramesFromThePeerEndTheLink) {
  const auto rpc = [](std::uint32_t object, std::uint32_t id, std::vector<std::uint8_t> payload) {
    NetworkMessage message;
    message.type = NetworkMessage::Type::Rpc;
    message.objectId = object;
    message.id = id;
    message.payload = std::move(payload);
    return message.Encode();
  };
  const auto frame = [](NetworkMessage::Type type) {
    NetworkMessage message;
    message.type = type;
    message.name = "Battlefield";
    return message.Encode();
  };
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  };
  // Object 1 is the host's player object, 2 the client's.
  const std::vector<Case> cases{
      {"empty", {}, "empty frame"},
      {"unknown type", {0x42, 1, 2}, "unknown frame type"},
      {"cut rpc header", {static_cast<std::uint8_t>(NetworkMessage::Type::Rpc), 2, 0}, "cut short"},
      {"unknown call", rpc(2, 999, {}), "unknown call 999"},
      {"host call on the host's own object", rpc(1, TO_HOST, {0}), "does not own it"},
      {"call argument cut", rpc(2, TO_HOST, {}), "cut short"},
      {"call argument too long", rpc(2, TO_HOST, {0x01, 0}), "bytes too many"},
      {"client writes a value", frame(NetworkMessage::Type::Value), "never takes"},
      {"client loads a scene", frame(NetworkMessage::Type::LoadScene), "never takes"},
      {"client spawns", frame(NetworkMessage::Type::Spawn), "never takes"},
      {"second hello", frame(NetworkMessage::Type::Hello), "never takes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pair pair;
    pair.Start();
    ASSERT_TRUE(pair.clientLink->Send(c.bytes));
    pair.Pump();
    ASSERT_EQ(pair.failures.size(), 2u);
    EXPECT_NE(pair.failures[0].find("host"), std::string::npos);
    EXPECT_NE(pair.failures[0].find(c.reason), std::string::npos) << pair.failures[0];
    // The client hears that the host ended the link as broken (the reason's start); not that it left.
    EXPECT_EQ(pair.failures[1].rfind("client the other device ended the link: ", 0), 0u) << pair.failures[1];
    EXPECT_TRUE(pair.events.empty() || pair.events.back() != "client disconnected 0");
    EXPECT_EQ(pair.host.PlayerObject(1), nullptr);
  }
  // A call that crosses its object's despawn is dropped quietly.
  Pair pair;
  pair.Start();
  ASSERT_TRUE(pair.clientLink->Send(rpc(77, TO_HOST, {0})));
  pair.Pump();
  EXPECT_TRUE(pair.failures.empty());
}

TEST(NetworkMessage, EveryFrameRoundTripsAndCutOrOverlongOnesAreRefused) {
  NetworkMessage spawn;
  spawn.type = NetworkMessage::Type::Spawn;
  spawn.objectId = 5;
  spawn.name = "CombatDataContainer";
  spawn.clientId = 1;
  spawn.destroyWithScene = true;
  spawn.values = {{1, {1, 2, 3}}, {2, {}}};
  NetworkMessage rpc;
  rpc.type = NetworkMessage::Type::Rpc;
  rpc.objectId = 3;
  rpc.id = 0xDEADBEEF;
  rpc.payload = {9, 8, 7};
  NetworkMessage welcome;
  welcome.type = NetworkMessage::Type::Welcome;
  welcome.id = 1;
  welcome.clientId = 1;
  NetworkMessage abort;
  abort.type = NetworkMessage::Type::Abort;
  abort.name = "the states differ";
  for (const NetworkMessage& message : {spawn, rpc, welcome, abort}) {
    const std::vector<std::uint8_t> bytes = message.Encode();
    std::string error;
    const auto back = NetworkMessage::Decode(bytes, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, message);
    if (message.type == NetworkMessage::Type::Rpc) continue;  // a call's arguments run to the end
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
      EXPECT_FALSE(NetworkMessage::Decode(std::span(bytes).first(cut), &error)) << cut;
    }
    std::vector<std::uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(NetworkMessage::Decode(longer, &error));
  }
  // A value length past the frame, and more values than a spawn may carry.
  std::vector<std::uint8_t> bytes = spawn.Encode();
  bytes[bytes.size() - 4 - 4 - 3 - 4] = 0xFF;  // the first value's length
  std::string error;
  EXPECT_FALSE(NetworkMessage::Decode(bytes, &error));
  spawn.values.assign(NetworkMessage::MAX_VALUES + 1, {1, {}});
  EXPECT_FALSE(NetworkMessage::Decode(spawn.Encode(), &error));
  EXPECT_NE(error.find("values"), std::string::npos);
}

}  // namespace
}  // namespace vestrel
