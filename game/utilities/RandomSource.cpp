/*
 * Produces reproducible random numbers from one 64-bit state. NextUInt is the one place that
 * advances the state and counts draws, and the integer, float and key methods are built on it.
 * Since a bounded integer may take several raw outputs, a replay has to skip by draws() and not by
 * the number of calls. Shared() hands out a process-wide generator unless a ScopedShared has put
 * another in its place.
 */
#include "game/utilities/RandomSource.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <random>

#include <spdlog/spdlog.h>

namespace vestrel {

namespace {

// Holds the generator that replaces the shared one; null means no replacement. It is returned as a
// reference to the pointer so ScopedShared can write to it.
RandomSource*& OverrideSlot() {
  static RandomSource* current = nullptr;
  return current;
}

}  // namespace

RandomSource::RandomSource() {
  std::uint64_t seed = 0;
  std::uint64_t stream = 0;
  try {
    std::random_device device;
    seed = (static_cast<std::uint64_t>(device()) << 32) | device();
    stream = (static_cast<std::uint64_t>(device()) << 32) | device();
  } catch (const std::exception& error) {
    // No entropy source on this device: the clock still gives every run its own draws.
    spdlog::warn("RandomSource: no entropy source ({}); seeding from the clock", error.what());
    seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    stream = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  }
  SetSeed(seed, stream);
}

RandomSource::RandomSource(std::uint64_t seed, std::uint64_t stream) { SetSeed(seed, stream); }

// Follows PCG32's seeding order: step from state 0, add the seed, step again. Changing the order
// would change the sequence of every seed.
void RandomSource::SetSeed(std::uint64_t seed, std::uint64_t stream) {
  _state = 0;
  // The increment must be odd for the generator to run through its full period of 2^64 states.
  _increment = (stream << 1u) | 1u;
  NextUInt();
  _state += seed;
  NextUInt();
  // The two seeding steps do not count as draws.
  _draws = 0;
}

void RandomSource::Skip(std::uint64_t count) {
  for (std::uint64_t i = 0; i < count; ++i) NextUInt();
}

std::uint32_t RandomSource::NextUInt() {
  // The output is computed from the state before the step.
  const std::uint64_t old = _state;
  _state = old * 6364136223846793005ULL + _increment;
  ++_draws;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<std::uint32_t>(old >> 59u);
  // Rotates right by rot. The mask keeps the left shift at 0 when rot is 0, because shifting 32
  // bits by 32 is undefined.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

std::uint32_t RandomSource::Bounded(std::uint32_t bound) {
  // Rejecting the lowest (2^32 mod bound) outputs leaves every residue equally likely.
  const std::uint32_t threshold = (0u - bound) % bound;
  // For bound 6 the threshold is 4, as 2^32 mod 6 is 4: outputs 0 to 3 are drawn again. The bound
  // must not be 0.
  for (;;) {
    const std::uint32_t r = NextUInt();
    if (r >= threshold) {
      return r % bound;
    }
  }
}

int RandomSource::Next(int maxExclusive) {
  // Returns without drawing, so the sequence does not move.
  if (maxExclusive <= 0) {
    return 0;
  }
  return static_cast<int>(Bounded(static_cast<std::uint32_t>(maxExclusive)));
}

int RandomSource::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) {
    return minInclusive;
  }
  // The span can reach 2^32 - 1 (lowest int up to the highest), which still fits 32 unsigned bits.
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // The sum is made in 64 bits because the offset alone may exceed the int range.
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + Bounded(span));
}

float RandomSource::NextFloat() {
  // Divided by 2^24 - 1 (not 2^24) so the top value maps to exactly 1.
  return static_cast<float>(NextUInt() >> 8u) / 16777215.0f;
}

float RandomSource::Range(float minInclusive, float maxInclusive) {
  const float t = NextFloat();
  const float value = minInclusive + (maxInclusive - minInclusive) * t;
  const float low = std::min(minInclusive, maxInclusive);
  const float high = std::max(minInclusive, maxInclusive);
  // Rounding could push the value just past an end. The ends may also come in reverse order, which
  // std::clamp does not accept.
  return std::clamp(value, low, high);
}

RandomSource::Key128 RandomSource::NextKey128() {
  Key128 key{};
  for (auto& word : key.words) {
    word = NextUInt();
  }
  return key;
}

RandomSource& RandomSource::Shared() {
  if (RandomSource* current = OverrideSlot()) {
    return *current;
  }
  static RandomSource platform;
  return platform;
}

// Remembers the previous override, so scopes can nest if they end in reverse order. The source is
// not owned and must outlive the scope.
RandomSource::ScopedShared::ScopedShared(RandomSource& source) : _previous(OverrideSlot()) { OverrideSlot() = &source; }

RandomSource::ScopedShared::~ScopedShared() { OverrideSlot() = _previous; }

}  // namespace vestrel
