#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/multiplayer/DuelCoinToss.h"

namespace vestrel::test {
namespace {

DuelCoinToss::Coin Coin(std::uint8_t first, std::uint8_t fill = 0x42) {
  DuelCoinToss::Coin coin{};
  coin.fill(fill);
  coin[0] = first;
  return coin;
}

std::vector<std::uint8_t> Bytes(const auto& array) { return {array.begin(), array.end()}; }

// Two devices toss honestly: neither reveals before it holds the other's commitment, both agree,
// and the host starts exactly when the coins' low bits differ.
TEST(DuelCoinToss, BothDevicesAgreeOnWhoStarts) {
  for (const auto& [hostFirst, clientFirst] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}, std::pair{3, 5},
                                               std::pair{0xFE, 0x01}}) {
    SCOPED_TRACE(std::to_string(hostFirst) + " " + std::to_string(clientFirst));
    DuelCoinToss host;
    DuelCoinToss client;
    const auto hostCommitment = host.Commit(true, Coin(static_cast<std::uint8_t>(hostFirst)));
    EXPECT_FALSE(host.mayReveal());
    const auto clientCommitment = client.Commit(false, Coin(static_cast<std::uint8_t>(clientFirst)));
    EXPECT_NE(hostCommitment, clientCommitment);
    ASSERT_EQ(client.TakePeerCommitment(hostCommitment), "");
    ASSERT_EQ(host.TakePeerCommitment(clientCommitment), "");
    ASSERT_TRUE(client.mayReveal());
    ASSERT_EQ(host.TakePeerCoin(Bytes(client.Reveal())), "");
    ASSERT_EQ(client.TakePeerCoin(Bytes(host.Reveal())), "");
    ASSERT_TRUE(host.hostStarts().has_value());
    EXPECT_EQ(host.hostStarts(), client.hostStarts());
    EXPECT_EQ(*host.hostStarts(), ((hostFirst ^ clientFirst) & 1) != 0);
  }
}

// What the other device may send wrong, each refused with its reason.
TEST(DuelCoinToss, RefusesWhatBreaksTheExchange) {
  const DuelCoinToss::Coin hostCoin = Coin(1);
  const DuelCoinToss::Coin clientCoin = Coin(0, 0x17);
  struct Case {
    const char* what;
    // Run on the host's toss (committed to hostCoin); returns the refusal of the last step.
    std::string (*act)(DuelCoinToss& host, const DuelCoinToss::Coin& hostCoin, const DuelCoinToss::Coin& clientCoin);
    const char* refusal;
  };
  const std::vector<Case> cases = {
      {"a coin before its commitment",
       [](DuelCoinToss& h, const auto&, const auto& c) { return h.TakePeerCoin(Bytes(c)); }, "before its commitment"},
      {"a short commitment",
       [](DuelCoinToss& h, const auto&, const auto& c) {
         auto bytes = Bytes(DuelCoinToss::CommitmentOf(false, c));
         bytes.pop_back();
         return h.TakePeerCommitment(bytes);
       },
       "of 31 bytes"},
      {"a second commitment",
       [](DuelCoinToss& h, const auto&, const auto& c) {
         (void)h.TakePeerCommitment(DuelCoinToss::CommitmentOf(false, c));
         return h.TakePeerCommitment(DuelCoinToss::CommitmentOf(false, c));
       },
       "second commitment"},
      {"a coin other than the committed one",
       [](DuelCoinToss& h, const auto&, const auto& c) {
         (void)h.TakePeerCommitment(DuelCoinToss::CommitmentOf(false, c));
         return h.TakePeerCoin(Bytes(Coin(0, 0x18)));
       },
       "does not match"},
      {"a long coin",
       [](DuelCoinToss& h, const auto&, const auto& c) {
         (void)h.TakePeerCommitment(DuelCoinToss::CommitmentOf(false, c));
         auto bytes = Bytes(c);
         bytes.push_back(0);
         return h.TakePeerCoin(bytes);
       },
       "of 33 bytes"},
      // Echoing the host's own commitment and then its revealed coin would let the client force the
      // result; the commitment is bound to the role, so neither counts.
      {"the host's own commitment sent back",
       [](DuelCoinToss& h, const auto& hc, const auto&) { return h.TakePeerCommitment(DuelCoinToss::CommitmentOf(true, hc)); },
       "our own commitment"},
      {"a coin committed for the host's role",
       [](DuelCoinToss& h, const auto&, const auto& c) {
         (void)h.TakePeerCommitment(DuelCoinToss::CommitmentOf(true, c));
         return h.TakePeerCoin(Bytes(c));
       },
       "does not match"},
      {"a second coin",
       [](DuelCoinToss& h, const auto&, const auto& c) {
         (void)h.TakePeerCommitment(DuelCoinToss::CommitmentOf(false, c));
         (void)h.TakePeerCoin(Bytes(c));
         return h.TakePeerCoin(Bytes(c));
       },
       "second coin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DuelCoinToss host;
    host.Commit(true, hostCoin);
    const std::string refusal = c.act(host, hostCoin, clientCoin);
    EXPECT_NE(refusal.find(c.refusal), std::string::npos) << refusal;
  }
  // A coin from a peer this device has not committed to yet cannot have been fair.
  DuelCoinToss early;
  ASSERT_EQ(early.TakePeerCommitment(DuelCoinToss::CommitmentOf(false, clientCoin)), "");
  EXPECT_FALSE(early.mayReveal());
  EXPECT_NE(early.TakePeerCoin(Bytes(clientCoin)).find("before this device has committed"), std::string::npos);
}

}  // namespace
}  // namespace vestrel::test
