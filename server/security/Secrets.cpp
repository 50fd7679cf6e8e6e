/*
 * Makes random tokens and ids, hashes tokens and passwords, and compares secrets, all through
 * libsodium. Init has to succeed before the rest is used.
 */
#include "server/security/Secrets.h"

#include <vector>

#include <sodium.h>

#include "protocol/Routes.h"

namespace vestrel::server {

namespace {

std::string Hex(const unsigned char* bytes, std::size_t n) {
  std::string out(n * 2 + 1, '\0');
  sodium_bin2hex(out.data(), out.size(), bytes, n);
  out.pop_back();
  return out;
}

}  // namespace

bool Secrets::Init() { return sodium_init() >= 0; }

std::string Secrets::NewToken() { return NewId(32); }

// Two hex characters per byte: NewToken's 32 bytes give 64.
std::string Secrets::NewId(std::size_t bytes) {
  std::vector<unsigned char> raw(bytes);
  randombytes_buf(raw.data(), raw.size());
  return Hex(raw.data(), raw.size());
}

std::string Secrets::HashToken(std::string_view token) {
  unsigned char out[crypto_generichash_BYTES];
  crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(token.data()), token.size(), nullptr, 0);
  return Hex(out, sizeof out);
}

std::string Secrets::HashPassword(std::string_view password) {
  char out[crypto_pwhash_STRBYTES];
  // Each call draws its own salt, so equal passwords give different strings; check them with
  // VerifyPassword, not by comparing. Failure, such as too little memory, gives an empty string,
  // which VerifyPassword refuses.
  if (crypto_pwhash_str_alg(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                            crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
    return {};
  return out;
}

bool Secrets::VerifyPassword(std::string_view hash, std::string_view password) {
  // The copy supplies the terminating NUL that libsodium needs and a string_view may lack.
  const std::string h(hash);
  return !h.empty() && crypto_pwhash_str_verify(h.c_str(), password.data(), password.size()) == 0;
}

bool Secrets::SameText(std::string_view a, std::string_view b) {
  // Hash both first so the comparison length does not depend on the secret either.
  const std::string ha = HashToken(a);
  const std::string hb = HashToken(b);
  // Both hashes are hex of the same fixed length, so ha.size() fits hb too.
  return sodium_memcmp(ha.data(), hb.data(), ha.size()) == 0;
}

bool Secrets::LooksLikeToken(std::string_view text) {
  if (text.size() != protocol::TOKEN_HEX_LENGTH) return false;
  // Lower case only, as sodium_bin2hex writes it.
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace vestrel::server
