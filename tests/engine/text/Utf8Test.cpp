/*
 * Checks that code points are counted correctly and that malformed input still yields a length of
 * one byte to step over.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "engine/text/Utf8.h"

namespace {

using engine::Utf8;

TEST(Utf8, CountsCodePointsAndWalksBadInputByteByByte) {
  struct Case {
    std::string_view text;
    std::size_t codePoints;
  };
  // Two stray continuation bytes count as zero code points, although SequenceLength returns 1 for
  // such a byte.
  for (const Case& c : {Case{"", 0}, Case{"abc", 3}, Case{"\xc3\xa9t\xc3\xa9", 3}, Case{"\xe2\x82\xac", 1},
                        Case{"\xf0\x9f\x83\x8f!", 2}, Case{"\x80\x80", 0}}) {
    EXPECT_EQ(Utf8::CountCodePoints(c.text), c.codePoints) << c.text;
  }
  EXPECT_EQ(Utf8::SequenceLength('a'), 1u);
  EXPECT_EQ(Utf8::SequenceLength(0xc3), 2u);
  EXPECT_EQ(Utf8::SequenceLength(0xe2), 3u);
  EXPECT_EQ(Utf8::SequenceLength(0xf0), 4u);
  EXPECT_EQ(Utf8::SequenceLength(0x80), 1u);  // stray continuation: move on
  EXPECT_EQ(Utf8::SequenceLength(0xff), 1u);
}

}  // namespace
