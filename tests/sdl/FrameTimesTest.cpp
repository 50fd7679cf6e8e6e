/*
 * Checks the frame time statistics, their text report and CSV file, and the parsing of battle
 * set-up names. A table of samples with hand-worked results fixes the percentile rule, then three
 * recorded frames are followed through the summaries, the report and the file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "app/FrameTimes.h"
#include "app/WindowBattleRun.h"

namespace {

using vestrel::FrameTimes;

// Gives 1 to n in order, so a value equals its rank and the expected percentiles can be read off
// directly.
std::vector<double> OneTo(int n) {
  std::vector<double> values(static_cast<std::size_t>(n));
  std::iota(values.begin(), values.end(), 1.0);
  return values;
}

TEST(FrameTimes, PercentilesAreNearestRankOverTheFiniteValues) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  std::vector<double> shuffled = OneTo(20);
  // Puts 20 first and 1 last, so a summary that took its values by position without ordering them
  // would get the maximum wrong.
  std::swap(shuffled[0], shuffled[19]);
  std::swap(shuffled[3], shuffled[11]);
  // Nearest rank picks an existing sample, at the percentage of the count rounded up, and never
  // averages. Two values give the median at rank 1, so {9, 1} yields 1 and not 5. For 20 values,
  // p95 is rank 19 and p99 is 19.8 rounded up to 20.
  const struct {
    const char* name;
    std::vector<double> values;
    std::size_t count;
    double median, p95, p99, max;
  } cases[] = {
      {"none", {}, 0, 0, 0, 0, 0},
      {"one", {7.5}, 1, 7.5, 7.5, 7.5, 7.5},
      {"two", {9, 1}, 2, 1, 9, 9, 9},
      {"1 to 100", OneTo(100), 100, 50, 95, 99, 100},
      {"1 to 20, out of order", shuffled, 20, 10, 19, 20, 20},
      // One slow frame in 200 stays out of p99 (rank 198); two of 100 reach it (rank 99).
      {"a spike in 200", [] { std::vector<double> v(199, 2.0); v.push_back(40.0); return v; }(), 200, 2, 2, 2, 40},
      {"two spikes in 100", [] { std::vector<double> v(98, 2.0); v.push_back(40.0); v.push_back(41.0); return v; }(),
       100, 2, 2, 40, 41},
      {"not finite left out", {nan, 3, inf, 1, -inf, 2}, 3, 2, 3, 3, 3},
  };
  for (const auto& c : cases) {
    const FrameTimes::Summary s = FrameTimes::Summarise(c.values);
    EXPECT_EQ(s.count, c.count) << c.name;
    EXPECT_DOUBLE_EQ(s.median, c.median) << c.name;
    EXPECT_DOUBLE_EQ(s.p95, c.p95) << c.name;
    EXPECT_DOUBLE_EQ(s.p99, c.p99) << c.name;
    EXPECT_DOUBLE_EQ(s.max, c.max) << c.name;
  }
}

TEST(FrameTimes, WorkAndWholeFramesAreKeptApartAndWrittenFrameByFrame) {
  FrameTimes times;
  // The arguments are work, present and whole frame, in milliseconds. The whole frame is a
  // measurement of its own, not the sum of the other two: here 3 + 1 against 16.5.
  times.Add(3.0, 1.0, 16.5);
  times.Add(5.0, 2.5, 17.0);
  times.Add(4.0, 2.0, 16.0);
  EXPECT_DOUBLE_EQ(times.work().median, 4.0);
  EXPECT_DOUBLE_EQ(times.work().max, 5.0);
  EXPECT_DOUBLE_EQ(times.present().median, 2.0);
  EXPECT_DOUBLE_EQ(times.frame().median, 16.5);
  EXPECT_DOUBLE_EQ(times.frame().max, 17.0);
  const std::string report = times.Report();
  // With three samples, p95 and p99 both round up to rank 3, so they equal the maximum.
  EXPECT_NE(report.find("work: 3 frames, median 4.00 ms, p95 5.00 ms, p99 5.00 ms, max 5.00 ms"), std::string::npos)
      << report;
  EXPECT_NE(report.find("present: 3 frames, median 2.00 ms"), std::string::npos) << report;
  EXPECT_NE(report.find("frame: 3 frames, median 16.50 ms"), std::string::npos) << report;

  const std::filesystem::path file = std::filesystem::temp_directory_path() / "vestrel-frame-times-test.csv";
  ASSERT_TRUE(times.WriteCsv(file));
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  // Rows keep the order of recording and count from 0, with four decimals where the report has
  // two.
  EXPECT_EQ(text.str(),
            "frame,work_ms,present_ms,frame_ms\n0,3.0000,1.0000,16.5000\n1,5.0000,2.5000,17.0000\n"
            "2,4.0000,2.0000,16.0000\n");
  std::filesystem::remove(file);
  // The parent folder does not exist, and the writer must return false instead of creating it.
  EXPECT_FALSE(times.WriteCsv(std::filesystem::temp_directory_path() / "no-such-folder-here" / "f.csv"))
      << "a file that cannot be made is reported";
}

TEST(FrameTimes, TheComputerBattleSetUpsGoByTheirNames) {
  using SetUp = vestrel::ComputerBattle::SetUp;
  EXPECT_EQ(vestrel::WindowBattleRun::ParseSetUp("default"), SetUp::Default);
  EXPECT_EQ(vestrel::WindowBattleRun::ParseSetUp("hero-less"), SetUp::HeroLess);
  EXPECT_EQ(vestrel::WindowBattleRun::ParseSetUp("ruins"), SetUp::Ruins);
  EXPECT_EQ(vestrel::WindowBattleRun::ParseSetUp("bot-fight"), SetUp::BotFight);
  // Names must match exactly, including case and hyphen. An unknown or empty name gives no value,
  // rather than falling back to the default set-up.
  for (const char* bad : {"given", "", "Default", "hero less"}) {
    EXPECT_FALSE(vestrel::WindowBattleRun::ParseSetUp(bad)) << bad;
  }
}

}  // namespace
