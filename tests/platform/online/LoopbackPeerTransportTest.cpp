/*
 * Tests a pair of transports joined in memory. What one end does waits until the other end is
 * polled, so each test sets its callbacks, acts on one end and then polls by hand to decide when
 * things are heard. Everything runs on one thread, which makes the order of events exact.
 */
#include "platform/online/LoopbackPeerTransport.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vestrel::platform {
namespace {

// Records what one end reports. The callbacks hold this object's address, so it must stay in
// place, neither moved nor destroyed, while its transport can still call them. PeerLeft is left
// unset; the tests below show that the other side's going then arrives through Disconnected.
struct Heard {
  int connected = 0;
  std::vector<std::vector<std::uint8_t>> messages;
  std::vector<std::string> disconnects;

  void Listen(IPeerTransport& t) {
    t.Connected = [this] { ++connected; };
    t.MessageReceived = [this](std::vector<std::uint8_t> m) { messages.push_back(std::move(m)); };
    t.Disconnected = [this](std::string reason) { disconnects.push_back(std::move(reason)); };
  }
};

TEST(LoopbackPeerTransportTest, MessagesCrossInOrderOnlyWhenTheReceiverPolls) {
  auto [a, b] = LoopbackPeerTransport::MakePair();
  Heard heardB;
  heardB.Listen(*b);
  const std::vector<std::uint8_t> first{1, 2, 3}, second{4};
  ASSERT_TRUE(a->Send(first));
  ASSERT_TRUE(a->Send(second));
  // Polling the sender does not push its messages across; they wait for b's own Poll.
  a->Poll();
  EXPECT_TRUE(heardB.messages.empty());
  b->Poll();
  EXPECT_EQ(heardB.connected, 1);
  ASSERT_EQ(heardB.messages.size(), 2u);
  EXPECT_EQ(heardB.messages[0], first);
  EXPECT_EQ(heardB.messages[1], second);
  // A further poll repeats neither the connection nor the messages.
  b->Poll();
  EXPECT_EQ(heardB.connected, 1);
  EXPECT_EQ(heardB.messages.size(), 2u);
}

TEST(LoopbackPeerTransportTest, TooLargeMessageIsRefusedAndNothingArrives) {
  auto [a, b] = LoopbackPeerTransport::MakePair();
  Heard heardB;
  heardB.Listen(*b);
  EXPECT_FALSE(a->Send(std::vector<std::uint8_t>(IPeerTransport::kMaxMessageBytes + 1, 7)));
  // The limit itself is allowed and one byte more is not. That this send succeeds also shows that
  // the refusal left the link usable.
  EXPECT_TRUE(a->Send(std::vector<std::uint8_t>(IPeerTransport::kMaxMessageBytes, 7)));
  b->Poll();
  ASSERT_EQ(heardB.messages.size(), 1u);
  EXPECT_EQ(heardB.messages[0].size(), IPeerTransport::kMaxMessageBytes);
}

TEST(LoopbackPeerTransportTest, CloseIsHeardByTheOtherSideAfterWhatWasSentBefore) {
  auto [a, b] = LoopbackPeerTransport::MakePair();
  Heard heardA, heardB;
  heardA.Listen(*a);
  heardB.Listen(*b);
  ASSERT_TRUE(a->Send(std::vector<std::uint8_t>{9}));
  a->Close();
  EXPECT_FALSE(a->Send(std::vector<std::uint8_t>{10}));
  // b counts as disconnected at once, before it has polled, although the message sent earlier is
  // still waiting for it.
  EXPECT_FALSE(b->IsConnected());
  a->Poll();
  b->Poll();
  // The side that closes is not told of its own close.
  EXPECT_TRUE(heardA.disconnects.empty());
  ASSERT_EQ(heardB.messages.size(), 1u);
  ASSERT_EQ(heardB.disconnects.size(), 1u);
  b->Poll();
  EXPECT_EQ(heardB.disconnects.size(), 1u);
}

TEST(LoopbackPeerTransportTest, CutIsHeardByBothSidesOnce) {
  auto [a, b] = LoopbackPeerTransport::MakePair();
  Heard heardA, heardB;
  heardA.Listen(*a);
  heardB.Listen(*b);
  a->Cut("time-out");
  a.reset();  // the destructor's close adds nothing once cut
  b->Poll();
  b->Poll();
  ASSERT_EQ(heardB.disconnects.size(), 1u);
  // The reason given to Cut survives the destructor's close, and the second poll added no further
  // report.
  EXPECT_EQ(heardB.disconnects[0], "time-out");
}

// Each end hears whose link went: its own (Disconnected) or the other device's (PeerLeft), as
// the relay tells the one left behind.
TEST(LoopbackPeerTransportTest, EachEndHearsWhoseLinkWent) {
  struct Case {
    const char* what;
    std::function<void(LoopbackPeerTransport&)> end;  // done on side a
    std::vector<std::string> heardA;
    std::vector<std::string> heardB;
  };
  // Close tells the other end alone, Cut tells each end a different story, and Sever is a lost
  // link for both.
  const std::vector<Case> cases = {
      {"a closes", [](LoopbackPeerTransport& a) { a.Close(); }, {}, {"left: closed by peer"}},
      {"a's link is cut", [](LoopbackPeerTransport& a) { a.Cut("time-out"); }, {"lost: time-out"}, {"left: time-out"}},
      {"the far end goes", [](LoopbackPeerTransport& a) { a.Sever("relay gone"); }, {"lost: relay gone"},
       {"lost: relay gone"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto [a, b] = LoopbackPeerTransport::MakePair();
    std::vector<std::string> heardA, heardB;
    // The prefix records which of the two callbacks ran. The list is passed as a pointer because
    // the lambdas outlive this call.
    const auto listen = [](LoopbackPeerTransport& t, std::vector<std::string>* heard) {
      t.Disconnected = [heard](std::string reason) { heard->push_back("lost: " + reason); };
      t.PeerLeft = [heard](std::string reason) { heard->push_back("left: " + reason); };
    };
    listen(*a, &heardA);
    listen(*b, &heardB);
    c.end(*a);
    // The second round would bring out a report that is made twice.
    for (int i = 0; i < 2; ++i) {
      a->Poll();
      b->Poll();
    }
    EXPECT_EQ(heardA, c.heardA);
    EXPECT_EQ(heardB, c.heardB);
  }
}

TEST(LoopbackPeerTransportTest, TheFarEndAnswersAboutThePeerOnlyWhenToldWhat) {
  auto [a, b] = LoopbackPeerTransport::MakePair();
  std::vector<IPeerTransport::PeerState> answers;
  a->PeerStateHeard = [&answers](IPeerTransport::PeerState state) { answers.push_back(state); };
  // With no answer set, the question itself is refused.
  EXPECT_FALSE(a->AskPeerState());
  // An empty answer differs from none set: the question is accepted, but no reply ever comes.
  a->SetPeerStateAnswer(std::nullopt);
  EXPECT_TRUE(a->AskPeerState());
  a->Poll();
  EXPECT_TRUE(answers.empty());
  a->SetPeerStateAnswer(IPeerTransport::PeerState::Silent);
  EXPECT_TRUE(a->AskPeerState());
  // The reply waits for a's own Poll, as messages do.
  EXPECT_TRUE(answers.empty());
  a->Poll();
  EXPECT_EQ(answers, std::vector<IPeerTransport::PeerState>{IPeerTransport::PeerState::Silent});
  // Three questions so far, of which the first was refused and is not counted.
  EXPECT_EQ(a->peerStateQuestions(), 2);
  b->Close();
  EXPECT_FALSE(a->AskPeerState());
}

}  // namespace
}  // namespace vestrel::platform
