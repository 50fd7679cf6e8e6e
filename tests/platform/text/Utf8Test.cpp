/*
 * Feeds Utf8::IsValid well-formed texts, the empty one included, and one malformed sequence for
 * each way the encoding can break.
 */
#include "platform/text/Utf8.h"

#include <string>

#include <gtest/gtest.h>

namespace vestrel::platform {
namespace {

TEST(Utf8, AcceptsWellFormedTextOnly) {
  // The last entry is U+10FFFF, the highest code point. Its neighbour f4 90 80 80, one further,
  // stands among the refused cases below.
  for (const char* good : {"", "plain", "Ñusta ✓ 𝄞", "\x7f", "\xf4\x8f\xbf\xbf"}) {
    EXPECT_TRUE(Utf8::IsValid(good)) << ::testing::PrintToString(std::string(good));
  }
  struct Case {
    const char* bytes;
    const char* why;
  };
  // Overlong means more bytes than needed: "/" is the single byte 2f, so c0 af must not be taken
  // as another spelling of it.
  for (const Case& c : {Case{"\xff", "never in UTF-8"}, Case{"\x80", "continuation first"}, Case{"\xc0\xaf", "overlong /"},
                        Case{"\xe0\x80\xaf", "overlong, three bytes"}, Case{"\xed\xa0\x80", "surrogate"},
                        Case{"\xf4\x90\x80\x80", "beyond U+10FFFF"}, Case{"\xe2\x9c", "cut off"}, Case{"a\xc3", "cut off at the end"},
                        Case{"\xc3\x28", "bad continuation"}}) {
    EXPECT_FALSE(Utf8::IsValid(c.bytes)) << c.why;
  }
}

}  // namespace
}  // namespace vestrel::platform
