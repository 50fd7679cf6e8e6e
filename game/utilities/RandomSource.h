#pragma once

#include <compare>
#include <cstdint>

namespace vestrel {

// The game's random numbers. The generator is PCG32 (XSH-RR output on a 64-bit LCG state, as
// published by O'Neill) and the range mappings below are our own, so one seed gives the same draws
// on every device and with every standard library; duels depend on that.
//
// Shared() is the process-wide source every roll uses unless a caller passes its own generator
// (the duel's synchronised one). It starts from the device's entropy; tests seed it, or point
// Shared() at a generator of their own with ScopedShared.
class RandomSource {
public:
  static constexpr std::uint64_t DEFAULT_STREAM = 54u;

  // Seeded from the device's entropy: for the unseeded, platform-wide source.
  RandomSource();
  explicit RandomSource(std::uint64_t seed, std::uint64_t stream = DEFAULT_STREAM);

  void SetSeed(std::uint64_t seed, std::uint64_t stream = DEFAULT_STREAM);

  // The raw 32-bit output.
  std::uint32_t NextUInt();
  // Raw outputs drawn since the last seeding; a replay passes over a decider's draws with Skip.
  std::uint64_t draws() const { return _draws; }
  void Skip(std::uint64_t count);
  // The generator's position, for state hashes.
  std::uint64_t state() const { return _state; }

  // An integer in [0, n); 0 when n <= 0. Unbiased: draws below (2^32 mod n) are rejected.
  int Next(int maxExclusive);
  // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // A float in [0, 1], both ends possible (24 bits of one draw).
  float NextFloat();
  // A float between the two ends, both possible.
  float Range(float minInclusive, float maxInclusive);
  // A fresh random 128-bit key (as four words), for orderings keyed per element.
  struct Key128 {
    std::uint32_t words[4];
    auto operator<=>(const Key128&) const = default;
  };
  Key128 NextKey128();

  // The source the whole game draws from.
  static RandomSource& Shared();

  // Makes Shared() answer with another generator for the lifetime of this object (tests, replays).
  class ScopedShared {
  public:
    explicit ScopedShared(RandomSource& source);
    ~ScopedShared();
    ScopedShared(const ScopedShared&) = delete;
    ScopedShared& operator=(const ScopedShared&) = delete;

  private:
    RandomSource* _previous;
  };

private:
  std::uint32_t Bounded(std::uint32_t bound);

  std::uint64_t _state = 0;
  std::uint64_t _increment = 1;
  std::uint64_t _draws = 0;
};

}  // namespace vestrel
