#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "platform/http/HttpDate.h"

namespace vestrel::platform {
namespace {

using namespace std::chrono;

sys_seconds At(int y, unsigned m, unsigned d, int hh, int mm, int ss) {
  return sys_days{year{y} / month{m} / day{d}} + hours{hh} + minutes{mm} + seconds{ss};
}

TEST(HttpDateTest, ReadsTheThreeFormsAsUtcSeconds) {
  struct Case {
    std::string text;
    sys_seconds expected;
  };
  const Case cases[] = {
      {"Sun, 06 Nov 1994 08:49:37 GMT", At(1994, 11, 6, 8, 49, 37)},
      {"Sunday, 06-Nov-94 08:49:37 GMT", At(1994, 11, 6, 8, 49, 37)},
      {"Sun Nov  6 08:49:37 1994", At(1994, 11, 6, 8, 49, 37)},
      {"Wed Nov 16 08:49:37 1994", At(1994, 11, 16, 8, 49, 37)},
      {"Wed, 01 Jan 2025 00:00:00 GMT", At(2025, 1, 1, 0, 0, 0)},
      {"Thu, 29 Feb 2024 23:59:59 GMT", At(2024, 2, 29, 23, 59, 59)},
      {"Fri, 31 Dec 9999 23:59:59 GMT", At(9999, 12, 31, 23, 59, 59)},
      {"Mon, 01 Jan 0001 00:00:00 GMT", At(1, 1, 1, 0, 0, 0)},
      // Two-digit years of the obsolete form: 70 and later are the 1900s.
      {"Thursday, 01-Jan-70 00:00:00 GMT", At(1970, 1, 1, 0, 0, 0)},
      {"Saturday, 01-Jan-00 00:00:00 GMT", At(2000, 1, 1, 0, 0, 0)},
      // Spaces around the field value are not part of it.
      {"  Tue, 31 Dec 2024 12:00:00 GMT\t", At(2024, 12, 31, 12, 0, 0)},
      // A leap second stays in its minute.
      {"Sat, 31 Dec 2016 23:59:60 GMT", At(2016, 12, 31, 23, 59, 59)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = HttpDate::Parse(c.text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, c.expected);
  }
}

TEST(HttpDateTest, RefusesAnythingElse) {
  const std::string garbage[] = {
      "",
      " ",
      "garbage",
      "Sun, 06 Nov 1994 08:49:37",            // no zone
      "Sun, 06 Nov 1994 08:49:37 UTC",        // another zone name
      "Sun, 06 Nov 1994 08:49:37 +0000",      // an offset
      "Sun, 06 Nov 1994 08:49:37 GMT trail",  // trailing text
      "Sun, 6 Nov 1994 08:49:37 GMT",         // one-digit day in the fixed form
      "Sun, 06 nov 1994 08:49:37 GMT",        // names are case-sensitive
      "sun, 06 Nov 1994 08:49:37 GMT",
      "Sun,06 Nov 1994 08:49:37 GMT",
      "Sun, 06 Nov 94 08:49:37 GMT",          // two-digit year in the fixed form
      "Mon, 06 Nov 1994 08:49:37 GMT",        // weekday does not match the date
      "Sun, 31 Nov 1994 08:49:37 GMT",        // no 31 November
      "Thu, 29 Feb 2023 00:00:00 GMT",        // not a leap year
      "Sun, 06 Nov 1994 24:00:00 GMT",
      "Sun, 06 Nov 1994 08:60:00 GMT",
      "Sun, 06 Nov 1994 08:49:61 GMT",
      "Sun, 06 Nov 0000 08:49:37 GMT",        // before year 1
      "Sun, 06 Nov 1994 8:49:37 GMT",
      "Sun, 06 Nov 1994 08:49:3a GMT",
      "Sun, 06 Foo 1994 08:49:37 GMT",
      "Sun, 00 Nov 1994 08:49:37 GMT",
      "Sun, 06 Nov 1994 08:49:37 GMT\r\n",
      "Sun Nov 6 08:49:37 1994",              // asctime needs two places for the day
      "Sunday, 06-Nov-1994 08:49:37 GMT",     // four-digit year in the obsolete form
      "Sun, 06-Nov-94 08:49:37 GMT",          // short name in the obsolete form
      "1994-11-06T08:49:37Z",
      "784111777",
  };
  for (const auto& text : garbage) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(HttpDate::Parse(text).has_value());
  }
}

TEST(HttpDateTest, SurvivesTruncationsOfAValidDate) {
  const std::string valid = "Sun, 06 Nov 1994 08:49:37 GMT";
  for (std::size_t length = 0; length < valid.size(); ++length) {
    SCOPED_TRACE(length);
    EXPECT_FALSE(HttpDate::Parse(std::string_view(valid).substr(0, length)).has_value());
  }
}

}  // namespace
}  // namespace vestrel::platform
