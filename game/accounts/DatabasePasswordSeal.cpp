/*
 * Encrypts the database password for the save and decrypts it again, with a random key kept in the
 * device preferences. Seal creates that key on first use, while Open only looks for it. The prefix
 * on the sealed text tells it from a clear password.
 */
#include "game/accounts/DatabasePasswordSeal.h"

#include <spdlog/spdlog.h>

#include "game/saving/data/SaveMaster.h"
#include "platform/crypto/AesCbc.h"
#include "platform/crypto/Base64.h"
#include "platform/storage/PreferenceStore.h"

namespace vestrel {

namespace {

constexpr std::size_t KEY_BYTES = 32;

std::optional<platform::Bytes> DeviceKey(bool create) {
  auto& prefs = SaveMaster::preferences();
  const std::string stored = prefs.GetString(std::string(DatabasePasswordSeal::KEY_PREFERENCE), "");
  if (!stored.empty()) {
    // A stored key that does not decode to 32 bytes counts as missing. With create set it is
    // replaced, and texts sealed under the old key no longer open.
    auto key = platform::Base64::Decode(stored);
    if (key && key->size() == KEY_BYTES) return key;
  }
  if (!create) return std::nullopt;
  auto key = platform::AesCbc::RandomBytes(KEY_BYTES);
  if (!key) return std::nullopt;
  prefs.SetString(std::string(DatabasePasswordSeal::KEY_PREFERENCE), platform::Base64::Encode(*key));
  // The key is handed out only once it is saved; otherwise a password sealed with it could not be
  // opened after a restart.
  if (!prefs.Save()) return std::nullopt;
  return key;
}

}  // namespace

std::optional<std::string> DatabasePasswordSeal::Seal(std::string_view password) {
  const auto key = DeviceKey(true);
  // A fresh IV for each call makes the same password seal to a different text every time; it
  // travels in front of the ciphertext, where Open finds it.
  const auto iv = platform::AesCbc::RandomBytes(platform::AesCbc::BLOCK_SIZE);
  if (!key || !iv) {
    spdlog::error("no device key for the database password");
    return std::nullopt;
  }
  const platform::Bytes plain(password.begin(), password.end());
  const auto sealed = platform::AesCbc::EncryptWithIvPrefix(*key, *iv, plain);
  if (!sealed) return std::nullopt;
  return std::string(PREFIX) + platform::Base64::Encode(sealed.bytes);
}

std::optional<std::string> DatabasePasswordSeal::Open(std::string_view stored) {
  if (stored.empty()) return std::nullopt;
  if (!IsSealed(stored)) return std::string(stored);
  // Never creates a key here, since a new one could not open an existing text.
  const auto key = DeviceKey(false);
  const auto data = platform::Base64::Decode(stored.substr(PREFIX.size()));
  if (!key || !data) return std::nullopt;
  const auto plain = platform::AesCbc::DecryptTextWithIvPrefix(*key, *data);
  if (!plain) return std::nullopt;
  return std::string(plain.bytes.begin(), plain.bytes.end());
}

}  // namespace vestrel
