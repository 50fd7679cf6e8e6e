#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace vestrel {

// Who starts a duel, agreed so that neither device picks it alone nor after seeing the other's
// choice. Each draws a secret coin and first sends only its commitment (a hash of the coin bound to
// its role, so a peer cannot echo ours back as its own); a device reveals its coin only once it holds
// the other's commitment; both derive the starter from both coins. A coin that does not match its
// commitment, or messages out of that order, are refused: the duel is then out of step.
class DuelCoinToss {
public:
  static constexpr std::size_t COIN_BYTES = 32;
  using Coin = std::array<std::uint8_t, COIN_BYTES>;
  using Commitment = std::array<std::uint8_t, 32>;

  static Commitment CommitmentOf(bool hostRole, const Coin& coin);
  // Host starts when the low bits of the two coins differ.
  static bool HostStarts(const Coin& hostCoin, const Coin& clientCoin);

  // This device's commitment, to its coin (kept secret until Reveal). The same on every call.
  const Commitment& Commit(bool host, const Coin& coin);
  // The other device's commitment, then its coin; each returns the refusal, empty when taken.
  std::string TakePeerCommitment(std::span<const std::uint8_t> bytes);
  std::string TakePeerCoin(std::span<const std::uint8_t> bytes);
  // This device has committed, holds the other's commitment and has not revealed yet.
  bool mayReveal() const { return _coin && _peerCommitment && !_revealed; }
  // The coin, for the other device; only once mayReveal().
  const Coin& Reveal();

  bool committed() const { return _coin.has_value(); }
  const Commitment& commitment() const { return _commitment; }
  bool revealed() const { return _revealed; }
  // Both coins known: whether the host's side starts.
  std::optional<bool> hostStarts() const;

private:
  bool _host = false;
  std::optional<Coin> _coin;
  Commitment _commitment{};
  bool _revealed = false;
  std::optional<Commitment> _peerCommitment;
  std::optional<Coin> _peerCoin;
};

}  // namespace vestrel
