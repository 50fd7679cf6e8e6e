/*
 * Encrypts and decrypts byte buffers with AES-CBC and reports each refusal as a Result. Both
 * directions go through Run, which checks the sizes, sets up a cipher context and trims the output
 * to its real length. The prefix variants add or split off the IV around that, and the text
 * variant also tests the plaintext for UTF-8. The code keeps no state between calls; its failure
 * paths clear OpenSSL's error queue.
 */
#include "platform/crypto/AesCbc.h"

#include <climits>
#include <memory>

#include <fmt/format.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "platform/text/Utf8.h"

namespace vestrel::platform {

namespace {

struct ContextDeleter {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

// Null marks a size that AES has no key for. IsKeySize and Run both rely on it, so they accept the
// same sizes.
const EVP_CIPHER* CipherFor(std::size_t keyBytes) {
  switch (keyBytes) {
    case 16:
      return EVP_aes_128_cbc();
    case 24:
      return EVP_aes_192_cbc();
    case 32:
      return EVP_aes_256_cbc();
    default:
      return nullptr;
  }
}

// The bytes stay empty and ok stays false, so a failed call hands out no partial output.
AesCbc::Result Refuse(std::string why) {
  ERR_clear_error();  // leave no stale OpenSSL error behind for the next caller
  AesCbc::Result result;
  result.error = std::move(why);
  return result;
}

AesCbc::Result Run(bool encrypt, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                   std::span<const std::uint8_t> input) {
  const EVP_CIPHER* cipher = CipherFor(key.size());
  if (cipher == nullptr) return Refuse(fmt::format("the key is {} bytes; AES takes 16, 24 or 32", key.size()));
  if (iv.size() != AesCbc::BLOCK_SIZE) return Refuse(fmt::format("the IV is {} bytes, not 16", iv.size()));
  // Leaves room for a whole padding block, so the output length still fits the int OpenSSL counts
  // in.
  if (input.size() > static_cast<std::size_t>(INT_MAX) - AesCbc::BLOCK_SIZE) return Refuse("the input is too long");
  // Encryption takes an empty input, since padding alone then fills one block; a ciphertext
  // therefore has at least 16 bytes.
  if (!encrypt && (input.empty() || input.size() % AesCbc::BLOCK_SIZE != 0)) {
    return Refuse(fmt::format("the ciphertext is {} bytes, not a whole number of 16-byte blocks", input.size()));
  }
  Context context(EVP_CIPHER_CTX_new());
  if (!context) return Refuse("no cipher context");
  if (EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
    return Refuse("the cipher could not be set up");
  }
  AesCbc::Result result;
  // Padding adds 1 to 16 bytes: for 20 bytes of plaintext the buffer gets 36, Update writes 16,
  // Final 16 more, and the last resize leaves 32.
  result.bytes.resize(input.size() + AesCbc::BLOCK_SIZE);
  int written = 0;
  if (EVP_CipherUpdate(context.get(), result.bytes.data(), &written, input.data(), static_cast<int>(input.size())) != 1) {
    return Refuse(encrypt ? "encryption failed" : "decryption failed");
  }
  int last = 0;
  // When decrypting, this checks and strips the padding of the last block, which Update held back.
  if (EVP_CipherFinal_ex(context.get(), result.bytes.data() + written, &last) != 1) {
    return Refuse(encrypt ? "encryption failed" : "the padding does not check out (wrong key or damaged data)");
  }
  result.bytes.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(last));
  result.ok = true;
  return result;
}

}  // namespace

bool AesCbc::IsKeySize(std::size_t keyBytes) { return CipherFor(keyBytes) != nullptr; }

AesCbc::Result AesCbc::Encrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                               std::span<const std::uint8_t> plaintext) {
  return Run(true, key, iv, plaintext);
}

AesCbc::Result AesCbc::Decrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                               std::span<const std::uint8_t> ciphertext) {
  return Run(false, key, iv, ciphertext);
}

AesCbc::Result AesCbc::EncryptWithIvPrefix(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                           std::span<const std::uint8_t> plaintext) {
  Result result = Encrypt(key, iv, plaintext);
  if (result) result.bytes.insert(result.bytes.begin(), iv.begin(), iv.end());
  return result;
}

AesCbc::Result AesCbc::DecryptWithIvPrefix(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data) {
  // Must come before the split, because first() is undefined on a shorter span. Exactly 16 bytes
  // pass here, and Run then refuses the empty ciphertext.
  if (data.size() < BLOCK_SIZE) return Refuse(fmt::format("{} bytes is too short to hold the 16-byte IV", data.size()));
  return Decrypt(key, data.first(BLOCK_SIZE), data.subspan(BLOCK_SIZE));
}

AesCbc::Result AesCbc::DecryptTextWithIvPrefix(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data) {
  Result result = DecryptWithIvPrefix(key, data);
  if (result && !Utf8::IsValid(AsText(result.bytes))) return Refuse("the plaintext is not UTF-8 text (wrong key or damaged data)");
  return result;
}

std::optional<Bytes> AesCbc::RandomBytes(std::size_t count) {
  Bytes bytes(count);
  if (count > static_cast<std::size_t>(INT_MAX) || RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) {
    ERR_clear_error();
    return std::nullopt;
  }
  return bytes;
}

}  // namespace vestrel::platform
