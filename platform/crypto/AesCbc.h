#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "platform/crypto/Bytes.h"

namespace vestrel::platform {

// AES in CBC mode with PKCS7 padding, through OpenSSL's EVP interface. The key's length picks the
// cipher: 16 bytes AES-128, 24 bytes AES-192, 32 bytes AES-256. The IV is one block (16 bytes).
//
// Nothing throws: a key of another length, a bad IV, a ciphertext that is empty or not whole
// blocks, or padding that does not check out (the usual sign of a wrong key or a damaged file) gives
// a Result with ok false and the reason. A wrong key can, rarely (about 1 in 256), still end in
// valid-looking padding; DecryptTextWithIvPrefix also refuses a plaintext that is not UTF-8, which
// the garbage of a wrong key practically never is.
class AesCbc {
public:
  static constexpr std::size_t BLOCK_SIZE = 16;

  struct Result {
    bool ok = false;
    Bytes bytes;
    std::string error;
    explicit operator bool() const { return ok; }
  };

  static bool IsKeySize(std::size_t keyBytes);
  static Result Encrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                        std::span<const std::uint8_t> plaintext);
  static Result Decrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                        std::span<const std::uint8_t> ciphertext);

  // The form of the old save files: the IV (one block), then the ciphertext.
  static Result EncryptWithIvPrefix(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                    std::span<const std::uint8_t> plaintext);
  static Result DecryptWithIvPrefix(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data);
  // The same, for a file that holds text: the plaintext must be valid UTF-8.
  static Result DecryptTextWithIvPrefix(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data);

  // Bytes from OpenSSL's random generator (for keys and IVs); none if it fails.
  static std::optional<Bytes> RandomBytes(std::size_t count);
};

}  // namespace vestrel::platform
