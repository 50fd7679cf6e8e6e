/*
 * Runs the lobby and relay services on a loopback port and drives them with the game's own client
 * classes over real HTTP and WebSocket connections. A test usually gets a pair of allocations
 * through HTTP, attaches both sides to the relay and then waits for events. Client completions
 * pass through a queue that the test thread has to pump, so waiting is done by PumpUntil and
 * PollUntil and not by blocking. Raw links stand in where a client must misbehave, for example
 * with a wrong key or an oversized frame. Time limits are reached by shifting the server's clock,
 * except for the relay's silence, which is really waited out. The last test sets up its own TLS
 * server with a certificate made on the spot.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include "platform/online/FakeOnline.h"
#include "platform/online/HttpTransport.h"
#include "platform/online/MainThreadQueue.h"
#include "platform/online/RelayPeerTransport.h"
#include "platform/online/ServerLobbyService.h"
#include "platform/online/WebSocketLink.h"
#include "protocol/LobbyRoutes.h"
#include "server/core/HttpServer.h"
#include "server/core/Router.h"
#include "server/core/ServerClock.h"
#include "server/core/ServerContext.h"
#include "server/lobby/LobbyRegistry.h"
#include "server/lobby/LobbyService.h"
#include "server/relay/RelayRegistry.h"
#include "server/relay/RelayService.h"
#include "server/security/Secrets.h"
#include "tests/server/LoopbackDuelServer.h"
#include "server/store/SqliteStore.h"

namespace vestrel::server {
namespace {

using nlohmann::json;
namespace Reason = protocol::LobbyReason;

using test::TokenAuth;

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// The lobby and relay services on a free loopback port, and the game's own clients against them.
class DuelServicesLoopbackTest : public testing::Test {
protected:
  static constexpr std::chrono::milliseconds PEER_SILENCE{400};
  std::unique_ptr<test::LoopbackDuelServer> server;
  std::string url;
  // Declared before the transport, which is built on it, so the queue is still there when the
  // transport is destroyed.
  platform::MainThreadQueue queue;
  std::unique_ptr<platform::HttpTransport> transport;

  void SetUp() override {
    ASSERT_TRUE(Secrets::Init());
    // A short silence, so that a peer gone quiet is found in a test's time.
    server = std::make_unique<test::LoopbackDuelServer>(PEER_SILENCE);
    url = server->url();
    transport = std::make_unique<platform::HttpTransport>(queue, 4);
  }
  void TearDown() override {
    // The client side goes first, while the server is still running to answer it.
    transport.reset();
    // TearDown runs even when an assertion ended SetUp early, and then there may be no server yet.
    if (server) server->Stop();
  }
  TokenAuth& Player(const std::string& id) { return server->Player(id); }
  template <class Pred>
  bool PumpUntil(Pred done, int maxMs = 5000) {
    // Each turn pumps and then sleeps 2 ms, so the default 5000 gives 2500 turns. The limit counts
    // turns and not measured time, so a slow machine waits longer than the figure says.
    for (int i = 0; i < maxMs / 2 && !done(); ++i) {
      queue.Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Asked once more, since the last pump may have brought what was waited for.
    return done();
  }
  // Reports that the call finished, not that it went well. Callers check succeeded() or error()
  // afterwards, so the same helper serves the tests of refusals.
  template <class T>
  bool Await(const std::shared_ptr<platform::OnlineCall<T>>& call) {
    return PumpUntil([&] { return call->isDone(); });
  }
  // A host's allocation and a client's joined one.
  std::pair<platform::RelayAllocation, platform::RelayAllocation> Allocate(const std::string& host, const std::string& client) {
    platform::ServerRelayService hostRelay(url, *transport, Player(host));
    platform::ServerRelayService clientRelay(url, *transport, Player(client));
    auto a = hostRelay.CreateAllocation(2);
    EXPECT_TRUE(Await(a) && a->succeeded());
    auto code = hostRelay.GetJoinCode(a->result().allocationId);
    EXPECT_TRUE(Await(code) && code->succeeded());
    auto j = clientRelay.JoinAllocation(code->result());
    EXPECT_TRUE(Await(j) && j->succeeded());
    return {a->result(), j->result()};
  }
  // Polls a transport and keeps what it heard.
  struct Peer {
    explicit Peer(std::unique_ptr<platform::IPeerTransport> l) : link(std::move(l)) { Wire(); }
    std::unique_ptr<platform::IPeerTransport> link;
    bool connected = false;
    std::optional<std::string> disconnected;  // this side's own link was lost
    std::optional<std::string> peerLeft;      // the relay said the other side left
    std::vector<platform::IPeerTransport::PeerState> peerStates;
    std::vector<std::string> messages;
    void Wire() {
      link->Connected = [this] { connected = true; };
      link->MessageReceived = [this](std::vector<std::uint8_t> m) { messages.emplace_back(m.begin(), m.end()); };
      link->Disconnected = [this](std::string why) { disconnected = why; };
      link->PeerLeft = [this](std::string why) { peerLeft = why; };
      link->PeerStateHeard = [this](platform::IPeerTransport::PeerState state) { peerStates.push_back(state); };
    }
  };
  // Polls the listed peers before each check. A peer left off the list is not polled during that
  // wait, which is how a test can watch one side alone.
  bool PollUntil(std::vector<Peer*> peers, const std::function<bool()>& done, int maxMs = 5000) {
    return PumpUntil([&] {
      for (auto* p : peers) p->link->Poll();
      return done();
    }, maxMs);
  }
  // A raw relay connection that answers the challenge with the given key (hex).
  struct RawAttach {
    std::mutex mutex;
    std::vector<json> texts;
    std::atomic<bool> closed{false};
    // Declared last, so it is destroyed first, before the mutex and the texts that its handlers
    // write to.
    std::unique_ptr<platform::WebSocketLink> link;
  };
  // Key and bearer are passed apart from the allocation so that a test can pair them wrongly. The
  // returned object also keeps the later texts, which Heard searches.
  std::unique_ptr<RawAttach> Attach(const platform::RelayAllocation& a, const std::string& keyHex, const std::string& bearer) {
    auto raw = std::make_unique<RawAttach>();
    // The handlers hold this plain pointer. It stays valid after the return because moving the
    // unique_ptr does not move the object it owns.
    auto* r = raw.get();
    platform::WebSocketLink::Handlers handlers;
    // The challenge may come before the link is in hand: the answer then waits for it.
    struct Slot {
      std::mutex mutex;
      platform::WebSocketLink* link = nullptr;
      std::string pending;
    };
    // Shared and not a local, since the text handler can still run after Attach has returned.
    auto slot = std::make_shared<Slot>();
    handlers.text = [r, slot, a, keyHex](std::string text) {
      const json m = json::parse(text);
      {
        std::lock_guard lock(r->mutex);
        r->texts.push_back(m);
      }
      if (m["event"] != "challenge") return;
      auto hex = [](const std::string& h) {
        std::string out;
        // Two hex digits make one byte, so "0a1f" gives the bytes 10 and 31.
        for (std::size_t i = 0; i + 1 < h.size(); i += 2) out += static_cast<char>(std::stoi(h.substr(i, 2), nullptr, 16));
        return out;
      };
      const std::string key = hex(keyHex);
      // The proof is an HMAC-SHA256 over the label, the challenge, the allocation id and the
      // connection data, in that order and as decoded bytes. Signing the hex text, or joining the
      // parts in another order, would give a different proof.
      const std::string message =
          std::string(protocol::RELAY_PROOF_LABEL) + hex(m["challenge"]) + hex(a.allocationIdBytes) + hex(a.connectionData);
      unsigned char mac[EVP_MAX_MD_SIZE];
      unsigned int length = 0;
      HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
           message.size(), mac, &length);
      std::string proof;
      // Room for two hex digits and the terminating zero. The 32 bytes of a SHA-256 MAC thus
      // become 64 characters.
      char buf[3];
      for (unsigned i = 0; i < length; ++i) {
        std::snprintf(buf, sizeof buf, "%02x", mac[i]);
        proof += buf;
      }
      std::string answer = json{{"allocationId", a.allocationIdBytes}, {"connectionData", a.connectionData}, {"proof", proof}}.dump();
      // The check for the link and the storing of the answer happen under one lock, as does the
      // hand-over at the end of Attach. Whichever side comes second sees what the first left, so
      // the answer is sent once and not lost.
      std::lock_guard lock(slot->mutex);
      if (slot->link != nullptr) {
        slot->link->SendText(std::move(answer));
      } else {
        slot->pending = std::move(answer);
      }
    };
    handlers.closed = [r](std::string) { r->closed = true; };
    raw->link = std::make_unique<platform::WebSocketLink>(*platform::WebSocketLink::ParseUrl(a.relayUrl), bearer,
                                                          protocol::RELAY_MAX_FRAME_BYTES * 2, std::move(handlers));
    std::lock_guard lock(slot->mutex);
    slot->link = raw->link.get();
    if (!slot->pending.empty()) raw->link->SendText(std::move(slot->pending));
    return raw;
  }
  // Looks through everything heard so far and not just the newest text. A message without an
  // "event" field counts as having an empty one and is passed over.
  bool Heard(RawAttach& raw, const std::string& event) {
    std::lock_guard lock(raw.mutex);
    for (const auto& t : raw.texts)
      if (t.value("event", "") == event) return true;
    return false;
  }
};

TEST_F(DuelServicesLoopbackTest, MessagesCrossTheRelayInOrderBothWaysAndADropReachesTheOther) {
  auto [hostAlloc, clientAlloc] = Allocate("host", "client");
  Peer host(std::make_unique<platform::RelayPeerTransport>(hostAlloc, Player("host").bearer()));
  Peer client(std::make_unique<platform::RelayPeerTransport>(clientAlloc, Player("client").bearer()));
  ASSERT_TRUE(PollUntil({&host, &client}, [&] { return host.connected && client.connected; }));
  // One byte over the limit is refused by the sending side itself, and the link must go on
  // working: the messages below use the same one.
  EXPECT_FALSE(host.link->Send(std::vector<std::uint8_t>(platform::IPeerTransport::kMaxMessageBytes + 1, 1)));
  constexpr int COUNT = 300;
  for (int i = 0; i < COUNT; ++i) {
    ASSERT_TRUE(host.link->Send(Bytes("h" + std::to_string(i))));
    ASSERT_TRUE(client.link->Send(Bytes("c" + std::to_string(i))));
  }
  // One message of the largest size crosses whole.
  const std::string big(platform::IPeerTransport::kMaxMessageBytes, 'b');
  ASSERT_TRUE(client.link->Send(Bytes(big)));
  // The host waits for 301 messages, the client's 300 and the big one, and the client for 300.
  // Both directions are filled in the same loop, so the streams overlap on the relay.
  ASSERT_TRUE(PollUntil({&host, &client}, [&] {
    return host.messages.size() == COUNT + 1 && client.messages.size() == COUNT;
  }));
  for (int i = 0; i < COUNT; ++i) {
    EXPECT_EQ(host.messages[static_cast<std::size_t>(i)], "c" + std::to_string(i));
    EXPECT_EQ(client.messages[static_cast<std::size_t>(i)], "h" + std::to_string(i));
  }
  EXPECT_EQ(host.messages.back(), big);

  // The client goes: the host hears that its peer left, and the allocation is freed.
  client.link->Close();
  ASSERT_TRUE(PollUntil({&host}, [&] { return host.peerLeft.has_value(); }));
  // The host's own link was not lost, so only the peer's leaving is reported. Even so, the link
  // counts as ended and takes no more messages.
  EXPECT_FALSE(host.disconnected);
  EXPECT_FALSE(host.link->IsConnected());
  EXPECT_FALSE(host.link->Send(Bytes("late")));
  // Waited for and not read at once, as the server frees the allocation in its own time after the
  // link closes.
  ASSERT_TRUE(PumpUntil([&] { return server->relays.allocationCount() == 0; }));
}

// Asked, the relay says whether it still receives frames from the other peer. A peer that stops
// sending (hung, its socket still open) is silent: it is cut off, and finds its own link gone if it
// wakes, while the asker is told its peer left. A peer whose connection ends (a killed process) is
// heard by the other as its peer leaving, after everything it sent before.
TEST_F(DuelServicesLoopbackTest, TheRelayTellsAPeerWhetherItStillHearsTheOther) {
  using PeerState = platform::IPeerTransport::PeerState;
  {
    auto [hostAlloc, clientAlloc] = Allocate("host", "client");
    Peer host(std::make_unique<platform::RelayPeerTransport>(hostAlloc, Player("host").bearer()));
    Peer client(std::make_unique<platform::RelayPeerTransport>(clientAlloc, Player("client").bearer()));
    ASSERT_TRUE(PollUntil({&host, &client}, [&] { return host.connected && client.connected; }));
    ASSERT_TRUE(client.link->Send(Bytes("here")));
    // Waits for the client's message to arrive, so the relay has certainly received a frame from
    // it before it is asked.
    ASSERT_TRUE(PollUntil({&host}, [&] { return host.messages.size() == 1; }));
    ASSERT_TRUE(host.link->AskPeerState());
    ASSERT_TRUE(PollUntil({&host}, [&] { return host.peerStates.size() == 1; }));
    EXPECT_EQ(host.peerStates[0], PeerState::Heard);

    // The client goes quiet past the relay's silence while the host keeps talking.
    for (int i = 0; i < 4; ++i) {
      std::this_thread::sleep_for(PEER_SILENCE / 3);
      ASSERT_TRUE(host.link->Send(Bytes("ping")));
    }
    // The client finds the host Heard thanks to its pings. Asking does not count as being heard,
    // though: the host's next answer about the client must still be Silent.
    ASSERT_TRUE(client.link->AskPeerState());
    ASSERT_TRUE(PollUntil({&client}, [&] { return !client.peerStates.empty(); }));
    EXPECT_EQ(client.peerStates[0], PeerState::Heard);
    ASSERT_TRUE(host.link->AskPeerState());
    ASSERT_TRUE(PollUntil({&host, &client}, [&] { return host.peerStates.size() == 2 && client.disconnected; }));
    EXPECT_EQ(host.peerStates[1], PeerState::Silent);
    // The relay cut the client itself off, so the client reports its own link as lost and not that
    // the host left.
    EXPECT_FALSE(client.peerLeft);
    ASSERT_TRUE(PollUntil({&host}, [&] { return host.peerLeft.has_value(); }));
    EXPECT_FALSE(host.disconnected);
    // The first allocation must be gone before the second pair is made, or the final count would
    // mix the two.
    ASSERT_TRUE(PumpUntil([&] { return server->relays.allocationCount() == 0; }));
  }

  // The host's connection ends as a killed process's would (no close of its own).
  auto [hostAlloc, clientAlloc] = Allocate("host", "client");
  Peer host(std::make_unique<platform::RelayPeerTransport>(hostAlloc, Player("host").bearer()));
  Peer client(std::make_unique<platform::RelayPeerTransport>(clientAlloc, Player("client").bearer()));
  ASSERT_TRUE(PollUntil({&host, &client}, [&] { return host.connected && client.connected; }));
  ASSERT_TRUE(host.link->Send(Bytes("last")));
  // Destroys the transport without calling Close. The message sent just before must still reach
  // the client ahead of the news that its peer left.
  host.link.reset();
  ASSERT_TRUE(PollUntil({&client}, [&] { return client.peerLeft.has_value(); }));
  EXPECT_FALSE(client.disconnected);
  ASSERT_EQ(client.messages.size(), 1u);
  EXPECT_EQ(client.messages[0], "last");
  ASSERT_TRUE(PumpUntil([&] { return server->relays.allocationCount() == 0; }));
}

TEST_F(DuelServicesLoopbackTest, StoppingTheServerEndsEveryOpenConnection) {
  // Connections still open when the server stops hear their close: the relay frees the pair's
  // allocation and nothing is left holding itself alive past the server.
  auto [hostAlloc, clientAlloc] = Allocate("host", "client");
  Peer host(std::make_unique<platform::RelayPeerTransport>(hostAlloc, Player("host").bearer()));
  Peer client(std::make_unique<platform::RelayPeerTransport>(clientAlloc, Player("client").bearer()));
  ASSERT_TRUE(PollUntil({&host, &client}, [&] { return host.connected && client.connected; }));
  ASSERT_EQ(server->relays.allocationCount(), 1u);
  // TearDown calls Stop again on the same server, so a second Stop must be harmless. The count on
  // the next line is read without waiting, which means Stop has to finish closing the connections
  // before it returns.
  server->Stop();
  EXPECT_EQ(server->relays.allocationCount(), 0u);
  ASSERT_TRUE(PollUntil({&host, &client}, [&] { return host.disconnected && client.disconnected; }));
  // Both lost their own link: neither is told that the other left.
  EXPECT_FALSE(host.peerLeft);
  EXPECT_FALSE(client.peerLeft);
}

TEST_F(DuelServicesLoopbackTest, OnlyTheKeyHolderOfEachSideAttaches) {
  auto [hostAlloc, clientAlloc] = Allocate("host", "client");
  struct Case {
    const char* name;
    platform::RelayAllocation allocation;
    std::string key;
    std::string bearer;
  };
  std::string wrongKey = hostAlloc.key;
  // Changes one hex digit, so the key keeps its length and still decodes but is certain to differ:
  // a leading 'a' becomes 'b', and anything else becomes 'a'.
  wrongKey[0] = wrongKey[0] == 'a' ? 'b' : 'a';
  platform::RelayAllocation otherData = clientAlloc;
  otherData.connectionData = std::string(32, '0');
  // Each case gets one thing wrong and keeps the rest right, so that a refusal points to the check
  // that made it.
  const std::vector<Case> cases = {
      {"a wrong key", hostAlloc, wrongKey, Player("host").bearer()},
      {"the client's key on the host's side", hostAlloc, clientAlloc.key, Player("host").bearer()},
      {"the right key from another player", hostAlloc, hostAlloc.key, Player("stranger").bearer()},
      {"connection data of neither side", otherData, clientAlloc.key, Player("client").bearer()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto raw = Attach(c.allocation, c.key, c.bearer);
    ASSERT_TRUE(PumpUntil([&] { return raw->closed.load(); }));
    // The relay sends an error text before it closes, so once the link is closed the reason must
    // already be among the texts.
    EXPECT_TRUE(Heard(*raw, "error"));
    EXPECT_FALSE(Heard(*raw, "attached"));
  }
  // Without a player's token the upgrade itself is refused.
  auto anonymous = Attach(hostAlloc, hostAlloc.key, "");
  ASSERT_TRUE(PumpUntil([&] { return anonymous->closed.load(); }));
  EXPECT_FALSE(Heard(*anonymous, "challenge"));

  // The rightful host attaches; a second attach of the same side is refused; the peer still meets it.
  auto host = Attach(hostAlloc, hostAlloc.key, Player("host").bearer());
  ASSERT_TRUE(PumpUntil([&] { return Heard(*host, "attached"); }));
  auto again = Attach(hostAlloc, hostAlloc.key, Player("host").bearer());
  ASSERT_TRUE(PumpUntil([&] { return again->closed.load(); }));
  EXPECT_FALSE(Heard(*again, "attached"));
  Peer client(std::make_unique<platform::RelayPeerTransport>(clientAlloc, Player("client").bearer()));
  ASSERT_TRUE(PollUntil({&client}, [&] { return client.connected; }));
  // Heard on the first link, which shows that the refused second attach did not push it out.
  ASSERT_TRUE(PumpUntil([&] { return Heard(*host, "peerConnected"); }));
}

TEST_F(DuelServicesLoopbackTest, AnOversizedFrameEndsTheLinkForBoth) {
  auto [hostAlloc, clientAlloc] = Allocate("host", "client");
  // A raw link is used because the game's transport refuses an oversized message before sending
  // it, so the relay's own limit would go untested.
  auto rogue = Attach(hostAlloc, hostAlloc.key, Player("host").bearer());
  ASSERT_TRUE(PumpUntil([&] { return Heard(*rogue, "attached"); }));
  Peer client(std::make_unique<platform::RelayPeerTransport>(clientAlloc, Player("client").bearer()));
  ASSERT_TRUE(PollUntil({&client}, [&] { return client.connected; }));
  rogue->link->SendBinary(std::string(protocol::RELAY_MAX_FRAME_BYTES + 1, 'x'));
  ASSERT_TRUE(PollUntil({&client}, [&] { return client.peerLeft.has_value(); }));
  EXPECT_FALSE(client.disconnected);
  // The frame that broke the limit must not be passed on, not even in part.
  EXPECT_TRUE(client.messages.empty());
  ASSERT_TRUE(PumpUntil([&] { return rogue->closed.load(); }));
}

TEST_F(DuelServicesLoopbackTest, AllocationRules) {
  platform::ServerRelayService hostRelay(url, *transport, Player("host"));
  platform::ServerRelayService thirdRelay(url, *transport, Player("third"));
  // An allocation is for two players, so asking for three is answered with 400.
  auto three = hostRelay.CreateAllocation(3);
  ASSERT_TRUE(Await(three));
  EXPECT_EQ(three->error()->httpStatus, 400);
  auto [hostAlloc, clientAlloc] = Allocate("host", "client");
  // Only the maker asks for the code; a third player cannot take a place; the host cannot join itself.
  auto code = thirdRelay.GetJoinCode(hostAlloc.allocationId);
  ASSERT_TRUE(Await(code));
  EXPECT_EQ(code->error()->httpStatus, 403);
  // The host may ask for the code again after the client has joined. With both places taken, the
  // same valid code gives a third player ALLOCATION_FULL and gives the host itself a 409.
  auto own = hostRelay.GetJoinCode(hostAlloc.allocationId);
  ASSERT_TRUE(Await(own) && own->succeeded());
  auto full = thirdRelay.JoinAllocation(own->result());
  ASSERT_TRUE(Await(full));
  EXPECT_EQ(full->error()->code, "ALLOCATION_FULL");
  auto self = hostRelay.JoinAllocation(own->result());
  ASSERT_TRUE(Await(self));
  EXPECT_EQ(self->error()->httpStatus, 409);
  // Nobody attached for the idle time: freed.
  EXPECT_EQ(server->relays.ExpireIdle(), 0);
  // Moves the server's clock one second past the idle limit instead of waiting for it.
  server->clock.SetOffset(protocol::RELAY_IDLE_SECONDS + 1);
  EXPECT_EQ(server->relays.ExpireIdle(), 1);
  auto gone = thirdRelay.JoinAllocation(own->result());
  ASSERT_TRUE(Await(gone));
  // The code stops working together with its allocation, so the answer changes from "full" to 404.
  EXPECT_EQ(gone->error()->httpStatus, 404);
}

TEST_F(DuelServicesLoopbackTest, LobbyEventsReachTheRemainingMember) {
  platform::ServerLobbyService host(url, *transport, queue, Player("host"));
  platform::ServerLobbyService guest(url, *transport, queue, Player("guest"));
  platform::ServerLobbyService stranger(url, *transport, queue, Player("stranger"));
  platform::CreateLobbyOptions options;
  options.isPrivate = true;
  // The entry is a value with its visibility. It is public, so the guest finds it in the lobby it
  // gets back on joining.
  options.data["j"] = {"RELAYJOIN", "public"};
  auto created = host.CreateLobby("Casual_Lobby_7", 2, options);
  ASSERT_TRUE(Await(created) && created->succeeded()) << created->error()->message;
  const auto lobby = created->result();
  EXPECT_EQ(lobby.hostId, "host");
  EXPECT_TRUE(lobby.isPrivate);
  // Private: not offered to quick join; the code finds it.
  auto quick = stranger.QuickJoinLobby();
  // The private lobby is the only one on this server, so quick join has nothing to offer. The
  // reason differs from that of a wrong code, which is NOT_FOUND.
  ASSERT_TRUE(Await(quick));
  EXPECT_EQ(quick->error()->reason, Reason::NO_OPEN_LOBBY);
  auto wrong = guest.JoinLobbyByCode("ZZZZZZ");
  ASSERT_TRUE(Await(wrong));
  EXPECT_EQ(wrong->error()->reason, Reason::NOT_FOUND);
  auto joined = guest.JoinLobbyByCode(lobby.lobbyCode);
  ASSERT_TRUE(Await(joined) && joined->succeeded());
  EXPECT_EQ(joined->result().data.at("j").value, "RELAYJOIN");
  // Host and guest fill the two places, so even the right code no longer lets the stranger in.
  auto full = stranger.JoinLobbyByCode(lobby.lobbyCode);
  ASSERT_TRUE(Await(full));
  EXPECT_EQ(full->error()->reason, Reason::LOBBY_FULL);

  std::vector<platform::LobbyChanges> hostHeard;
  std::vector<platform::LobbyChanges> guestHeard;
  std::vector<protocol::LobbyConnectionState> guestStates;
  // The changes arrive while the queue is pumped, so the lists are filled during a later PumpUntil
  // and not at the moment the server sends.
  auto hostSub = host.SubscribeToLobbyEvents(lobby.id, {[&](const platform::LobbyChanges& c) { hostHeard.push_back(c); }, {}, {}});
  auto guestSub = guest.SubscribeToLobbyEvents(
      lobby.id, {[&](const platform::LobbyChanges& c) { guestHeard.push_back(c); }, {},
                 [&](protocol::LobbyConnectionState s) { guestStates.push_back(s); }});
  auto strangerSub = stranger.SubscribeToLobbyEvents(lobby.id, {});
  ASSERT_TRUE(Await(hostSub) && hostSub->succeeded());
  ASSERT_TRUE(Await(guestSub) && guestSub->succeeded());
  ASSERT_TRUE(Await(strangerSub));
  EXPECT_EQ(strangerSub->error()->reason, Reason::NOT_A_MEMBER);
  EXPECT_EQ(guestStates.back(), protocol::LobbyConnectionState::Subscribed);
  // The first subscription is still open, so a second by the same player is refused and not put in
  // its place.
  auto twice = guest.SubscribeToLobbyEvents(lobby.id, {});
  ASSERT_TRUE(Await(twice));
  EXPECT_EQ(twice->error()->reason, Reason::ALREADY_SUBSCRIBED);

  // Only the host keeps it alive; the guest's heartbeat changes nothing.
  guest.SendHeartbeatPing(lobby.id);
  auto notHost = guest.DeleteLobby(lobby.id);
  ASSERT_TRUE(Await(notHost));
  EXPECT_EQ(notHost->error()->reason, Reason::NOT_THE_HOST);

  // The host stops its heartbeats: on the jumped clock the lobby expires and the guest hears it.
  server->clock.SetOffset(protocol::LOBBY_HEARTBEAT_EXPIRY_SECONDS + 1);
  // Returns the number of lobbies expired. One is expected although the guest sent a heartbeat,
  // since the clock has moved past the limit.
  EXPECT_EQ(server->lobbies.ExpireStale(), 1);
  ASSERT_TRUE(PumpUntil([&] { return !guestHeard.empty() && !hostHeard.empty(); }));
  EXPECT_TRUE(guestHeard.back().lobbyDeleted);
  // Expiry is announced as the deletion of the lobby, not as a player leaving, so a client can
  // tell the two apart.
  EXPECT_FALSE(guestHeard.back().playerLeft.has_value());
  // The guest was still a member when the lobby expired, but there is nothing left to leave, so
  // the answer is NOT_FOUND.
  auto leave = guest.RemovePlayer(lobby.id, "guest");
  ASSERT_TRUE(Await(leave));
  EXPECT_EQ(leave->error()->reason, Reason::NOT_FOUND);
}

TEST_F(DuelServicesLoopbackTest, AGuestLeavingIsHeardByTheHost) {
  platform::ServerLobbyService host(url, *transport, queue, Player("host"));
  platform::ServerLobbyService guest(url, *transport, queue, Player("guest"));
  auto created = host.CreateLobby("Casual_Lobby_8", 2, {});
  ASSERT_TRUE(Await(created) && created->succeeded());
  // This lobby was made with the default options and is the one lobby on the server, so quick join
  // must find it. The matching ids confirm it.
  auto joined = guest.QuickJoinLobby();
  ASSERT_TRUE(Await(joined) && joined->succeeded());
  EXPECT_EQ(joined->result().id, created->result().id);
  std::vector<platform::LobbyChanges> heard;
  auto sub = host.SubscribeToLobbyEvents(created->result().id, {[&](const platform::LobbyChanges& c) { heard.push_back(c); }, {}, {}});
  ASSERT_TRUE(Await(sub) && sub->succeeded());
  auto leave = guest.RemovePlayer(created->result().id, "guest");
  ASSERT_TRUE(Await(leave) && leave->succeeded());
  ASSERT_TRUE(PumpUntil([&] { return !heard.empty(); }));
  ASSERT_TRUE(heard[0].playerLeft.has_value());
  // Leaving players are given by their index in the lobby and not by id: the host has 0 and the
  // guest, who joined second, has 1.
  EXPECT_EQ(*heard[0].playerLeft, std::vector<int>({1}));
  EXPECT_FALSE(heard[0].lobbyDeleted);
}

}  // namespace
}  // namespace vestrel::server

namespace vestrel::server {
namespace {

// A certificate for 127.0.0.1 made on the spot, its key, and the same certificate as the root
// the client trusts.
struct TestCertificate {
  std::filesystem::path folder;
  std::filesystem::path cert;
  std::filesystem::path key;

  TestCertificate() {
    // A new id in the folder's name keeps runs going on at the same time apart. It comes from
    // Secrets, so Secrets::Init must have been called before this object is made.
    folder = std::filesystem::temp_directory_path() / ("vestrel-tls-" + Secrets::NewId(6));
    std::filesystem::create_directories(folder);
    cert = folder / "cert.pem";
    key = folder / "key.pem";
    EVP_PKEY* pkey = EVP_RSA_gen(2048);
    X509* x = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
    // Valid from a minute ago until an hour from now, so a small difference between clock readings
    // does not make the certificate look not yet valid.
    X509_gmtime_adj(X509_getm_notBefore(x), -60);
    X509_gmtime_adj(X509_getm_notAfter(x), 3600);
    X509_set_pubkey(x, pkey);
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // The issuer is the certificate's own subject, which makes it self-signed and lets the same
    // file serve as both server certificate and trusted root.
    X509_set_issuer_name(x, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
    // The client connects to an IP address, so the certificate names it as an IP entry in the
    // alternative names. CA:TRUE lets it act as an issuer when it is given as the root.
    for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, std::pair{NID_basic_constraints, "CA:TRUE"}}) {
      X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
      X509_add_ext(x, ext, -1);
      // X509_add_ext stores a copy, so the extension made here still has to be freed.
      X509_EXTENSION_free(ext);
    }
    // Signed after the names, dates, key and extensions are in place, because the signature covers
    // them and a later change would break it.
    X509_sign(x, pkey, EVP_sha256());
    FILE* f = std::fopen(cert.c_str(), "w");
    PEM_write_X509(f, x);
    std::fclose(f);
    f = std::fopen(key.c_str(), "w");
    // With no cipher given the key is written unencrypted, so the server can load it without a
    // passphrase.
    PEM_write_PrivateKey(f, pkey, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(f);
    X509_free(x);
    EVP_PKEY_free(pkey);
  }
  ~TestCertificate() {
    // The error_code form does not throw on a failed removal, and an exception leaving a
    // destructor would end the program.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

TEST(DuelServicesTls, TheRelayOnATlsServerIsReachedOverWssWithTheCertificateChecked) {
  ASSERT_TRUE(Secrets::Init());
  TestCertificate certificate;
  SqliteStore store(":memory:");
  ServerClock clock;
  Router router;
  HttpServer::Options options;
  options.tlsCert = certificate.cert;
  options.tlsKey = certificate.key;
  HttpServer http(router, clock, options);
  ServerContext context{store, clock, "https://127.0.0.1:" + std::to_string(http.port()), ""};
  relay::RelayRegistry relays(clock);
  relay::RelayService relay(context, relays, false);
  relay.Register(router);
  std::thread serving([&] { http.Run(); });
  const std::string token = Secrets::NewToken();
  // The store gets the hash of the token, while the link sends the token itself as its bearer.
  store.PutToken(Secrets::HashToken(token), TokenKind::Access, "player", 0);
  EXPECT_EQ(relay.RelayUrl().rfind("wss://", 0), 0u);

  struct Heard {
    std::mutex mutex;
    std::vector<std::string> texts;
    std::optional<std::string> closed;
  };
  auto connect = [&](const std::string& caFile, Heard& heard) {
    auto address = *platform::WebSocketLink::ParseUrl(relay.RelayUrl());
    EXPECT_TRUE(address.tls);
    address.caFile = caFile;
    platform::WebSocketLink::Handlers handlers;
    handlers.text = [&heard](std::string t) {
      std::lock_guard lock(heard.mutex);
      heard.texts.push_back(std::move(t));
    };
    handlers.closed = [&heard](std::string why) {
      std::lock_guard lock(heard.mutex);
      heard.closed = why;
    };
    return std::make_unique<platform::WebSocketLink>(address, token, 64 * 1024, std::move(handlers));
  };
  // Calls done with the mutex held, so the conditions passed in read the fields without locking;
  // taking the lock again there would deadlock. It tries 2500 times, 2 ms apart, for about five
  // seconds.
  auto waitFor = [](Heard& heard, const std::function<bool()>& done) {
    for (int i = 0; i < 2500; ++i) {
      {
        std::lock_guard lock(heard.mutex);
        if (done()) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  };
  // Trusting the server's certificate: the relay's challenge arrives over TLS.
  Heard trusted;
  auto link = connect(certificate.cert.string(), trusted);
  EXPECT_TRUE(waitFor(trusted, [&] { return !trusted.texts.empty(); }));
  {
    std::lock_guard lock(trusted.mutex);
    ASSERT_FALSE(trusted.texts.empty());
    EXPECT_NE(trusted.texts[0].find("challenge"), std::string::npos);
  }
  // Not trusting it: the link ends before anything is said.
  Heard untrusted;
  auto refused = connect("", untrusted);
  EXPECT_TRUE(waitFor(untrusted, [&] { return untrusted.closed.has_value(); }));
  {
    std::lock_guard lock(untrusted.mutex);
    // The link has closed and no text came, so the connection ended before the relay could send
    // its challenge.
    EXPECT_TRUE(untrusted.texts.empty());
  }
  // The links are closed before the server stops. Stop then lets Run return so that the thread can
  // be joined, as destroying a thread still joinable would end the program.
  link.reset();
  refused.reset();
  http.Stop();
  serving.join();
}

}  // namespace
}  // namespace vestrel::server
