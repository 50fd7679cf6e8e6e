// Duel player records come from the other device: any bytes must decode or be refused, never
// crash or over-allocate, and a record that decoded must encode back to the very same bytes.
// The bytes after the first are also read as remote-call arguments.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include <spdlog/spdlog.h>

#include "game/multiplayer/CombatNetworkDataCodec.h"
#include "game/multiplayer/DuelByteReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    spdlog::set_level(spdlog::level::off);
    return true;
  }();
  (void)quiet;
  const std::span<const std::uint8_t> bytes(data, size);
  const auto decoded = vestrel::CombatNetworkDataCodec::Decode(bytes);
  if (decoded.ok()) {
    const auto again = vestrel::CombatNetworkDataCodec::Encode(*decoded.data);
    if (again.size() != size || !std::equal(again.begin(), again.end(), data)) {
      __builtin_trap();  // a record we accept must be the one we would send
    }
  }
  vestrel::DuelByteReader reader(bytes);
  while (!reader.atEnd() && !reader.failed()) {
    (void)reader.ReadPackedInt();
    (void)reader.ReadBool();
  }
  return 0;
}
