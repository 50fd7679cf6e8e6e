/*
 * Converts bytes to base64 text and back with OpenSSL's block functions. Decode drops whitespace
 * and checks the characters, length and padding itself before OpenSSL sees the text, then cuts off
 * the bytes that only stand for padding.
 */
#include "platform/crypto/Base64.h"

#include <openssl/evp.h>

namespace vestrel::platform {

namespace {

bool IsAlphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return {};
  // One byte gives 4 * 1 + 1 = 5 characters; the resize below drops the terminator and leaves 4.
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');  // EVP_EncodeBlock adds a terminator
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
  text.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
  return text;
}

std::optional<Bytes> Base64::Decode(std::string_view text) {
  std::string compact;
  compact.reserve(text.size());
  for (const char c : text) {
    if (!IsSpace(c)) compact.push_back(c);
  }
  if (compact.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  for (std::size_t i = 0; i < compact.size(); ++i) {
    const char c = compact[i];
    if (c == '=') {
      // Padding only in the last two places, and nothing but padding after it.
      if (i + 2 < compact.size()) return std::nullopt;
      // The count is used twice: a letter after "=" is refused, and the decoded bytes are
      // shortened by it.
      ++padding;
    } else if (!IsAlphabet(c) || padding > 0) {
      return std::nullopt;
    }
  }
  if (compact.empty()) return Bytes{};
  // Each 4 characters give 3 bytes. "TQ==" decodes to 3 bytes, and its padding of 2 leaves the
  // single byte "M".
  Bytes bytes(compact.size() / 4 * 3);
  const int written = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(compact.data()),
                                      static_cast<int>(compact.size()));
  if (written < 0 || static_cast<std::size_t>(written) != bytes.size()) return std::nullopt;
  bytes.resize(bytes.size() - padding);  // EVP_DecodeBlock counts the padding as zero bytes
  return bytes;
}

}  // namespace vestrel::platform
