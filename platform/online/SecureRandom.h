#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace vestrel::platform {

// Draws from the system's cryptographic generator (OpenSSL), for secrets and for what must not be
// guessable; none when the generator fails.
class SecureRandom {
public:
  // Uniform in [0, bound), bound > 0, without modulo bias.
  static std::optional<std::uint32_t> Below(std::uint32_t bound);
  static std::optional<std::int32_t> Int32();
  // Fills the bytes; false when the generator fails.
  static bool Fill(std::span<std::uint8_t> bytes);
};

}  // namespace vestrel::platform
