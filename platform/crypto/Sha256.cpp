/*
 * Computes a SHA-256 digest in one call to OpenSSL and returns its 32 raw bytes.
 */
#include "platform/crypto/Sha256.h"

#include <openssl/sha.h>

namespace vestrel::platform {

std::array<std::uint8_t, 32> Sha256(std::span<const std::uint8_t> bytes) {
  std::array<std::uint8_t, 32> digest{};
  SHA256(bytes.data(), bytes.size(), digest.data());
  return digest;
}

}  // namespace vestrel::platform
