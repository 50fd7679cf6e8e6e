#pragma once

#include <string>
#include <string_view>

namespace vestrel::server {

// Secrets through libsodium. Random tokens go out once and are kept only as their hash; player
// passwords only as argon2id hashes.
class Secrets {
public:
  // Must run once before anything else here; false when libsodium cannot start.
  static bool Init();

  // 32 random bytes as 64 lower-case hex digits.
  static std::string NewToken();
  // A random id of `bytes` random bytes in hex (player ids, user ids).
  static std::string NewId(std::size_t bytes);
  // The stored form of a token: BLAKE2b-256 of its text, in hex. Tokens are long random values,
  // so a fast hash is enough; what leaks from the store cannot be turned back into a token.
  static std::string HashToken(std::string_view token);
  // argon2id with libsodium's interactive limits, in libsodium's self-describing text form.
  // Empty when the hashing failed (out of memory).
  static std::string HashPassword(std::string_view password);
  static bool VerifyPassword(std::string_view hash, std::string_view password);
  // Comparison in time independent of where the texts differ.
  static bool SameText(std::string_view a, std::string_view b);
  // True for a text of exactly 64 hex digits (the form of every token and state nonce).
  static bool LooksLikeToken(std::string_view text);
};

}  // namespace vestrel::server
