/*
 * Parses the three date forms HTTP allows into a UTC time in whole seconds. Parse trims the text
 * and tries one form after another, each with its own Cursor from the start. The form that matches
 * fills every entry of Fields, so leftovers of a failed attempt do no harm. Only then are the
 * ranges, the calendar date and the weekday checked.
 */
#include "platform/http/HttpDate.h"

#include <array>

namespace vestrel::platform {

namespace {

// The order matters: an index here is compared with the weekday number of std::chrono, where
// Sunday is 0.
constexpr std::array<std::string_view, 7> SHORT_DAYS = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 7> LONG_DAYS = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> MONTHS = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Reads the text left to right; every step fails once anything is off.
class Cursor {
public:
  explicit Cursor(std::string_view text) : _text(text) {}

  // The position moves only on a match, here and in Digits and Name, so a caller may try something
  // else at the same place. It also never passes the end, which keeps substr from throwing.
  bool Literal(std::string_view expected) {
    if (_text.substr(_at, expected.size()) != expected) {
      return false;
    }
    _at += expected.size();
    return true;
  }
  // Takes exactly count digits and writes out only when all of them are digits.
  bool Digits(std::size_t count, int& out) {
    if (_at + count > _text.size()) {
      return false;
    }
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const char c = _text[_at + i];
      if (c < '0' || c > '9') {
        return false;
      }
      value = value * 10 + (c - '0');
    }
    _at += count;
    out = value;
    return true;
  }
  // One of the names; out is its index.
  template <std::size_t N>
  bool Name(const std::array<std::string_view, N>& names, int& out) {
    for (std::size_t i = 0; i < N; ++i) {
      if (_text.substr(_at, names[i].size()) == names[i]) {
        _at += names[i].size();
        out = static_cast<int>(i);
        return true;
      }
    }
    return false;
  }
  bool AtEnd() const { return _at == _text.size(); }

private:
  std::string_view _text;
  std::size_t _at = 0;
};

struct Fields {
  int weekday = -1;
  int year = 0;
  int month = 0;  // 0 ... 11
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

bool TimeOfDay(Cursor& c, Fields& f) {
  return c.Digits(2, f.hour) && c.Literal(":") && c.Digits(2, f.minute) && c.Literal(":") && c.Digits(2, f.second);
}

// Sun, 06 Nov 1994 08:49:37 GMT
bool ImfFixdate(std::string_view text, Fields& f) {
  Cursor c(text);
  return c.Name(SHORT_DAYS, f.weekday) && c.Literal(", ") && c.Digits(2, f.day) && c.Literal(" ") &&
         c.Name(MONTHS, f.month) && c.Literal(" ") && c.Digits(4, f.year) && c.Literal(" ") && TimeOfDay(c, f) &&
         c.Literal(" GMT") && c.AtEnd();
}

// Sunday, 06-Nov-94 08:49:37 GMT
bool Rfc850Date(std::string_view text, Fields& f) {
  Cursor c(text);
  // Read apart from f.year because it still needs its century: 94 becomes 1994, and 69 becomes
  // 2069.
  int twoDigitYear = 0;
  if (!(c.Name(LONG_DAYS, f.weekday) && c.Literal(", ") && c.Digits(2, f.day) && c.Literal("-") &&
        c.Name(MONTHS, f.month) && c.Literal("-") && c.Digits(2, twoDigitYear) && c.Literal(" ") &&
        TimeOfDay(c, f) && c.Literal(" GMT") && c.AtEnd())) {
    return false;
  }
  // Two-digit years of this obsolete form are from the 1970s on.
  f.year = twoDigitYear >= 70 ? 1900 + twoDigitYear : 2000 + twoDigitYear;
  return true;
}

// Sun Nov  6 08:49:37 1994
bool AsctimeDate(std::string_view text, Fields& f) {
  Cursor c(text);
  if (!(c.Name(SHORT_DAYS, f.weekday) && c.Literal(" ") && c.Name(MONTHS, f.month) && c.Literal(" "))) {
    return false;
  }
  // This form pads a one-digit day with a space: "Nov  6" has a second space and one digit, "Nov
  // 16" has two digits.
  if (c.Literal(" ")) {
    if (!c.Digits(1, f.day)) {
      return false;
    }
  } else if (!c.Digits(2, f.day)) {
    return false;
  }
  return c.Literal(" ") && TimeOfDay(c, f) && c.Literal(" ") && c.Digits(4, f.year) && c.AtEnd();
}

std::string_view TrimSpaces(std::string_view text) {
  const auto isSpace = [](char ch) { return ch == ' ' || ch == '\t'; };
  while (!text.empty() && isSpace(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && isSpace(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

}  // namespace

std::optional<std::chrono::sys_seconds> HttpDate::Parse(std::string_view text) {
  using namespace std::chrono;
  text = TrimSpaces(text);
  Fields f;
  // The long weekday names only appear in the RFC 850 form, so try it before the short ones.
  if (!Rfc850Date(text, f) && !ImfFixdate(text, f) && !AsctimeDate(text, f)) {
    return std::nullopt;
  }
  // Digits lets through values up to 99, so the ranges are checked here. Second 60 is allowed as a
  // leap second.
  if (f.hour > 23 || f.minute > 59 || f.second > 60) {
    return std::nullopt;
  }
  const year_month_day date{year{f.year}, month{static_cast<unsigned>(f.month + 1)},
                            day{static_cast<unsigned>(f.day)}};
  // ok() refuses dates such as 31 February but accepts year 0, hence the separate test.
  if (f.year < 1 || !date.ok()) {
    return std::nullopt;
  }
  const sys_days days{date};
  // A weekday that contradicts the date is refused: 6 November 1994 was a Sunday, so "Mon, 06 Nov
  // 1994" fails.
  if (weekday{days}.c_encoding() != static_cast<unsigned>(f.weekday)) {
    return std::nullopt;
  }
  // sys_seconds does not count leap seconds, so 23:59:60 becomes 23:59:59 instead of running into
  // the next day.
  const int second = f.second == 60 ? 59 : f.second;
  // For 08:49:37 on 6 November 1994 this is 9075 days plus 31777 seconds, or 784111777 seconds
  // since 1970.
  return sys_seconds{days} + hours{f.hour} + minutes{f.minute} + seconds{second};
}

}  // namespace vestrel::platform
