/*
 * Keeps three parallel lists of frame times in milliseconds and turns them into percentile
 * summaries, a text report or a CSV. Add grows the lists together, so one index means the same
 * frame in each. Summaries sort a copy, which leaves the recorded order intact for the CSV.
 */
#include "app/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace vestrel {

namespace {

// Needs a sorted list with at least one value. For 10 values p95 gives ceil(9.5) = 10, so index 9,
// the largest; the clamp keeps 0 percent on the first value.
double Rank(const std::vector<double>& sorted, double percent) {
  const auto n = static_cast<double>(sorted.size());
  // Multiplied first, so whole ranks stay whole (95 % of 20 is 19, not a hair above).
  const auto rank = static_cast<std::size_t>(std::ceil(percent * n / 100.0));
  return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

std::string Line(const char* name, const FrameTimes::Summary& s) {
  return fmt::format("{}: {} frames, median {:.2f} ms, p95 {:.2f} ms, p99 {:.2f} ms, max {:.2f} ms", name, s.count,
                     s.median, s.p95, s.p99, s.max);
}

}  // namespace

void FrameTimes::Add(double workMs, double presentMs, double frameMs) {
  _work.push_back(workMs);
  _present.push_back(presentMs);
  _frame.push_back(frameMs);
}

FrameTimes::Summary FrameTimes::Summarise(std::vector<double> values) {
  // NaN has no place in the order std::sort relies on, so it goes first; count then covers finite
  // values only.
  std::erase_if(values, [](double v) { return !std::isfinite(v); });
  Summary summary;
  if (values.empty()) return summary;
  std::sort(values.begin(), values.end());
  summary.count = values.size();
  summary.median = Rank(values, 50.0);
  summary.p95 = Rank(values, 95.0);
  summary.p99 = Rank(values, 99.0);
  summary.max = values.back();
  return summary;
}

std::string FrameTimes::Report() const {
  return Line("work", work()) + "\n" + Line("present", present()) + "\n" + Line("frame", frame());
}

bool FrameTimes::WriteCsv(const std::filesystem::path& file) const {
  std::ofstream out(file, std::ios::trunc);
  if (out) {
    out << "frame,work_ms,present_ms,frame_ms\n";
    for (std::size_t i = 0; i < _work.size(); ++i) {
      out << fmt::format("{},{:.4f},{:.4f},{:.4f}\n", i, _work[i], _present[i], _frame[i]);
    }
    // Brings a late write error into the stream state before the test below, which also catches a
    // failed open.
    out.flush();
  }
  if (!out) {
    spdlog::error("Frame times: cannot write '{}'", file.string());
    return false;
  }
  return true;
}

}  // namespace vestrel
