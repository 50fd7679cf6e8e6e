/*
 * Checks Base64 against known pairs in both directions, with round trips of growing length, and
 * with malformed texts that must give no value at all.
 */
#include "platform/crypto/Base64.h"

#include <string>

#include <gtest/gtest.h>

namespace vestrel::platform {
namespace {

Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

TEST(Base64, KnownVectors) {
  // RFC 4648, section 10.
  struct Case {
    const char* plain;
    const char* encoded;
  };
  // The lengths go through all the endings: one byte left over gives "==", two give "=", none
  // gives no padding.
  for (const Case& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"}, Case{"foob", "Zm9vYg=="},
                        Case{"fooba", "Zm9vYmE="}, Case{"foobar", "Zm9vYmFy"}}) {
    SCOPED_TRACE(c.encoded);
    EXPECT_EQ(Base64::Encode(AsBytes(c.plain)), c.encoded);
    EXPECT_EQ(Base64::Decode(c.encoded), ToBytes(c.plain));
  }
}

TEST(Base64, EveryByteRoundTrips) {
  Bytes all(256);
  for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  // Lengths 0, 37, 74 and so on up to 222. As 37 leaves 1 when divided by 3, the steps pass
  // through all three padding cases.
  for (std::size_t length = 0; length <= all.size(); length += 37) {
    const Bytes part(all.begin(), all.begin() + static_cast<long>(length));
    EXPECT_EQ(Base64::Decode(Base64::Encode(part)), part) << length;
  }
  EXPECT_EQ(Base64::Encode(all).find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
            std::string::npos);
}

TEST(Base64, IgnoresWhitespaceAndRefusesWhatIsNotBase64) {
  EXPECT_EQ(Base64::Decode("  Zm9v\r\nYmFy\n"), ToBytes("foobar"));
  // Among these are missing padding, padding in front, data after padding, and the '-' and '_' of
  // the URL alphabet.
  for (const char* bad : {"Zg=", "Zm9vY", "Z===", "=Zm9", "Zg==Zg==", "Zm9v!A==", "Zm-v", "Zm_v", "Zg=a", "====", "é123"}) {
    EXPECT_EQ(Base64::Decode(bad), std::nullopt) << bad;
  }
}

}  // namespace
}  // namespace vestrel::platform
