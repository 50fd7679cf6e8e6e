/*
 * Keeps one device's side of a commit-and-reveal exchange. Commit fixes the own role and coin,
 * TakePeerCommitment stores the peer's hash, and TakePeerCoin accepts a coin once both are there
 * and the hash agrees. hostStarts has an answer when both coins are stored. Refusals come back as
 * text and leave the stored state unchanged.
 */
#include "game/multiplayer/DuelCoinToss.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/crypto/Sha256.h"

namespace vestrel {

namespace {

constexpr std::string_view LABEL = "vestrel duel coin 1";

}  // namespace

// The role byte sits between the fixed label and the 32 coin bytes, so the same coin makes a
// different message for host and client.
DuelCoinToss::Commitment DuelCoinToss::CommitmentOf(bool hostRole, const Coin& coin) {
  std::vector<std::uint8_t> message(LABEL.begin(), LABEL.end());
  message.push_back(hostRole ? 'h' : 'c');
  message.insert(message.end(), coin.begin(), coin.end());
  return platform::Sha256(message);
}

bool DuelCoinToss::HostStarts(const Coin& hostCoin, const Coin& clientCoin) {
  // First bytes 0x05 and 0x02 differ in the lowest bit, so the host starts; 0x05 and 0x03 agree
  // there, so the client does.
  return ((hostCoin[0] ^ clientCoin[0]) & 1) != 0;
}

const DuelCoinToss::Commitment& DuelCoinToss::Commit(bool host, const Coin& coin) {
  // Later calls ignore their arguments, since another coin would no longer match the commitment
  // already handed out.
  if (!_coin) {
    _host = host;
    _coin = coin;
    _commitment = CommitmentOf(host, coin);
  }
  return _commitment;
}

std::string DuelCoinToss::TakePeerCommitment(std::span<const std::uint8_t> bytes) {
  if (_peerCommitment) return "a second commitment to the coin";
  // The size is checked before the copy, which writes into a fixed array.
  if (bytes.size() != std::tuple_size_v<Commitment>) {
    return "a coin commitment of " + std::to_string(bytes.size()) + " bytes";
  }
  Commitment commitment{};
  std::copy(bytes.begin(), bytes.end(), commitment.begin());
  if (_coin && commitment == _commitment) return "our own commitment sent back";
  _peerCommitment = commitment;
  return {};
}

std::string DuelCoinToss::TakePeerCoin(std::span<const std::uint8_t> bytes) {
  if (!_peerCommitment) return "a coin before its commitment";
  if (_peerCoin) return "a second coin";
  if (bytes.size() != COIN_BYTES) return "a coin of " + std::to_string(bytes.size()) + " bytes";
  Coin coin{};
  std::copy(bytes.begin(), bytes.end(), coin.begin());
  // The other device's coin comes only after it heard this device's commitment.
  if (!_coin) return "a coin before this device has committed";
  // Checked for the peer's role: a coin committed for this device's role does not count.
  if (CommitmentOf(!_host, coin) != *_peerCommitment) return "a coin that does not match its commitment";
  _peerCoin = coin;
  return {};
}

const DuelCoinToss::Coin& DuelCoinToss::Reveal() {
  _revealed = true;
  // Needs an earlier Commit; without one the optional is empty.
  return *_coin;
}

std::optional<bool> DuelCoinToss::hostStarts() const {
  if (!_coin || !_peerCoin) return std::nullopt;
  return _host ? HostStarts(*_coin, *_peerCoin) : HostStarts(*_peerCoin, *_coin);
}

}  // namespace vestrel
