#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace vestrel {

// Each frame's time of a run in milliseconds: the work (from the frame's start until its picture
// is presented), the part of it the present took (where the renderer finishes drawing), and the
// whole frame (from its start to the next frame's start, pacing included).
class FrameTimes {
public:
  struct Summary {
    std::size_t count = 0;
    double median = 0.0;
    double p95 = 0.0;
    double p99 = 0.0;
    double max = 0.0;
  };

  void Add(double workMs, double presentMs, double frameMs);
  std::size_t count() const { return _work.size(); }
  const std::vector<double>& workTimes() const { return _work; }
  const std::vector<double>& presentTimes() const { return _present; }
  const std::vector<double>& frameTimes() const { return _frame; }

  // Nearest-rank percentiles (the smallest value with at least p % of the values at or below it);
  // all zero for no values. Values that are not finite are left out.
  static Summary Summarise(std::vector<double> values);
  Summary work() const { return Summarise(_work); }
  Summary present() const { return Summarise(_present); }
  Summary frame() const { return Summarise(_frame); }

  // Three lines, "work ...", "present ..." and "frame ...", each with count, median, p95, p99 and max.
  std::string Report() const;
  // One line per frame: "frame,work_ms,present_ms,frame_ms". False (logged) when the file cannot be written.
  bool WriteCsv(const std::filesystem::path& file) const;

private:
  std::vector<double> _work;
  std::vector<double> _present;
  std::vector<double> _frame;
};

}  // namespace vestrel
