/*
 * Turns OpenSSL's random bytes into bounded numbers, signed integers and filled buffers, and
 * reports a failed generator to the caller instead of substituting a value.
 */
#include "platform/online/SecureRandom.h"

#include <cstring>

#include <openssl/rand.h>

namespace vestrel::platform {

namespace {
std::optional<std::uint32_t> Raw() {
  std::uint32_t v = 0;
  if (RAND_bytes(reinterpret_cast<unsigned char*>(&v), sizeof v) != 1) return std::nullopt;
  return v;
}
}  // namespace

std::optional<std::uint32_t> SecureRandom::Below(std::uint32_t bound) {
  // An empty range has no value to return, and the % below would divide by zero.
  if (bound == 0) return std::nullopt;
  // Values past the last whole multiple of bound are drawn again.
  const std::uint32_t limit = UINT32_MAX - (UINT32_MAX % bound);
  for (;;) {
    const auto v = Raw();
    if (!v) return std::nullopt;
    // For bound 10 the limit is 4294967290, so the top six values are redrawn and each remainder
    // stays equally likely.
    if (*v < limit) return *v % bound;
  }
}

std::optional<std::int32_t> SecureRandom::Int32() {
  const auto v = Raw();
  if (!v) return std::nullopt;
  std::int32_t out;
  std::memcpy(&out, &*v, sizeof out);
  return out;
}

bool SecureRandom::Fill(std::span<std::uint8_t> bytes) {
  return bytes.empty() || RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) == 1;
}

}  // namespace vestrel::platform
