#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace vestrel::platform {

// HTTP-date, the value of a Date header, as whole UTC seconds.
class HttpDate {
public:
  // The preferred form "Sun, 06 Nov 1994 08:49:37 GMT" and the two obsolete forms every recipient
  // must still accept, "Sunday, 06-Nov-94 08:49:37 GMT" and "Sun Nov  6 08:49:37 1994". Spaces
  // around the value are ignored; names are case-sensitive as written above. Anything else gives
  // none: other layouts, impossible dates, a weekday that does not match the date, another zone.
  // A leap second (:60) reads as :59 of the same minute.
  static std::optional<std::chrono::sys_seconds> Parse(std::string_view text);
};

}  // namespace vestrel::platform
