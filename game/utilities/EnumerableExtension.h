#pragma once

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <ranges>
#include <utility>
#include <vector>

#include "game/utilities/RandomSource.h"

namespace vestrel {

// Random order and random picks over any sequence. Each element gets a fresh random 128-bit key and
// the sequence is ordered by it; every call draws new keys. The result is a new vector, so one call
// is one order (iterating it twice gives the same elements).
class EnumerableExtension {
public:
  template <std::ranges::input_range Range>
  static std::vector<std::ranges::range_value_t<Range>> Shuffle(const Range& sequence,
                                                                RandomSource& random = RandomSource::Shared()) {
    using Value = std::ranges::range_value_t<Range>;
    std::vector<std::pair<RandomSource::Key128, Value>> keyed;
    for (const auto& element : sequence) {
      keyed.emplace_back(random.NextKey128(), element);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Value> result;
    result.reserve(keyed.size());
    for (auto& entry : keyed) {
      result.push_back(std::move(entry.second));
    }
    return result;
  }

  // The first count elements of a shuffle; fewer when the sequence is shorter.
  template <std::ranges::input_range Range>
  static std::vector<std::ranges::range_value_t<Range>> PickRandom(const Range& sequence, int count,
                                                                   RandomSource& random = RandomSource::Shared()) {
    auto shuffled = Shuffle(sequence, random);
    const std::size_t keep = count <= 0 ? 0 : std::min(shuffled.size(), static_cast<std::size_t>(count));
    shuffled.resize(keep);
    return shuffled;
  }

  // One random element; none (logged) for an empty sequence.
  template <std::ranges::input_range Range>
  static std::optional<std::ranges::range_value_t<Range>> PickRandom(const Range& sequence,
                                                                     RandomSource& random = RandomSource::Shared()) {
    auto picked = PickRandom(sequence, 1, random);
    if (picked.empty()) {
      spdlog::error("PickRandom: the sequence is empty");
      return std::nullopt;
    }
    return std::move(picked.front());
  }
};

}  // namespace vestrel
