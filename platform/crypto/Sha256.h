#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace vestrel::platform {

// SHA-256 of the bytes (OpenSSL).
std::array<std::uint8_t, 32> Sha256(std::span<const std::uint8_t> bytes);

}  // namespace vestrel::platform
