/*
 * Formats a time span as hours, minutes and seconds; a negative span shows as 0:0:0 and part
 * seconds are dropped.
 */
#include "game/establishments/WorkProgress.h"

#include <fmt/format.h>

namespace vestrel {

std::string WorkProgress::Caption(TimeSpan span) {
  const std::int64_t ticks = span.ticks() < 0 ? 0 : span.ticks();
  return fmt::format("{}:{}:{}", ticks / TimeSpan::TICKS_PER_HOUR, ticks / TimeSpan::TICKS_PER_MINUTE % 60,
                     ticks / TimeSpan::TICKS_PER_SECOND % 60);
}

}  // namespace vestrel
